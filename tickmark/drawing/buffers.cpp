/*
 * Releases the calling thread's spare buffers one element type at a time; each pool is selected by
 * its type, so pooling a further type needs another call here.
 */
#include "tickmark/drawing/buffers.hpp"

#include <cstdint>

#include "tickmark/drawing/internal/path.hpp"
#include "tickmark/drawing/internal/rasterizer.hpp"
#include "tickmark/drawing/internal/spare_buffers.hpp"

namespace tickmark {

void ReleaseThreadBuffers() noexcept {
  drawing::SparePool<drawing::PathComponent>::Release();
  drawing::SparePool<double>::Release();
  drawing::SparePool<drawing::RasterCell>::Release();
  drawing::SparePool<std::uint8_t>::Release();
  drawing::SparePool<std::uint32_t>::Release();
}

}  // namespace tickmark

#pragma once
// A pipeline stage that fans one stream out to several stages (fill and stroke in one pass).
//
//   DemuxFlattener both({fillChain, strokeChain});
//   Flatten(path, both, tr.GetScale());

#include <functional>
#include <utility>
#include <vector>

#include "tickmark/drawing/internal/flattener.hpp"

namespace tickmark::drawing {

// Forwards every call, with the same arguments, to each of Flatteners in order. The stages are not
// owned and must outlive the demultiplexer; no stages means every call is dropped.
class DemuxFlattener final : public Flattener {
 public:
  DemuxFlattener() = default;
  // Forwards to each of flatteners, in order.
  explicit DemuxFlattener(std::vector<std::reference_wrapper<Flattener>> flatteners)
      : Flatteners(std::move(flatteners)) {}

  // The stages every call is forwarded to, in order.
  std::vector<std::reference_wrapper<Flattener>> Flatteners{};

  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void SkipTo(double x, double y, double length) override;
  void LineJoin() override;
  void Close() override;
  void End() override;
};

}  // namespace tickmark::drawing

#pragma once
// Owning handles for HarfBuzz objects: each destroys its object when it goes.
//
//   const HbBlob blob(hb_blob_create(...));
//   const HbFace face(hb_face_create(blob.get(), 0));

#include <hb.h>

#include <memory>

namespace tickmark::internal {

// Calls Destroy on the object a handle owns.
template <class T, void (*Destroy)(T*)>
struct HbDeleter {
  void operator()(T* p) const noexcept { Destroy(p); }
};

using HbBlob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using HbFace = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, HbDeleter<hb_font_t, hb_font_destroy>>;
using HbBuffer = std::unique_ptr<hb_buffer_t, HbDeleter<hb_buffer_t, hb_buffer_destroy>>;

}  // namespace tickmark::internal

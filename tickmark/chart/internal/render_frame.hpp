#pragma once
// The render frame: the steps every chart kind takes, written once. Internal to the library.
//
// A chart's Render calls RenderChart with its kind (a small struct over the caller's record, which
// it only reads), which checks the record limits, runs RenderFrame and reports running out of
// memory as the library's Error. RenderFrame runs:
//   kind.Validate()                        the record's own errors; nothing is drawn or written
//   Resolve(record)                        the settings (settings.hpp): the record and its preset
//                                          resolved into the one value layout and drawing read
//   the renderer, sized by the record      NewScaledChartRenderer's errors; it is given the title
//   a RenderContext                        the font in use (the record's, else the default font),
//                                          the resolved palette, the image size; the renderer's
//                                          DPI is set
//   the background                         the record's Background over the palette's defaults
//   kind.LayOut(context, settings)         the kind's layout value; it throws to end the render
//                                          with nothing written, or returns an Error to end it
//                                          once the background is written
//   kind.DrawBody(context, settings, layout)   canvas, axes, series, bars or slices
//   kind.DrawTitle(context, settings)
//   the record's Elements                  with kind.Elements(context, settings, layout)
//   the renderer's Save
// New per-render state belongs in RenderContext (shared by every kind), in the settings (what the
// record and its preset decide) or in the kind's layout value, never in the record.

#include <cstdint>
#include <memory>
#include <new>
#include <ostream>
#include <variant>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/internal/record_limits.hpp"
#include "tickmark/chart/internal/settings.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/element.hpp"

namespace tickmark::internal {

// What every step of one render reads: the renderer and the values resolved once from the record.
struct RenderContext {
  Renderer& R;
  std::shared_ptr<const TrueTypeFont> Font;  // the record's font, else the default font
  const ColorPalette& Palette;               // the record's palette, else the kind's default
  std::int64_t Width = 0;                    // the image size in layout pixels
  std::int64_t Height = 0;
  // Image pixels per layout pixel (the record's scale): R multiplies every pixel quantity by it.
  double Scale = 1;
};

// A kind's layout, or the error that ends the render after the image drawn so far is written.
template <class Layout>
using LayoutOrError = std::variant<Layout, Error>;

// The renderer rp makes for an image of width by height pixels. Throws Error when a side is
// negative or beyond the int range (rp takes ints), when rp is empty or returns null, or rp's own
// error.
[[nodiscard]] std::unique_ptr<Renderer> NewChartRenderer(const RendererProvider& rp,
                                                         std::int64_t width, std::int64_t height);

// The renderer of a chart of width by height layout pixels drawn at scale: rp's renderer for the
// scaled size (rounded, at least 1 pixel a side) drawing through a ScaledRenderer, or, at scale 1,
// NewChartRenderer's. Throws "chart scale must be finite and positive" for any other scale, then
// NewChartRenderer's errors (for the layout size, then the scaled one).
[[nodiscard]] std::unique_ptr<Renderer> NewScaledChartRenderer(const RendererProvider& rp,
                                                               std::int64_t width,
                                                               std::int64_t height, double scale);

// font when set, else the embedded default font (whose parse error it throws).
[[nodiscard]] std::shared_ptr<const TrueTypeFont> FontInUse(
    const std::shared_ptr<const TrueTypeFont>& font);

// The background's defaults: the palette's background fill and stroke colours, no stroke width.
[[nodiscard]] Style BackgroundDefaults(const ColorPalette& palette);

// The element context every kind starts from: the canvas box, the chart box cut to the image and a
// style carrying the font in use.
[[nodiscard]] ElementContext BaseElementContext(const RenderContext& context, const Box& canvasBox,
                                                const Box& chartBox);

// bounds less the space the elements reserve along its sides (Renderable::Reserved), each asked
// with context; bounds itself when no element reserves space. The renderer's style is reset after
// each reservation.
[[nodiscard]] Box ElementsReservedBounds(const std::vector<Renderable>& elements, Renderer& r,
                                         const ElementContext& context, const Box& bounds);

// Calls each non-empty element with (r, context), in order.
void DrawElements(const std::vector<Renderable>& elements, Renderer& r,
                  const ElementContext& context);

// Ends the render with the image drawn so far written to w (a failing Save is not reported), then
// err thrown.
[[noreturn]] void SaveAndThrow(Renderer& r, std::ostream& w, const Error& err);

// Runs the render skeleton for kind (see the top of this file) and writes the image to w.
template <class Kind>
void RenderFrame(const Kind& kind, const RendererProvider& rp, std::ostream& w) {
  const auto& record = kind.record;
  kind.Validate();
  const auto settings = Resolve(record);
  const std::unique_ptr<Renderer> r =
      NewScaledChartRenderer(rp, record.GetWidth(), record.GetHeight(), record.GetScale());
  r->SetTitle(record.Title);
  // The resolver fills an empty palette only with one of its own; still empty, the record's
  // getter gives the kind's default.
  const RenderContext context{
      .R = *r,
      .Font = FontInUse(record.Font),
      .Palette = settings.ColorPalette ? *settings.ColorPalette : record.GetColorPalette(),
      .Width = record.GetWidth(),
      .Height = record.GetHeight(),
      .Scale = record.GetScale()};
  r->SetDPI(record.GetDPI());
  Draw::Box(*r, Box{0, 0, context.Width, context.Height, false},
            record.Background.InheritFrom(BackgroundDefaults(context.Palette)));
  auto laidOut = kind.LayOut(context, settings);
  if (const Error* err = std::get_if<Error>(&laidOut)) SaveAndThrow(*r, w, *err);
  const auto& layout = std::get<0>(laidOut);
  kind.DrawBody(context, settings, layout);
  kind.DrawTitle(context, settings);
  DrawElements(record.Elements, *r, kind.Elements(context, settings, layout));
  r->Save(w);
}

// One render of record by Kind (whose record member it is built over): the record limits, then
// RenderFrame; running out of memory on the way throws the library's out-of-memory Error.
template <class Kind, class Record>
void RenderChart(const Record& record, const RendererProvider& rp, std::ostream& w) try {
  CheckRecordLimits(record);
  RenderFrame(Kind{record}, rp, w);
} catch (const std::bad_alloc&) {
  ThrowOutOfMemory();
}

}  // namespace tickmark::internal

#include "tickmark/chart/internal/stacked_chart_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/chart/internal/chart_constants.hpp"
#include "tickmark/chart/internal/color_scaled_check.hpp"
#include "tickmark/chart/internal/element_room_layout.hpp"
#include "tickmark/chart/internal/line_chart_draw.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/chart/internal/range_fault.hpp"
#include "tickmark/chart/internal/record_limits.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::internal {
namespace {

// err, from the panel at index, with the panel's number in its message and the panel in its
// location (a series' location inside the panel is kept).
Error PanelError(std::size_t index, const Error& err) {
  ErrorLocation where = err.Where() != nullptr ? *err.Where() : ErrorLocation{};
  where.PanelIndex = static_cast<int>(index);
  return Error("panel " + std::to_string(index + 1) + ": " + err.what(), std::move(where));
}

// err, the shared x range's error, located at the first panel series that makes the range unusable.
Error WithXRangeFault(const StackedChartSettings& s, const Error& err) {
  for (std::size_t i = 0; i < s.Panels.size(); ++i) {
    if (std::optional<ErrorLocation> where = LocateRangeFault(s.Panels[i], RangeAxis::X)) {
      where->PanelIndex = static_cast<int>(i);
      return Error(err.what(), std::move(*where));
    }
  }
  return err;
}

void ClearLabels(std::vector<Tick>& ticks) {
  for (auto& t : ticks) {
    t.Label.clear();
    t.Sublabel.clear();
  }
}

bool IsGoodWeight(double w) {
  return std::isfinite(w) && w > 0;
}

// The panels' area: the padded box below the title.
Box PanelArea(const StackedChart& c, const StackedChartSettings& s, const RenderContext& context) {
  Box area = LineChartBox(c.Background, context.Width, context.Height);
  if (s.TitleRule == TitleRule::Reserved)
    return BelowWrappedTitle(context, c.Title, s.TitleStyle, area);
  const std::int64_t titleBottom = LineChartTitleBottom(context, c.Title, s.TitleStyle);
  if (titleBottom > 0) area.Top = std::max(area.Top, titleBottom + kTitleGap);
  return area;
}

// Lays out each panel in its box of layout.Boxes, into layout.Panels and layout.Layouts (replacing
// what they held); a panel's range error, prefixed with its number, when there is one.
std::optional<Error> LayOutPanels(const StackedChart& c, const StackedChartSettings& s,
                                  const RenderContext& context,
                                  const std::shared_ptr<Range>& xRange,
                                  StackedChartLayout& layout) {
  layout.Panels.clear();
  layout.Layouts.clear();
  layout.Panels.reserve(c.Panels.size());
  layout.Layouts.reserve(c.Panels.size());
  for (std::size_t i = 0; i < c.Panels.size(); ++i) {
    LineChartSettings& panel = layout.Panels.emplace_back(s.Panels[i]);
    panel.XAxis.Range = xRange;
    panel.XAxis.Ticks.clear();  // they would set the shared bounds; the bottom's label them all
    // A panel without x labels draws tick marks and grid lines alone, and takes no room for them
    // under its canvas: it is laid out as if its x axis were hidden.
    const bool xShown = panel.XAxis.Style.Show;
    if (!c.XLabelsOnEveryPanel && i + 1 != c.Panels.size()) {
      panel.XAxis.Name.clear();
      panel.XAxis.Style.Show = false;
    }
    auto laidOut =
        LayOutLineChartAroundElements(panel, PanelContext(context, panel), layout.Boxes[i]);
    panel.XAxis.Style.Show = xShown;
    if (const Error* err = std::get_if<Error>(&laidOut)) return PanelError(i, *err);
    layout.Layouts.push_back(std::move(std::get<0>(laidOut)));
  }
  return std::nullopt;
}

}  // namespace

std::optional<Error> CheckStackedChart(const StackedChart& c) {
  if (c.Panels.empty()) return Error("please provide at least one panel");
  if (auto err = ListTooLong(c.Panels.size(), "panels")) return err;
  if (c.Gap < 0) return Error("panel gap must not be negative");
  for (std::size_t i = 0; i < c.Panels.size(); ++i) {
    if (!IsGoodWeight(c.Panels[i].Weight)) {
      return PanelError(i, Error("weight must be positive"));
    }
    try {
      CheckRecordLimits(c.Panels[i].Chart);  // before the layout copies the panel's lists
    } catch (const Error& err) {
      return PanelError(i, err);
    }
    if (auto err = CheckLineChartSeries(c.Panels[i].Chart)) return PanelError(i, *err);
    if (auto err = CheckColorScaledSeries(c.Panels[i].Chart)) return PanelError(i, *err);
  }
  return std::nullopt;
}

std::vector<Box> PanelBoxes(const Box& area, const std::vector<Panel>& panels, int gap,
                            std::span<const std::int64_t> around) {
  // Weights scaled by the largest, so their sum stays finite however large they are.
  double largest = 0;
  for (const auto& p : panels)
    largest = std::max(largest, p.Weight);
  double total = 0;
  for (const auto& p : panels)
    total += p.Weight / largest;

  const auto gaps = static_cast<std::int64_t>(panels.size() - 1) * gap;
  std::int64_t height = std::max<std::int64_t>(0, area.Height() - gaps);
  // The room kept around the canvases comes off the top; kept only when it leaves some to share.
  std::int64_t kept = 0;
  if (around.size() == panels.size()) {
    for (const std::int64_t a : around)
      kept += std::max<std::int64_t>(0, a);
  }
  if (kept >= height) kept = 0;
  height -= kept;
  std::vector<Box> boxes;
  boxes.reserve(panels.size());
  double before = 0;           // the scaled weights of the panels above
  std::int64_t keptAbove = 0;  // the room kept around the canvases of the panels up to this one
  std::int64_t top = area.Top;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    before += panels[i].Weight / largest;
    if (kept > 0) keptAbove += std::max<std::int64_t>(0, around[i]);
    // The last panel ends at the area's bottom, whatever the rounding of the others.
    const std::int64_t bottom =
        i + 1 == panels.size()
            ? area.Bottom
            : area.Top + static_cast<std::int64_t>(i) * gap + keptAbove +
                  util::TruncInt64(std::round(static_cast<double>(height) * before / total));
    // Gaps taller than the area leave empty boxes below it, never inverted ones.
    boxes.push_back(Box{top, area.Left, area.Right, std::max(top, bottom)});
    top = std::max(top, bottom) + gap;
  }
  return boxes;
}

std::shared_ptr<Range> SharedXRange(const StackedChart& c, const StackedChartSettings& s) {
  std::shared_ptr<Range> range = c.XRange ? c.XRange : std::make_shared<ContinuousRange>();
  if (!range->IsZero()) return range;
  DataBounds x;
  for (const auto& p : s.Panels) {
    const DataBounds panel = LineChartDataBounds(p).X;
    x.Widen(panel.min);
    x.Widen(panel.max);
  }
  range->SetMin(x.min);
  range->SetMax(x.max);
  return range;
}

RenderContext PanelContext(const RenderContext& context, const LineChartSettings& panel) {
  return {.R = context.R,
          .Font = panel.Font ? panel.Font : context.Font,
          .Palette = panel.ColorPalette ? *panel.ColorPalette : context.Palette,
          .Width = context.Width,
          .Height = context.Height,
          .Scale = context.Scale};
}

void AlignCanvases(std::vector<LineChartLayout>& layouts) {
  if (layouts.empty()) return;
  std::int64_t left = layouts.front().Canvas.Left;
  std::int64_t right = layouts.front().Canvas.Right;
  for (const auto& l : layouts) {
    left = std::max(left, l.Canvas.Left);
    right = std::min(right, l.Canvas.Right);
  }
  // Each y range once per panel, the shared x range once and only when its width changes: a
  // market-hours range rebuilds its index after every SetDomain.
  for (auto& l : layouts) {
    l.Canvas.Left = left;
    l.Canvas.Right = right;
    const int height = Pixels{l.Canvas.Height()}.ToInt();
    l.Ranges.Y->SetDomain(height);
    l.Ranges.YSecondary->SetDomain(height);
  }
  Range& x = *layouts.front().Ranges.X;
  if (const int width = (Pixels{right} - left).ToInt(); x.GetDomain() != width) x.SetDomain(width);
}

LayoutOrError<StackedChartLayout> LayOutStackedChart(const StackedChart& c,
                                                     const StackedChartSettings& s,
                                                     const RenderContext& context) {
  const Box area = PanelArea(c, s, context);
  const std::shared_ptr<Range> xRange = SharedXRange(c, s);
  if (auto err = CheckXRange(*xRange)) return WithXRangeFault(s, *err);
  StackedChartLayout layout{.Boxes = PanelBoxes(area, c.Panels, c.Gap)};
  if (auto err = LayOutPanels(c, s, context, xRange, layout)) return *err;
  // The weights share out the canvases' height, not the boxes': the room a box keeps around its
  // canvas (the bottom panel's x labels, above all) would otherwise come out of that panel's share
  // alone and leave its plot far shorter than its weight says. A second layout in the boxes so
  // found settles it.
  std::vector<std::int64_t> around;
  around.reserve(c.Panels.size());
  for (std::size_t i = 0; i < c.Panels.size(); ++i) {
    around.push_back(layout.Boxes[i].Height() - layout.Layouts[i].Canvas.Height());
  }
  std::vector<Box> weighted = PanelBoxes(area, c.Panels, c.Gap, around);
  const auto sameRows = [](const Box& a, const Box& b) {
    return a.Top == b.Top && a.Bottom == b.Bottom;
  };
  if (!std::equal(weighted.begin(), weighted.end(), layout.Boxes.begin(), sameRows)) {
    layout.Boxes = std::move(weighted);
    if (auto err = LayOutPanels(c, s, context, xRange, layout)) return *err;
  }
  AlignCanvases(layout.Layouts);

  // The x ticks for the aligned width, chosen once by the bottom panel's x axis (its own explicit
  // ticks included), so that every panel's marks and grid lines fall on the same pixels.
  const XAxis& bottomAxis = s.Panels.back().XAxis;
  const RenderContext bottomContext = PanelContext(context, layout.Panels.back());
  const std::vector<Tick> ticks = bottomAxis.GetTicks(
      context.R, *xRange, LineChartAxesDefaults(bottomContext.Palette, bottomContext.Font),
      layout.Layouts.back().Formatters.X);
  for (std::size_t i = 0; i < layout.Panels.size(); ++i) {
    if (!layout.Panels[i].XAxis.Style.Show) continue;
    std::vector<Tick>& panelTicks = layout.Layouts[i].Ticks.X;
    panelTicks = ticks;
    if (!c.XLabelsOnEveryPanel && i + 1 != layout.Panels.size()) ClearLabels(panelTicks);
  }
  return layout;
}

}  // namespace tickmark::internal

// Codecs of colour scales: colour maps by name or as colours, norms, scales, size scales and the
// colour bar's options.

#include "records.hpp"
#include "value_readers.hpp"

namespace tickmark::cli {

TICKMARK_RECORD(ColorNorm, TICKMARK_FIELD(Kind), TICKMARK_FIELD(Min), TICKMARK_FIELD(Max),
                TICKMARK_FIELD(Center))
TICKMARK_RECORD(ColorScale, TICKMARK_FIELD(Map), TICKMARK_FIELD(Norm), TICKMARK_FIELD(NaNColor),
                TICKMARK_FIELD(UnderColor), TICKMARK_FIELD(OverColor))
TICKMARK_RECORD(SizeScale, TICKMARK_FIELD(MinSize), TICKMARK_FIELD(MaxSize), TICKMARK_FIELD(Min),
                TICKMARK_FIELD(Max))
TICKMARK_RECORD(ColorBarOptions, TICKMARK_FIELD(Series), TICKMARK_FIELD(Name),
                TICKMARK_FIELD(Placement), TICKMARK_FIELD(Thickness),
                TICKMARK_FIELD(ValueFormatter), TICKMARK_FIELD(Style))

void Codec<ColorMap>::Read(Reader& reader, const Node& node, ColorMap& value) {
  // A string is looked up as a map's name and anything else goes to the codec for a list of
  // colors, so that codec judges numbers, objects and the rest.
  if (node.value.is_string()) {
    const auto map = ColorMapNamed(ReadText(node));
    if (!map)
      node.Expected("a color map name (viridis, cividis, magma, ...) or an array of colors");
    value = *map;
    return;
  }
  std::vector<Color> colors;
  Codec<std::vector<Color>>::Read(reader, node, colors);
  // The message spells the limit out as text, so it has to change together with kMaxColorMapSize.
  if (colors.empty() || colors.size() > ColorMap::kMaxColorMapSize) {
    node.Expected("1 to 65536 colors");
  }
  value = ColorMap(std::move(colors));
}

std::string Codec<ColorMap>::Schema(SchemaWriter& writer) {
  std::string names;
  for (const std::string_view n : ColorMapNames()) {
    // Each name is offered twice, plain and with "_r" added: viridis gives "viridis","viridis_r".
    // The comma goes in front of every pair but the first, which keeps the list valid JSON.
    names += (names.empty() ? "" : ",") + JsonString(n) + "," + JsonString(std::string(n) + "_r");
  }
  return R"({"oneOf":[{"enum":[)" + names + "]}," + Codec<std::vector<Color>>::Schema(writer) +
         "]}";
}

}  // namespace tickmark::cli

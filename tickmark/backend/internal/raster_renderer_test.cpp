/*
 * Checks the PNG renderer through the pixels it leaves and the bytes it saves. A drawing test
 * makes a fresh renderer with NewPNG, sets a style, builds a path or places a text, paints, and
 * then reads image() with Alpha, Painted or PaintedPixels. A first call to image() switches the
 * renderer from recording to direct drawing, so the tests that look at the picture between two
 * paint calls also cover drawing after that switch. Saving is tested with three kinds of stream:
 * one that collects the raw image, one that keeps the encoded bytes, and ones that fail.
 */
#include "tickmark/backend/internal/raster_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "tickmark/drawing/internal/image_checks_test.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"

namespace tickmark::internal {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

// Gives the tests the concrete type, for image() and context(). The cast is unchecked, so it holds
// only while PNG() really makes a RasterRenderer; release() hands the ownership over to the new
// pointer.
std::unique_ptr<RasterRenderer> NewPNG(int w, int h) {
  return std::unique_ptr<RasterRenderer>(static_cast<RasterRenderer*>(PNG(w, h).release()));
}

// Alpha is the fourth byte of a pixel, 0 where nothing was painted and 255 where the paint is
// opaque.
int Alpha(const drawing::RGBAImage& img, int x, int y) {
  return img.At(x, y)[3];
}

using testing::PaintedPixels;

// The smallest box holding every painted pixel (right and bottom exclusive); the zero box when
// nothing is painted.
Box Painted(const drawing::RGBAImage& img) {
  // Starts inside out, with top and left at the far edges and right and bottom at 0, so the first
  // painted pixel sets all four sides through min and max.
  Box b{img.Height, img.Width, 0, 0, true};
  for (int y = 0; y < img.Height; ++y) {
    for (int x = 0; x < img.Width; ++x) {
      if (Alpha(img, x, y) == 0) continue;
      b.Top = std::min<std::int64_t>(b.Top, y);
      b.Left = std::min<std::int64_t>(b.Left, x);
      b.Bottom = std::max<std::int64_t>(b.Bottom, y + 1);
      b.Right = std::max<std::int64_t>(b.Right, x + 1);
    }
  }
  // A painted pixel makes Right at least 1, so 0 can only mean that none was found; the inside-out
  // start value must not leak out then.
  return b.Right == 0 ? Box{} : b;
}

// Only builds the closed path; the caller paints it. Whole-number corners lie on pixel borders, so
// a filled square covers its pixels fully and has no soft edge: from (0, 0) to (10, 10) it is
// exactly 100 pixels.
void Square(Renderer& r, int x0, int y0, int x1, int y1) {
  r.MoveTo(x0, y0);
  r.LineTo(x1, y0);
  r.LineTo(x1, y1);
  r.LineTo(x0, y1);
  r.Close();
}

// A byte stream that also wants the raw image.
class CollectingStream final : public std::ostringstream, public RGBACollector {
 public:
  // The address is kept to show which image was handed over, the copy in pixels to compare what it
  // held at that moment.
  const drawing::RGBAImage* got = nullptr;
  std::vector<std::uint8_t> pixels;
  void SetRGBA(const drawing::RGBAImage& image) override {
    got = &image;
    pixels = image.Pix;
  }
};

// A stream buffer that refuses every byte.
class FailingBuf final : public std::streambuf {
 protected:
  // Refusing both the single byte and the block write makes the ostream above it go bad on
  // whichever way the encoder writes.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(PNG, StartsAtNinetySixDPIWithATransparentImage) {
  auto r = NewPNG(100, 100);
  EXPECT_EQ(r->GetDPI(), 96);
  EXPECT_EQ(r->image().Width, 100);
  EXPECT_EQ(r->image().Height, 100);
  EXPECT_EQ(PaintedPixels(r->image()), 0);
  r->SetDPI(92);
  EXPECT_EQ(r->GetDPI(), 92);
  EXPECT_EQ(r->context().GetDPI(), 92);
}

TEST(PNG, RefusesSizesItCannotAllocate) {
  struct Case {
    int width, height;
  };
  // Besides zero and negative sides, two sizes are far too large: 100000 x 100000 needs 40 billion
  // bytes, and 2^30 x 2 has 2^31 pixels, one more than a 32-bit int can count, so the size check
  // must not be done in int.
  const Case cases[] = {{0, 10}, {10, 0}, {-1, 10}, {10, -5}, {100000, 100000}, {1 << 30, 2}};
  for (const Case& c : cases) {
    try {
      (void)PNG(c.width, c.height);
      // Without this line a size that is wrongly accepted would let the case pass silently.
      ADD_FAILURE() << c.width << "x" << c.height << ": no error";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("NewRGBAImage"), std::string::npos) << e.what();
    }
  }
}

TEST(PNG, FillStrokeWithoutAStrokeWidthPaintsTheSquareAndConsumesThePath) {
  auto r = NewPNG(20, 20);
  r->SetFillColor(kRed);
  r->SetStrokeColor(kBlue);  // no width: no stroke
  Square(*r, 0, 0, 10, 10);
  r->FillStroke();
  EXPECT_TRUE(r->context().IsEmpty());
  EXPECT_EQ(Painted(r->image()).String(), NewBox(0, 0, 10, 10).String());
  // Together with the bounding box this shows a solid square: 100 painted pixels in a 10 x 10 box
  // leave no room for a hole.
  EXPECT_EQ(PaintedPixels(r->image()), 100);
  EXPECT_EQ(r->image().At(5, 5)[0], 255);
  EXPECT_EQ(r->image().At(9, 9)[2], 0);
}

TEST(PNG, StrokeAndFillUseTheStyle) {
  auto r = NewPNG(40, 40);
  r->SetStrokeColor(kBlue);
  r->SetStrokeWidth(2);
  r->SetStrokeDashArray({4, 2});
  r->SetFillColor(kRed);  // ignored by Stroke
  r->MoveTo(0, 10);
  r->LineTo(20, 10);
  r->Stroke();
  EXPECT_TRUE(r->context().IsEmpty());
  std::string row;
  for (int x = 0; x < 24; ++x)
    row.push_back(Alpha(r->image(), x, 9) == 255 ? '#' : '.');
  // The dash repeats every 6 pixels: painted at 0 to 4, 6 to 10, 12 to 16, and from 18 until the
  // line ends at 20, which cuts the last dash to 2. Row 9 is fully covered because a width of 2
  // around y = 10 reaches from 9 to 11.
  EXPECT_EQ(row, "####..####..####..##....");
  EXPECT_EQ(r->image().At(0, 9)[2], 255);
  // A stroke that cannot leave a mark still consumes the path.
  r->ResetStyle();
  // ResetStyle has dropped the width and the dash, so with the colour alone the stroke has no
  // width to paint.
  r->SetStrokeColor(kBlue);
  Square(*r, 25, 25, 35, 35);
  r->Stroke();
  EXPECT_TRUE(r->context().IsEmpty());
  r->SetFillColor(kRed);
  Square(*r, 25, 25, 35, 35);
  r->Fill();
  EXPECT_EQ(Alpha(r->image(), 30, 30), 255);
}

TEST(PNG, ArcsTurnClockwiseFromPlusX) {
  auto r = NewPNG(100, 100);
  r->SetFillColor(kRed);
  // Starting at the centre makes a pie slice: ArcTo first draws a line from here to the start of
  // the arc, and Close returns from its end.
  r->MoveTo(50, 50);
  r->ArcTo(50, 50, 30, 30, 0, kPi / 2);  // from (80, 50) to (50, 80)
  r->Close();
  r->Fill();
  // With y pointing down, growing angles turn clockwise on the screen, so the slice fills the
  // lower right quarter. (60, 60) is about 14 pixels from the centre, well within the radius of
  // 30; the next two points are as far away but in the neighbouring quarters.
  EXPECT_EQ(Alpha(r->image(), 60, 60), 255);
  EXPECT_EQ(Alpha(r->image(), 40, 60), 0);
  EXPECT_EQ(Alpha(r->image(), 60, 40), 0);
  EXPECT_EQ(Painted(r->image()).String(), NewBox(50, 50, 80, 80).String());
}

TEST(PNG, CirclePaintsARoundBlotOnlyWhenFilled) {
  auto r = NewPNG(100, 100);
  r->SetFillColor(kBlue);
  r->SetStrokeColor(kBlue);
  r->SetStrokeWidth(1);
  r->Circle(10, 50, 50);
  EXPECT_EQ(PaintedPixels(r->image()), 0);
  EXPECT_FALSE(r->context().IsEmpty());
  r->FillStroke();
  // The extreme points lie 10 pixels from the centre, the 1-pixel stroke half a pixel beyond.
  EXPECT_EQ(Painted(r->image()).String(), NewBox(39, 39, 61, 61).String());
  EXPECT_EQ(Alpha(r->image(), 50, 50), 255);
  EXPECT_EQ(Alpha(r->image(), 41, 50), 255);
  // The centre of this pixel is 8.5 from the circle's centre on both axes, about 12 in a straight
  // line, and so beyond the 10.5 that the stroke reaches; a square blot would cover it.
  EXPECT_EQ(Alpha(r->image(), 41, 41), 0);  // round, not square
  EXPECT_TRUE(r->context().IsEmpty());
}

TEST(PNG, SaveHandsTheImageToACollector) {
  auto r = NewPNG(10, 10);
  r->SetFillColor(kRed);
  Square(*r, 2, 2, 5, 5);
  r->Fill();
  CollectingStream out;
  r->Save(out);
  // Equal addresses show that the collector gets the renderer's own image and not a copy.
  EXPECT_EQ(out.got, &r->image());
  EXPECT_EQ(out.pixels, r->image().Pix);
  EXPECT_EQ(Alpha(r->image(), 3, 3), 255);
  EXPECT_TRUE(out.str().empty());  // nothing encoded
}

TEST(PNG, SaveWritesADecodablePNG) {
  auto r = NewPNG(30, 20);
  r->SetFillColor(kRed);
  Square(*r, 0, 0, 10, 20);
  r->Fill();
  // Half transparent on purpose: the image holds premultiplied colour, so its blue is stored as
  // about 128, while PNG wants the straight 255.
  r->SetFillColor(kBlue.WithAlpha(128));
  Square(*r, 20, 0, 30, 20);
  r->Fill();
  std::ostringstream out;
  r->Save(out);
  const std::string bytes = out.str();
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  const auto png = testing::DecodePng(bytes);
  ASSERT_TRUE(png.Ok);
  EXPECT_EQ(png.Width, 30);
  EXPECT_EQ(png.Height, 20);
  const std::vector<std::uint8_t>& rgba = png.RGBA;
  const auto px = [&](int x, int y) {
    // Rows follow each other without padding, 30 pixels of 4 bytes each, so (25, 10) starts at
    // byte (10 * 30 + 25) * 4 = 1300.
    const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * 30 + x) * 4;
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(px(5, 10), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(px(15, 10), (std::vector<int>{0, 0, 0, 0}));
  const std::vector<int> half = px(25, 10);
  // Alpha must survive exactly, but dividing the colour by it again may round, hence the tolerance
  // on blue only.
  EXPECT_EQ(half[3], 128);
  EXPECT_NEAR(half[2], 255, 2);  // straight colour again
}

TEST(PNG, EncodeThreadsChangeNoPixel) {
  // Large enough to be deflated in stripes; half transparent, half an opaque gradient.
  const auto draw = [](std::unique_ptr<Renderer> r) {
    for (int x = 0; x < 600; x += 10) {
      // The largest x is 590, which gives 196 and fits the byte. The squares end at row 250 of
      // 500, so the lower half stays transparent.
      r->SetFillColor(drawing::Color{static_cast<std::uint8_t>(x / 3), 90, 200, 255});
      Square(*r, x, 0, x + 10, 250);
      r->Fill();
    }
    std::ostringstream out;
    r->Save(out);
    return out.str();
  };
  const std::string one = draw(NewPNG(600, 500));
  const std::string four = draw(PNGWithEncodeThreads(4)(600, 500));
  // Guards the next check: if both files were the same bytes, the threaded path would not have run
  // and equal pixels would prove nothing.
  EXPECT_NE(one, four) << "not deflated in stripes";
  EXPECT_EQ(testing::DecodePng(four).RGBA, testing::DecodePng(one).RGBA);
}

TEST(PNG, SaveReportsStreamFailures) {
  auto r = NewPNG(10, 10);
  FailingBuf buf;
  std::ostream failing(&buf);
  EXPECT_THROW(r->Save(failing), Error);
  std::ostringstream bad;
  // Here the stream is bad before the first byte, while the one above fails during the writing;
  // both must surface as Error.
  bad.setstate(std::ios::badbit);
  EXPECT_THROW(r->Save(bad), Error);
}

TEST(PNG, MeasureTextOfNothingIsTheEmptyBox) {
  struct Case {
    const char* name;
    bool font;
    const char* body;
  };
  const Case cases[] = {{"no font", false, "1.0"}, {"empty", true, ""}, {"spaces", true, "   "}};
  for (const Case& c : cases) {
    auto r = NewPNG(50, 50);
    if (c.font) r->SetFont(GetDefaultFont());
    r->SetFontSize(10);
    EXPECT_EQ(r->MeasureText(c.body).String(), Box{}.String()) << c.name;
    // Turning must not give an empty measure an extent, so the rotated case expects the same unset
    // box.
    r->SetTextRotation(kPi / 3);
    EXPECT_EQ(r->MeasureText(c.body).String(), Box{}.String()) << c.name << ", rotated";
  }
}

TEST(PNG, MeasureTextIsTheInkBoxOfTheOutlines) {
  auto r = NewPNG(50, 50);
  r->SetFont(GetDefaultFont());
  r->SetFontSize(10);
  const Box one = r->MeasureText("1.0");
  EXPECT_EQ(one.Top, 0);
  EXPECT_EQ(one.Left, 0);
  EXPECT_EQ(one.Bottom, 11);  // digit height 1456 / 2048 em at 15 pixels per em
  // The setters only record the style, so the context is asked after a MeasureText has made the
  // renderer use the font and size.
  const auto b = r->context().GetStringBounds("1.0");
  EXPECT_EQ(one.Right, static_cast<std::int64_t>(std::ceil(b.Right + b.Left)));
  // Descenders reach below the baseline; the box grows by them.
  EXPECT_GT(r->MeasureText("gy").Bottom, r->MeasureText("ax").Bottom);
  // DPI scales the glyphs.
  r->SetDPI(192);
  // Twice 96 DPI gives 30 pixels per em, and 1456 / 2048 * 30 = 21.3 rounds up to 22. It is not
  // always double the old height, since the ceiling comes after the scaling.
  EXPECT_EQ(r->MeasureText("1.0").Bottom, 22);
}

TEST(PNG, RotationTurnsTheMeasuredBoxAndResetStyleClearsIt) {
  auto r = NewPNG(50, 50);
  r->SetFont(GetDefaultFont());
  r->SetFontSize(10);
  const Box flat = r->MeasureText("Label");
  r->SetTextRotation(kPi / 2);
  const Box turned = r->MeasureText("Label");
  // A quarter turn swaps width and height; the bounds are taken in whole pixels, so either may be
  // one off.
  EXPECT_NEAR(static_cast<double>(turned.Width()), static_cast<double>(flat.Height()), 1);
  EXPECT_NEAR(static_cast<double>(turned.Height()), static_cast<double>(flat.Width()), 1);
  r->ResetStyle();  // keeps the font, drops the rotation
  // The reset emptied the size as well, so it is set again to make the two measures comparable.
  r->SetFontSize(10);
  EXPECT_EQ(r->MeasureText("Label").String(), flat.String());
  r->SetTextRotation(kPi / 2);
  r->ClearTextRotation();
  EXPECT_EQ(r->MeasureText("Label").String(), flat.String());
}

TEST(PNG, TextFillsGlyphOutlinesInTheFontColour) {
  auto r = NewPNG(60, 30);
  r->SetFontSize(10);
  r->SetFontColor(kRed);
  r->Text("Hi", 10, 20);  // no font: nothing
  EXPECT_EQ(PaintedPixels(r->image()), 0);
  r->SetFont(GetDefaultFont());
  r->SetFillColor(kBlue);  // not used for text
  r->Text("Hi", 10, 20);
  const Box ink = Painted(r->image());
  const Box measured = r->MeasureText("Hi");
  EXPECT_EQ(ink.Bottom, 20);  // standing on the baseline
  // The measured box starts at 0 and its Bottom is the height of the ink, which here stands wholly
  // above the baseline.
  EXPECT_EQ(ink.Top, 20 - measured.Bottom);
  EXPECT_GE(ink.Left, 10);
  EXPECT_LE(ink.Right, 10 + measured.Right);
  // The measure is an upper bound for the ink; this keeps it from being a loose one.
  EXPECT_GT(ink.Right, 10 + measured.Right - 3);
  for (std::size_t i = 0; i < r->image().Pix.size(); i += 4) {
    // Offset 2 in a pixel is blue. Red text leaves it at 0 everywhere, also in the soft edge
    // pixels, so any blue would come from the fill colour.
    EXPECT_EQ(r->image().Pix[i + 2], 0) << "blue at byte " << i;
  }
}

// The alpha of the pixels in the window of size w x h at (x, y).
std::vector<int> Window(const drawing::RGBAImage& img, int x, int y, int w, int h) {
  // Filled row by row, so the same index in two windows of equal size means the same place
  // relative to their corners.
  std::vector<int> out;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i)
      out.push_back(Alpha(img, x + i, y + j));
  }
  return out;
}

TEST(PNG, RotatedTextsTurnAboutTheirOwnAnchors) {
  struct Case {
    const char* name;
    double radians;
  };
  const Case cases[] = {{"quarter turn back", -kPi / 2}, {"slanted", kPi / 5}};
  // The second anchor is the first moved by (100, 20), and so is its window. The two windows match
  // only if each text turns about its own anchor and nothing of the first turn is left in the
  // context for the second.
  for (const Case& c : cases) {
    auto r = NewPNG(200, 120);
    r->SetFont(GetDefaultFont());
    r->SetFontSize(10);
    r->SetFontColor(drawing::ColorBlack);
    r->SetTextRotation(c.radians);
    r->Text("Tick 42", 40, 50);
    r->Text("Tick 42", 140, 70);
    const drawing::RGBAImage& img = r->image();
    // Each copy lies within a text's length of its own anchor, and they are the same shape.
    const std::vector<int> second = Window(img, 100, 20, 90, 100);
    // The windows do not overlap: this one ends at column 90 and the other starts at 100.
    const std::vector<int> firstAligned = Window(img, 0, 0, 90, 100);
    int painted = 0, differing = 0;
    for (std::size_t i = 0; i < firstAligned.size(); ++i) {
      painted += firstAligned[i] != 0;
      // Alpha may differ by 2 for rounding at slanted edges.
      differing += std::abs(firstAligned[i] - second[i]) > 2;
    }
    // Keeps two blank windows from passing as equal.
    EXPECT_GT(painted, 60) << c.name;
    EXPECT_EQ(differing, 0) << c.name;
    // The text turned about (40, 50): its ink touches the anchor's neighbourhood.
    int nearAnchor = 0;
    for (int y = 44; y < 56; ++y) {
      for (int x = 34; x < 46; ++x)
        nearAnchor += Alpha(img, x, y) != 0;
    }
    EXPECT_GT(nearAnchor, 0) << c.name;
    // Later paths are not rotated.
    r->SetFillColor(kRed);
    // Lies in the far corner, where a leftover rotation would carry it away from (195, 115). The
    // reference img stays valid and shows this later fill.
    Square(*r, 190, 110, 200, 120);
    r->Fill();
    EXPECT_EQ(Alpha(img, 195, 115), 255) << c.name;
  }
}

}  // namespace
}  // namespace tickmark::internal

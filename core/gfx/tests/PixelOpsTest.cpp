/*
 * Checks the pixel routines on small 32-bit buffers: the Gaussian kernel and alpha blur, the edge
 * fades, grid colour averaging, clipped fills, transparency and opacity scans, premultiplied
 * stretching and blending, and the text colour and colour conversion rules. Expected values are
 * worked numbers, so each test pins exact rounding.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/gfx/ColorRules.h"
#include "core/gfx/PixelOps.h"

using namespace qelvane;

namespace {
// Owns the pixels and a view over them with a stride of w*4 bytes; the view holds px's address, so
// after px's storage is replaced Bits must be set again.
struct TBuffer {
  std::vector<uint32_t> px;
  TPixelView view;
  TBuffer(int w, int h, uint32_t fill = 0) : px(static_cast<size_t>(w) * h, fill) {
    view = {reinterpret_cast<uint8_t*>(px.data()), w, h, w * 4};
  }
};
} // namespace

TEST(GaussianKernel, WeightsForRadiiZeroTwoAndTooLarge) {
  auto k0 = GaussianKernel(0);
  ASSERT_EQ(k0.size(), 1u);
  EXPECT_EQ(k0[0], 15915); // 1000 / (2 pi 0.01)
  auto k2 = GaussianKernel(2);
  ASSERT_EQ(k2.size(), 25u);
  EXPECT_EQ(k2[12], 159);
  EXPECT_EQ(k2[0], 3);
  EXPECT_EQ(k2[24], 3);
  EXPECT_EQ(k2[11], k2[13]);
  // Radius 36 gives all weights zero while 35 still has some, the boundary the blur must survive.
  for (int v : GaussianKernel(36))
    EXPECT_EQ(v, 0);
  int sum35 = 0;
  for (int v : GaussianKernel(35))
    sum35 += v;
  EXPECT_GT(sum35, 0);
}

TEST(GaussianBlurAlpha, RecoloursKeepsUniformAlphaAndLeavesTheBorder) {
  TBuffer b(12, 10, 0xC0102030);
  // The result takes its RGB from 0x7F405060 but ignores that colour's alpha; the blurred alpha of
  // a uniform 0xC0 stays 0xC0.
  GaussianBlurAlpha(b.view, 2, 0x7F405060);
  EXPECT_EQ(b.view.At(2, 2), 0xC0405060u); // interior: uniform alpha stays
  EXPECT_EQ(b.view.At(9, 7), 0xC0405060u);
  EXPECT_EQ(b.view.At(1, 5), 0xC0102030u); // closer than 2 to an edge: unchanged
  EXPECT_EQ(b.view.At(10, 5), 0xC0102030u);
  EXPECT_EQ(b.view.At(5, 8), 0xC0102030u);
}

TEST(GaussianBlurAlpha, SpreadsASinglePixelByTheKernel) {
  TBuffer b(9, 9);
  b.view.At(4, 4) = 0xFF000000;
  GaussianBlurAlpha(b.view, 2, 0xFFFFFFFF);
  auto k = GaussianKernel(2);
  long sum = 0;
  for (int v : k)
    sum += v;
  // The lone 255 spreads as 255 times each weight over the kernel's sum, truncated: the centre
  // gets 255*159/sum, the pixel two off on both axes 255*3/sum.
  EXPECT_EQ(b.view.At(4, 4) >> 24, 255u * 159 / sum);
  EXPECT_EQ(b.view.At(2, 2) >> 24, 255u * 3 / sum);
  EXPECT_EQ(b.view.At(4, 4) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(GaussianBlurAlpha, RadiusZeroKeepsTheShapeAndHugeRadiiAreHarmless) {
  TBuffer b(4, 3);
  b.view.At(1, 1) = 0x80000000;
  // Radius 0 keeps each alpha but still sets the RGB everywhere, even on the clear pixel.
  GaussianBlurAlpha(b.view, 0, 0x00112233);
  EXPECT_EQ(b.view.At(1, 1), 0x80112233u);
  EXPECT_EQ(b.view.At(2, 1), 0x00112233u);
  TBuffer big(80, 80, 0xFF000000);
  GaussianBlurAlpha(big.view, 36, 0x00112233); // all weights zero: no division by zero
  EXPECT_EQ(big.view.At(40, 40), 0x00112233u);
  GaussianBlurAlpha(big.view, 4000000000u, 0); // wider than the bitmap: nothing
  EXPECT_EQ(big.view.At(40, 40), 0x00112233u);
}

TEST(EdgeFade, FactorSequenceAndOpaqueAlphas) {
  auto f = FadeFactors();
  // The factors fall by about 0.04 per step from 1 to just under 0.04 at index 24, then stay.
  EXPECT_EQ(f[0], 1.0f);
  EXPECT_NEAR(f[24], 0.0399998, 1e-7);
  EXPECT_LT(f[24], 0.04);
  EXPECT_EQ(f[25], f[24]);
  TBuffer b(30, 30, 0xFF808080);
  FadeRightEdge(b.view);
  // On a 30-wide row the fade covers columns 4 to 29, each alpha trunc(255 * factor): column 5
  // gets 255 * 0.96 = 244.8, so 244.
  const int expected[26] = {255, 244, 234, 224, 214, 203, 193, 183, 173, 163, 152, 142, 132,
                            122, 112, 101, 91,  81,  71,  61,  50,  40,  30,  20,  10,  10};
  for (int i = 0; i < 26; ++i)
    EXPECT_EQ(static_cast<int>(b.view.At(4 + i, 0) >> 24), expected[i]) << i;
  EXPECT_EQ(b.view.At(3, 0) >> 24, 255u);
  FadeBottomEdge(b.view);
  EXPECT_EQ(b.view.At(29, 29) >> 24, 0u); // faded twice: trunc(10 * 0.0399998)
  // Only the bottom fade reaches the left column: trunc(255 * 0.0399998) = 10.
  EXPECT_EQ(b.view.At(0, 29) >> 24, 10u);
  EXPECT_EQ(b.view.At(29, 29) & 0xFFFFFF, 0x808080u);
}

TEST(AverageColor, GridSamplingAndDegenerateInput) {
  TBuffer b(3, 3, 0);
  b.view.At(0, 0) = MakeGPColor(0, 10, 20, 30);
  b.view.At(2, 0) = MakeGPColor(9, 20, 20, 30);
  b.view.At(0, 2) = MakeGPColor(9, 30, 20, 31);
  b.view.At(2, 2) = MakeGPColor(9, 40, 21, 30);
  b.view.At(1, 1) = 0xFFFFFFFF; // not on the grid
  // A step of 2 over 0 to 3 on both axes reads only the four corners, unweighted by their alphas:
  // red (10+20+30+40)/4 = 25, green (20*3+21)/4 = 20, blue (30*3+31)/4 = 30, made opaque.
  EXPECT_EQ(AverageColor(b.view, 0, 3, 2, 0, 3, 2), MakeGPColor(255, 25, 20, 30));
  // A range outside the 3x3 view, or a step of 0, gives 0.
  EXPECT_EQ(AverageColor(b.view, 5, 9, 1, 0, 3, 1), 0u);
  EXPECT_EQ(AverageColor(b.view, 0, 3, 0, 0, 3, 1), 0u);
}

TEST(FillPixels, ClipsToTheView) {
  TBuffer b(10, 10);
  // This rectangle overlaps the view only in its top-left 3x3 corner, 9 pixels.
  FillPixels(b.view, {-5, -5, 3, 3}, 7);
  int changed = 0;
  for (uint32_t v : b.px)
    changed += v == 7;
  EXPECT_EQ(changed, 9);
  EXPECT_EQ(b.view.At(2, 2), 7u);
  FillPixels(b.view, {8, 8, 40, 40}, 9);
  EXPECT_EQ(b.view.At(9, 9), 9u);
}

TEST(AllTransparent, OnlyAlphaCounts) {
  TBuffer b(3, 2, 0x00FFFFFF); // white, but clear
  EXPECT_TRUE(AllTransparent(b.view));
  b.view.At(2, 1) = 0x01000000;
  EXPECT_FALSE(AllTransparent(b.view)) << "the last pixel is looked at";
  // The empty view counts as all transparent.
  EXPECT_TRUE(AllTransparent({}));
}

TEST(AllOpaque, EveryPixelOfTheRectangleAndNothingOutsideTheView) {
  TBuffer b(4, 3, 0xFF102030);
  b.view.At(0, 0) = 0xFE102030; // outside the rectangles below but the last
  // Rectangles here are x, y, width, height: {1,0,3,3} covers columns 1 to 3 and misses the pixel
  // at 0,0.
  EXPECT_TRUE(AllOpaque(b.view, {1, 0, 3, 3}));
  EXPECT_FALSE(AllOpaque(b.view, {0, 0, 4, 3})) << "alpha 254 is not opaque";
  b.view.At(3, 2) = 0x00FFFFFF;
  EXPECT_FALSE(AllOpaque(b.view, {1, 0, 3, 3})) << "the last pixel is looked at";
  // Columns 2 to 4 run past the 4-wide view; the rectangle is refused, not clipped.
  EXPECT_FALSE(AllOpaque(b.view, {2, 1, 3, 1})) << "a rectangle reaching outside the view";
  EXPECT_FALSE(AllOpaque(b.view, {1, 1, 0, 1})) << "an empty rectangle";
  // An empty view is not opaque, unlike AllTransparent.
  EXPECT_FALSE(AllOpaque({}, {0, 0, 1, 1}));
}

TEST(StretchOverPremultiplied, CopiesStretchesAndComposesPremultiplied) {
  // Straight-alpha source pixels: opaque red, half-transparent green, clear,
  // quarter-transparent blue.
  TBuffer src(4, 1);
  src.px = {0xFFFF0000, 0x8000FF00, 0x00123456, 0x400000FF};
  src.view.Bits = reinterpret_cast<uint8_t*>(src.px.data());
  // The expected pixels are the sources premultiplied: green 0xFF at alpha 0x80 becomes 0x80, blue
  // at 0x40 becomes 0x40.
  const uint32_t red = 0xFFFF0000, green = 0x80008000, clear = 0, blue = 0x40000040;
  // Halving samples destination pixel centres, which fall on source pixels 1 and 3; a destination
  // starting at -2 drops the first two source pixels; a source rectangle past the picture draws
  // nothing at all.
  struct TCase {
    const char* name;
    TGPRect s, d;
    std::vector<uint32_t> row; // the destination's first row, 6 pixels
  } cases[] = {
      {"1:1 at an offset", {0, 0, 4, 1}, {1, 0, 4, 1}, {0, red, green, clear, blue, 0}},
      {"doubled", {0, 0, 2, 1}, {0, 0, 4, 1}, {red, red, green, green, 0, 0}},
      {"halved: pixel centres", {0, 0, 4, 1}, {0, 0, 2, 1}, {green, blue, 0, 0, 0, 0}},
      {"partly outside the view", {0, 0, 4, 1}, {-2, 0, 4, 1}, {clear, blue, 0, 0, 0, 0}},
      {"source outside the picture", {2, 0, 4, 1}, {0, 0, 4, 1}, {0, 0, 0, 0, 0, 0}},
      {"empty destination", {0, 0, 4, 1}, {0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}},
  };
  for (const TCase& c : cases) {
    TBuffer dst(6, 2);
    StretchOverPremultiplied(src.view, c.s, dst.view, c.d);
    EXPECT_EQ(std::vector<uint32_t>(dst.px.begin(), dst.px.begin() + 6), c.row) << c.name;
    EXPECT_EQ(dst.view.At(0, 1), 0u) << c.name << ": one source row fills one destination row";
  }
  // Over what is there: half-transparent black over opaque white.
  TBuffer black(1, 1, 0x80000000), white(1, 1, 0xFFFFFFFF);
  StretchOverPremultiplied(black.view, {0, 0, 1, 1}, white.view, {0, 0, 1, 1});
  // Black adds nothing and white keeps 255*(255-128)/255 = 127, so 0x7F, with alpha 128 + 127 =
  // 255.
  EXPECT_EQ(white.px[0], 0xFF7F7F7Fu);
}

TEST(ColorRules, TextColourThresholdsAndConversions) {
  // A grey of 127 gets black text and one red step darker gets white, whatever the alpha; the 100
  // variant splits near 100, where a blue of 99 already gives white.
  EXPECT_EQ(GetTextColorByGPColor(MakeGPColor(0, 127, 127, 127)), kOpaqueBlack);
  EXPECT_EQ(GetTextColorByGPColor(MakeGPColor(255, 126, 127, 127)), kOpaqueWhite);
  EXPECT_EQ(GetTextColorByGPColor100(MakeGPColor(255, 120, 120, 120)), kOpaqueBlack);
  EXPECT_EQ(GetTextColorByGPColor100(MakeGPColor(255, 90, 90, 90)), kOpaqueWhite);
  EXPECT_EQ(GetTextColorByGPColor100(MakeGPColor(255, 100, 100, 99)), kOpaqueWhite);
  // A COLORREF holds 0x00BBGGRR, so red and blue swap and opaque alpha is added.
  EXPECT_EQ(ColorRefToGPColor(0xDA7003), 0xFF0370DAu);
  EXPECT_EQ(GPColorToColorRef(0xFF0370DA), 0xDA7003u);
  EXPECT_TRUE(IsSystemColor(0xFF000018));
  EXPECT_EQ(SystemColorIndex(0xFF000018), 24);
}

TEST(BlendOver, ComposesPremultipliedAndRoundedOverTheDestination) {
  struct TCase {
    uint32_t Src, Dst, Want;
  };
  // The source is straight and the destination premultiplied: in the last case alpha is 64 +
  // 32*191/255 = 88 (0x58) and red 32*64/255 + 64*191/255 = 8 + 48 = 56 (0x38).
  const TCase cases[] = {
      {0x00FFFFFF, 0x80102030, 0x80102030}, // clear: the destination stays
      {0xFF405060, 0x80102030, 0xFF405060}, // opaque: the source
      {0x80FF0000, 0x00000000, 0x80800000}, // half over nothing: premultiplied, rounded up
      {0x80FF0000, 0xFF0000FF, 0xFF80007F}, // half red over opaque blue
      {0x01010101, 0xFFFFFFFF, 0xFFFEFEFE}, // nearly clear over white
      {0x40203040, 0x20406080, 0x58385470},
  };
  for (const TCase& c : cases) {
    // A 2x1 source over a 3x2 destination, so only the top-left two pixels may change.
    TBuffer src(2, 1, c.Src), dst(3, 2, c.Dst);
    BlendOver(src.view, dst.view);
    EXPECT_EQ(dst.view.At(0, 0), c.Want) << std::hex << c.Src << " over " << c.Dst;
    EXPECT_EQ(dst.view.At(2, 0), c.Dst) << "outside the source";
    EXPECT_EQ(dst.view.At(0, 1), c.Dst) << "outside the source";
  }
}

// Pictures with larger variants: the variant that suits the scale a
// graphics object draws at is drawn, its pixels taken 1:1 where the scale
// matches, and pieces cut from such a picture (margin images, parts of a
// strip) keep their variants.
#include <gtest/gtest.h>

#include "drawing/GdiImageAdv.h"
#include "drawing/tests/TestSupport.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {

constexpr uint32_t Red = 0xFFFF0000, Blue = 0xFF0000FF, Green = 0xFF00FF00;

// A 4 x 2 picture, red; its 2x variant 8 x 4: blue, but for the pixel
// columns 2 and 3 (logical column 1), green.
IGPBitmap PictureWith2x() {
  IGPBitmap picture = Solid(4, 2, Red);
  EXPECT_TRUE(picture->AddVariant(2.0f, Pattern(8, 4, [](int x, int) { return x == 2 || x == 3 ? Green : Blue; })));
  return picture;
}

// A target of AW x AH logical units drawn at AScale.
struct TScaledTarget {
  IGPBitmap Pixels;
  std::unique_ptr<Gdiplus::Graphics> G;
  TScaledTarget(int AW, int AH, float AScale) : Pixels(Solid(int(AW * AScale), int(AH * AScale), 0xFF000000)) {
    G = NewGraphics(Pixels);
    G->ScaleTransform(AScale, AScale);
  }
};

} // namespace

TEST(ImageVariantDraw, TheScalePicksTheVariantAndItsPixelsLandOneToOne) {
  IGPBitmap picture = PictureWith2x();
  EXPECT_EQ(picture->Width(), 4);
  EXPECT_EQ(picture->ForScale(2.0f).Width(), 4); // a variant takes the logical size
  EXPECT_EQ(picture->ForScale(2.0f).PixelWidth(), 8);
  {
    TScaledTarget at1(4, 2, 1.0f);
    DrawImagePiece(*at1.G, *picture, {0, 0, 4, 2}, {0, 0, 4, 2});
    EXPECT_TRUE(AllPx(at1.Pixels, 0, 0, 4, 2, Red));
  }
  {
    // Logical column 1 of the picture drawn at 2x is the variant's pixel
    // columns 2 and 3, exactly, over two device columns.
    TScaledTarget at2(3, 2, 2.0f);
    DrawImagePiece(*at2.G, *picture, {1, 0, 1, 2}, {1, 0, 1, 2});
    EXPECT_TRUE(AllPx(at2.Pixels, 2, 0, 4, 4, Green));
    EXPECT_TRUE(AllPx(at2.Pixels, 0, 0, 2, 4, 0xFF000000));
    EXPECT_TRUE(AllPx(at2.Pixels, 4, 0, 6, 4, 0xFF000000));
  }
  {
    // Nearer to 2x than to 1x: the variant, shrunk.
    TScaledTarget at175(4, 2, 1.75f);
    DrawImagePiece(*at175.G, *picture, {0, 0, 4, 2}, {0, 0, 4, 2});
    EXPECT_EQ(Px(at175.Pixels, 0, 0) & 0xFFFF0000u, 0xFF000000u); // no red
  }
}

TEST(ImageVariantDraw, AVariantOfTheWrongSizeIsRefused) {
  IGPBitmap picture = Solid(4, 2, Red);
  EXPECT_FALSE(picture->AddVariant(2.0f, Solid(6, 4, Blue)));
  EXPECT_FALSE(picture->AddVariant(1.0f, Solid(4, 2, Blue)));
  EXPECT_TRUE(picture->AddVariant(1.5f, Solid(6, 3, Blue)));
  EXPECT_EQ(picture->VariantCount(), 1u);
}

TEST(ImageVariantDraw, CutPiecesAndMarginImagesKeepTheVariants) {
  IGPBitmap picture = PictureWith2x();
  IGPBitmap piece = CropImage(picture, {1, 0, 2, 2});
  EXPECT_TRUE(AllPx(piece, 0, 0, 2, 2, Red));
  ASSERT_EQ(piece->VariantCount(), 1u);
  {
    TScaledTarget at2(2, 2, 2.0f);
    DrawImagePiece(*at2.G, *piece, {0, 0, 2, 2}, {0, 0, 2, 2});
    EXPECT_TRUE(AllPx(at2.Pixels, 0, 0, 2, 4, Green));
    EXPECT_TRUE(AllPx(at2.Pixels, 2, 0, 4, 4, Blue));
  }
  // A margin image stretched to 6 x 2 with one-unit margins, drawn at 2x:
  // built at 2x from the variant, its left margin is the variant's first
  // two pixel columns and its stretched centre the variant's middle.
  TGDIIMGADV element;
  element.SetImage(picture);
  element.SetMargin(1, 0, 1, 0);
  element.SetBounds(0, 0, 6, 2);
  TScaledTarget at2(6, 2, 2.0f);
  element.DrawImage(*at2.G, 0, 0);
  EXPECT_TRUE(AllPx(at2.Pixels, 0, 0, 2, 4, Blue));
  EXPECT_EQ(Px(at2.Pixels, 3, 2), Green);
  EXPECT_TRUE(AllPx(at2.Pixels, 10, 0, 12, 4, Blue));
}

TEST(ImageVariantDraw, APictureWithoutVariantsIsScaledSmoothly) {
  // Black on the left half, white on the right: drawn at 150%, the edge
  // falls inside a device pixel, which takes a grey between them.
  IGPBitmap picture = Pattern(4, 2, [](int x, int) { return x < 2 ? 0xFF000000u : 0xFFFFFFFFu; });
  TScaledTarget at15(4, 2, 1.5f);
  DrawImagePiece(*at15.G, *picture, {0, 0, 4, 2}, {0, 0, 4, 2});
  int greys = 0;
  for (int x = 0; x < 6; ++x) {
    const uint32_t green = (Px(at15.Pixels, x, 1) >> 8) & 0xFF;
    greys += green > 0x20 && green < 0xE0;
  }
  EXPECT_GE(greys, 1);
  // Away from the edge (and from the picture's own borders) the colours stay.
  EXPECT_EQ(Px(at15.Pixels, 1, 1), 0xFF000000u);
  EXPECT_EQ(Px(at15.Pixels, 4, 1), 0xFFFFFFFFu);
}

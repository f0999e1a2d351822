#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "drawing/DecodeBitmap.h"
#include "drawing/DrawingErrors.h"
#include "drawing/GPBitmap.h"
#include "drawing/tests/TestSupport.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {

using TPictures = std::vector<std::vector<uint8_t>>;

// The pictures of the program's art with the extension.
TPictures Assets(const wchar_t* AExtension) {
  TPictures pictures;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(L"Z:" QELVANE_SOURCE_DIR) / "assets")) {
    if (entry.path().extension() != AExtension) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return pictures;
}

// How many rows of the pictures DecodeBitmap gives otherwise than GDI+'s
// decoders; a picture one of them does not give at all counts as a failure.
size_t DifferingRows(const TPictures& APictures) {
  size_t differing = 0;
  for (const std::vector<uint8_t>& bytes : APictures) {
    IGPBitmap ours = DecodeBitmap(bytes), theirs = DecodeBitmapThroughGdiPlus(bytes);
    if (!ours || !theirs || ours->Width() != theirs->Width() || ours->Height() != theirs->Height()) {
      ADD_FAILURE() << "a picture of " << bytes.size() << " bytes decodes differently";
      continue;
    }
    TBitmapBits a(ours->Native(), Gdiplus::ImageLockModeRead), b(theirs->Native(), Gdiplus::ImageLockModeRead);
    for (int32_t y = 0; y < ours->Height(); ++y)
      differing += !std::equal(a.View().Row(y), a.View().Row(y) + ours->Width(), b.View().Row(y));
  }
  return differing;
}

} // namespace

// Every picture of the program's art is a plain PNG, decoded without GDI+'s
// decoders: each gives exactly the pixels GDI+ gives for it, and a picture
// with partial and full transparency made here does too.
TEST(DecodeBitmap, PlainPngsGiveThePixelsGdiPlusGives) {
  TPictures pictures = Assets(L".png");
  ASSERT_GT(pictures.size(), 100u);
  pictures.push_back(
      EncodePng(Pattern(7, 3, [](int x, int y) { return uint32_t(x * 40) << 24 | 0x10A0F0u * (y + 1); })));
  EXPECT_EQ(DifferingRows(pictures), 0u);
}

// JPEGs, decoded here when plain (the skin's background) or by GDI+ (a
// colour gradient of a size no multiple of the coding blocks, from GDI+'s
// encoder), give exactly the pixels GDI+ gives; a JPEG cut short fails as it
// fails there.
TEST(DecodeBitmap, JpegsGiveThePixelsGdiPlusGives) {
  TPictures pictures = Assets(L".jpg");
  ASSERT_FALSE(pictures.empty());
  const std::vector<uint8_t> cut(pictures.front().begin(), pictures.front().begin() + pictures.front().size() / 2);
  pictures.push_back(EncodeImage(
      Pattern(37, 21, [](int x, int y) { return 0xFF000000u | uint32_t(x * 6) << 16 | uint32_t(y * 12) << 8 | 0x40u; }),
      L"image/jpeg"));
  EXPECT_EQ(DifferingRows(pictures), 0u);
  EXPECT_THROW(DecodeBitmapThroughGdiPlus(cut), EGdiPlusError);
  EXPECT_THROW(DecodeBitmap(cut), EGdiPlusError);
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "drawing/DecodeBitmap.h"
#include "drawing/GPBitmap.h"
#include "drawing/tests/TestSupport.h"

using namespace qelvane;
using namespace qelvane::test;

// Every picture of the program's art is a plain PNG, decoded without GDI+'s
// decoders: each gives exactly the pixels GDI+ gives for it, and a picture
// with partial and full transparency made here does too.
TEST(DecodeBitmap, PlainPngsGiveThePixelsGdiPlusGives) {
  std::vector<std::vector<uint8_t>> pictures;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(L"Z:" QELVANE_SOURCE_DIR) / "assets")) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(pictures.size(), 100u);
  pictures.push_back(
      EncodePng(Pattern(7, 3, [](int x, int y) { return uint32_t(x * 40) << 24 | 0x10A0F0u * (y + 1); })));
  size_t differing = 0;
  for (const std::vector<uint8_t>& bytes : pictures) {
    IGPBitmap ours = DecodeBitmap(bytes), theirs = DecodeBitmapThroughGdiPlus(bytes);
    ASSERT_TRUE(ours && theirs);
    ASSERT_EQ(ours->Width(), theirs->Width());
    ASSERT_EQ(ours->Height(), theirs->Height());
    TBitmapBits a(ours->Native(), Gdiplus::ImageLockModeRead), b(theirs->Native(), Gdiplus::ImageLockModeRead);
    for (int32_t y = 0; y < ours->Height(); ++y)
      differing += !std::equal(a.View().Row(y), a.View().Row(y) + ours->Width(), b.View().Row(y));
  }
  EXPECT_EQ(differing, 0u) << "rows differ";
}

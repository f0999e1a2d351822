#include <gtest/gtest.h>

#include <vector>

#include "core/gfx/PngDecode.h"
#include "core/gfx/tests/PngBytes.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {

// A 5 x 5 picture whose every row is stored with the filter of its row
// number (none, sub, up, average, Paeth), so that undoing each filter is
// checked against the pixels it must give. ABpp: 3 (RGB) or 4 (RGBA).
struct TPicture {
  TBytes Rows; // filtered, each with its filter type first
  std::vector<uint32_t> Expected;
};

uint8_t Channel(int x, int y, int c) {
  return uint8_t(37 * x + 71 * y + 113 * c + (x * y * c) % 7);
}

TPicture FilteredPicture(size_t ABpp) {
  const int w = 5, h = 5;
  std::vector<TBytes> rows(h, TBytes(w * ABpp));
  TPicture p;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* px = &rows[y][x * ABpp];
      for (size_t c = 0; c < ABpp; ++c)
        px[c] = Channel(x, y, int(c));
      if (ABpp == 4 && x == 2) px[3] = y == 1 ? 0 : 0x80; // transparent and half
      const uint32_t a = ABpp == 4 ? px[3] : 0xFF;
      p.Expected.push_back(a == 0 ? 0 : a << 24 | uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2]);
    }
  TBytes& raw = p.Rows;
  const size_t n = w * ABpp;
  for (int y = 0; y < h; ++y) {
    const uint8_t type = uint8_t(y % 5);
    raw.push_back(type);
    for (size_t i = 0; i < n; ++i) {
      const int a = i >= ABpp ? rows[y][i - ABpp] : 0, b = y > 0 ? rows[y - 1][i] : 0,
                c = i >= ABpp && y > 0 ? rows[y - 1][i - ABpp] : 0;
      int pred = 0;
      if (type == 1) pred = a;
      if (type == 2) pred = b;
      if (type == 3) pred = (a + b) / 2;
      if (type == 4) {
        const int q = a + b - c, pa = std::abs(q - a), pb = std::abs(q - b), pc = std::abs(q - c);
        pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      raw.push_back(uint8_t(rows[y][i] - pred));
    }
  }
  return p;
}

} // namespace

TEST(PngDecode, UndoesEachFilterOfRgbAndRgbaRows) {
  for (size_t bpp : {3u, 4u}) {
    const TPicture p = FilteredPicture(bpp);
    const TBytes z = Deflate(p.Rows);
    const TBytes header = Header(5, 5, 8, bpp == 4 ? 6 : 2);
    // In one chunk of pixel data, and in three.
    const TBytes pngs[] = {Png({{"IHDR", header}, {"IDAT", z}, {"IEND", {}}}),
                           Png({{"IHDR", header},
                                {"IDAT", TBytes(z.begin(), z.begin() + 5)},
                                {"IDAT", TBytes(z.begin() + 5, z.end() - 5)},
                                {"IDAT", TBytes(z.end() - 5, z.end())},
                                {"IEND", {}}})};
    for (const TBytes& png : pngs) {
      const std::optional<TDecodedImage> image = DecodePlainPng(png);
      ASSERT_TRUE(image) << bpp;
      EXPECT_EQ(image->Width, 5);
      EXPECT_EQ(image->Height, 5);
      EXPECT_EQ(image->Pixels, p.Expected) << bpp;
    }
  }
}

// Whatever it does not decode whole and exactly is left to the usual decoder.
TEST(PngDecode, LeavesEverythingElse) {
  const TBytes rows = Pixels(5 * 4, 5);
  auto png = [&](TBytes AHeader, std::vector<TChunk> AExtra = {}, TBytes AData = {}) {
    std::vector<TChunk> c = {{"IHDR", AHeader}};
    c.insert(c.end(), AExtra.begin(), AExtra.end());
    c.push_back({"IDAT", AData.empty() ? rows : AData});
    c.push_back({"IEND", {}});
    return Png(c);
  };
  TBytes badFilter(5 * (1 + 5 * 4), 0);
  badFilter[0] = 5;
  const struct {
    const char* Name;
    TBytes Bytes;
  } cases[] = {
      {"no bytes", {}},
      {"16 bits", png(Header(5, 5, 16, 6))},
      {"grey", png(Header(5, 5, 8, 0), {}, Pixels(5, 5))},
      {"palette", png(Header(5, 5, 8, 3), {{"PLTE", TBytes(6, 1)}}, Pixels(5, 5))},
      {"interlaced", png(Header(5, 5, 8, 6, 1))},
      {"gamma", png(Header(5, 5), {{"gAMA", {0, 0, 0xB1, 0x8F}}})},
      {"colour profile name", png(Header(5, 5), {{"sRGB", {0}}})},
      {"text", png(Header(5, 5), {{"tEXt", {'a', 0, 'b'}}})},
      {"one row short", png(Header(5, 5), {}, Pixels(5 * 4, 4))},
      {"one row too many", png(Header(5, 5), {}, Pixels(5 * 4, 6))},
      {"unknown filter", png(Header(5, 5), {}, Deflate(badFilter))},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(DecodePlainPng(c.Bytes)) << c.Name;
}

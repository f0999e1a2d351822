#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/gfx/JpegCheck.h"

using namespace qelvane;

namespace {

using TBytes = std::vector<uint8_t>;

// A marker segment: FF, the marker, the length (itself included), the data.
TBytes Segment(uint8_t AMarker, const TBytes& AData) {
  const size_t len = AData.size() + 2;
  TBytes b(2 + len);
  b[0] = 0xFF;
  b[1] = AMarker;
  b[2] = uint8_t(len >> 8);
  b[3] = uint8_t(len);
  std::copy(AData.begin(), AData.end(), b.begin() + 4);
  return b;
}

TBytes Frame(uint16_t w, uint16_t h, uint8_t AMarker = 0xC0) {
  return Segment(AMarker, {8, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 1, 1, 0x11, 0});
}

TBytes Join(std::initializer_list<TBytes> AParts) {
  TBytes b;
  for (const TBytes& p : AParts)
    b.insert(b.end(), p.begin(), p.end());
  return b;
}

const TBytes Soi = {0xFF, 0xD8};
const TBytes App0 = Segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
const TBytes Tables = Segment(0xC4, TBytes(20, 0));
const TBytes Scan = Join({Segment(0xDA, {1, 1, 0, 0, 63, 0}), {0x12, 0x34, 0xFF, 0xD9}});

} // namespace

// The size comes from the frame header, whichever coding it names, after
// any segments and fill bytes before it.
TEST(JpegCheck, ASoundHeaderGivesTheFramesSize) {
  const std::optional<TJpegFacts> size = CheckJpeg(Join({Soi, App0, Tables, Frame(1024, 371), Scan}));
  ASSERT_TRUE(size);
  EXPECT_EQ(size->Width, 1024);
  EXPECT_EQ(size->Height, 371);
  EXPECT_FALSE(size->ColourProfile);

  for (uint8_t marker : {0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF}) {
    const std::optional<TJpegFacts> s = CheckJpeg(Join({Soi, Frame(3, 2, marker), Scan}));
    ASSERT_TRUE(s) << int(marker);
    EXPECT_EQ(s->Width, 3);
  }
  EXPECT_TRUE(CheckJpeg(Join({Soi, {0xFF, 0xFF}, App0, Frame(3, 2), Scan})));
}

// A colour profile in an application segment before the frame is told; other
// application data in the same kind of segment is not.
TEST(JpegCheck, TellsAnEmbeddedColourProfile) {
  const TBytes icc = Segment(0xE2, {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 1, 0, 0});
  const TBytes other = Segment(0xE2, {'F', 'P', 'X', 'R', 0, 0});
  EXPECT_TRUE(CheckJpeg(Join({Soi, App0, icc, Frame(3, 2), Scan}))->ColourProfile);
  EXPECT_FALSE(CheckJpeg(Join({Soi, App0, other, Frame(3, 2), Scan}))->ColourProfile);
}

TEST(JpegCheck, AnythingWithoutASoundFrameHeaderFails) {
  const TBytes sound = Join({Soi, App0, Frame(3, 2), Scan});
  const TBytes cases[] = {
      {},
      {0xFF, 0xD8},
      Join({{0x89, 'P', 'N', 'G'}, App0, Frame(3, 2)}),                   // no start of image
      Join({Soi, App0, Scan, Frame(3, 2)}),                               // scan before the frame
      Join({Soi, App0}),                                                  // no frame at all
      Join({Soi, Frame(3, 2, 0xC4)}),                                     // tables, not a frame
      Join({Soi, Frame(0, 2), Scan}),                                     // no width
      Join({Soi, Frame(3, 0), Scan}),                                     // height to come later
      Join({Soi, Frame(8192, 8192), Scan}),                               // too large
      Join({Soi, {0xFF, 0xE0, 0x10, 0x00}, Frame(3, 2)}),                 // a segment past the end
      Join({Soi, {0xFF, 0xE0, 0x00, 0x01}, Frame(3, 2)}),                 // a length below its own size
      Join({Soi, {0x00}, Frame(3, 2)}),                                   // no marker where one must be
      Join({Soi, Segment(0xC0, {8, 0, 2, 0, 3}), Scan}),                  // a frame header cut short
      TBytes(sound.begin(), sound.begin() + Soi.size() + App0.size() + 6) // cut in the frame
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_FALSE(CheckJpeg(cases[i])) << "case " << i;
}

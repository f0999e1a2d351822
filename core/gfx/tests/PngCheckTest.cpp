/*
 * Runs CheckPng over pictures built chunk by chunk with PngBytes.h. A sound RGBA picture, and a
 * palette picture with ancillary chunks and split pixel data, pass; a long list of named single
 * changes to the sound picture must all fail.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "core/gfx/PngCheck.h"
#include "core/gfx/tests/PngBytes.h"

using namespace qelvane;
using namespace qelvane::test;

TEST(PngCheck, ASoundPictureGivesItsHeadersSize) {
  auto size = CheckPng(Png(Sound()));
  ASSERT_TRUE(size);
  EXPECT_EQ(size->Width, 3);
  EXPECT_EQ(size->Height, 2);

  // Ancillary chunks, a palette picture and pixel data split over several
  // IDAT chunks pass too.
  TBytes z = Pixels(2, 2);
  // The zlib stream split after its third byte must be read across consecutive IDAT chunks;
  // Pixels(2, 2) holds two rows of two palette indices 0, which the 6-byte palette of two entries
  // covers.
  const TBytes z1(z.begin(), z.begin() + 3), z2(z.begin() + 3, z.end());
  EXPECT_TRUE(CheckPng(Png({{"IHDR", Header(2, 2, 8, 3)},
                            {"tEXt", {'a', 0, 'b'}},
                            {"PLTE", TBytes(6, 7)},
                            {"tRNS", {0}},
                            {"IDAT", z1},
                            {"IDAT", z2},
                            {"IEND", {}}})));
}

TEST(PngCheck, AnythingThatDoesNotCheckOutFails) {
  const TBytes sound = Png(Sound());
  // Copies the sound chunks, applies one change and rebuilds, so each CRC is recomputed unless
  // BadCrc is set.
  auto with = [](auto AChange) {
    std::vector<TChunk> c = Sound();
    AChange(c);
    return Png(c);
  };
  // Cutting 12 bytes removes the whole empty IEND: length, type and CRC.
  auto cut = [&](size_t n) { return TBytes(sound.begin(), sound.end() - n); };
  TBytes trailing = sound, longChunk = sound, flipped = sound;
  trailing.push_back(0);
  // The top byte of IHDR's length of 13 turns it into 0xFF00000D, far past the end.
  longChunk[8] = 0xFF;             // the header's length
  // 8 signature bytes, 25 of IHDR and IDAT's 8 of length and type reach the zlib stream; its
  // second byte changes while the stored CRC stays.
  flipped[8 + 25 + 8 + 1] ^= 0x40; // the second byte of the pixel data
  const struct {
    const char* Name;
    TBytes Bytes;
  } cases[] = {
      {"no bytes", {}},
      {"signature only", TBytes(sound.begin(), sound.begin() + 8)},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"damaged signature",
       [&] {
         TBytes b = sound;
         b[1] = 'Q';
         return b;
       }()},
      {"IEND cut off", cut(12)},
      {"last byte cut off", cut(1)},
      {"bytes after IEND", trailing},
      {"chunk longer than the bytes", longChunk},
      {"bad CRC of the pixel data", with([](auto& c) { c[1].BadCrc = true; })},
      {"bad CRC of the header", with([](auto& c) { c[0].BadCrc = true; })},
      {"bad CRC of an ancillary chunk", with([](auto& c) {
         // The third field marks the CRC wrong; this fails even though the ancillary chunk itself
         // could be skipped.
         c.insert(c.begin() + 1, {"tEXt", {'a', 0}, true});
       })},
      {"damaged pixel data", flipped},
      {"bad zlib header", with([](auto& c) { c[1].Data[0] ^= 0x01; })},
      {"no header", with([](auto& c) { c.erase(c.begin()); })},
      {"header not first", with([](auto& c) { std::swap(c[0], c[1]); })},
      {"short header", with([](auto& c) { c[0].Data.pop_back(); })},
      {"zero width", with([](auto& c) { c[0].Data = Header(0, 2); })},
      {"zero height", with([](auto& c) { c[0].Data = Header(3, 0); })},
      {"too many pixels", with([](auto& c) { c[0].Data = Header(4097, 4096); })},
      {"width over 2^31", with([](auto& c) { c[0].Data = Header(0x80000000u, 1); })},
      {"RGB of 4 bits", with([](auto& c) { c[0].Data = Header(3, 2, 4, 2); })},
      {"colour type 5", with([](auto& c) { c[0].Data = Header(3, 2, 8, 5); })},
      {"interlace 2", with([](auto& c) { c[0].Data = Header(3, 2, 8, 6, 2); })},
      {"compression 1", with([](auto& c) { c[0].Data[10] = 1; })},
      {"second header", with([](auto& c) {
         c.insert(c.begin() + 1, {"IHDR", Header(3, 2)});
       })},
      {"no pixel data", with([](auto& c) { c.erase(c.begin() + 1); })},
      {"pixel data split by another chunk", with([](auto& c) {
         // A second IDAT after a tEXt breaks the run of consecutive IDAT chunks.
         c.insert(c.begin() + 2, {{"tEXt", {'a', 0}}, {"IDAT", Pixels(12, 2)}});
       })},
      {"palette picture without a palette", with([](auto& c) { c[0].Data = Header(3, 2, 8, 3); })},
      {"palette in a grey picture", with([](auto& c) {
         c[0].Data = Header(3, 2, 8, 0);
         // A palette is refused in a grey picture, colour type 0.
         c.insert(c.begin() + 1, {"PLTE", TBytes(6, 0)});
       })},
      {"palette after the pixel data", with([](auto& c) {
         c.insert(c.begin() + 2, {"PLTE", TBytes(6, 0)});
       })},
      {"palette of 2 bytes", with([](auto& c) {
         // 2 bytes are not a whole number of 3-byte entries.
         c.insert(c.begin() + 1, {"PLTE", TBytes(2, 0)});
       })},
      {"unknown critical chunk", with([](auto& c) {
         // An uppercase first letter marks a chunk critical, and an unknown critical chunk cannot
         // be skipped.
         c.insert(c.begin() + 1, {"QUUX", {}});
       })},
      {"chunk type not letters", with([](auto& c) {
         // Every chunk type byte must be a letter.
         c.insert(c.begin() + 1, {"t3Xt", {}});
       })},
      {"IEND not empty", with([](auto& c) { c[2].Data = {0}; })},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(CheckPng(c.Bytes)) << c.Name;
}

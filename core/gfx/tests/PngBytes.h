#pragma once
// PNG bytes made chunk by chunk for the tests of the PNG check and decode.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qelvane::test {

using TBytes = std::vector<uint8_t>;

struct TChunk {
  std::string Type;
  TBytes Data;
  bool BadCrc = false;
};

inline void Put32(TBytes& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    b.push_back(uint8_t(v >> shift));
}

inline TBytes Header(uint32_t w, uint32_t h, uint8_t depth = 8, uint8_t colourType = 6, uint8_t interlace = 0) {
  TBytes d;
  Put32(d, w);
  Put32(d, h);
  d.insert(d.end(), {depth, colourType, 0, 0, interlace});
  return d;
}

// zlib stream of AHeight rows of filter byte 0 and ARowBytes zero bytes.
inline TBytes Pixels(size_t ARowBytes, size_t AHeight) {
  TBytes raw((ARowBytes + 1) * AHeight, 0);
  uLongf n = compressBound(uLong(raw.size()));
  TBytes z(n);
  compress(z.data(), &n, raw.data(), uLong(raw.size()));
  z.resize(n);
  return z;
}

inline TBytes Png(const std::vector<TChunk>& AChunks) {
  TBytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const TChunk& c : AChunks) {
    Put32(b, uint32_t(c.Data.size()));
    const size_t typeAt = b.size();
    b.insert(b.end(), c.Type.begin(), c.Type.end());
    b.insert(b.end(), c.Data.begin(), c.Data.end());
    uint32_t crc = uint32_t(crc32(0, b.data() + typeAt, uInt(4 + c.Data.size())));
    Put32(b, c.BadCrc ? crc ^ 1 : crc);
  }
  return b;
}

// A sound 3 x 2 RGBA picture, as chunks to vary.
inline std::vector<TChunk> Sound() {
  return {{"IHDR", Header(3, 2)}, {"IDAT", Pixels(12, 2)}, {"IEND", {}}};
}

// zlib stream of the given bytes (the filtered rows of a picture).
inline TBytes Deflate(const TBytes& ARaw) {
  uLongf n = compressBound(uLong(ARaw.size()));
  TBytes z(n);
  compress(z.data(), &n, ARaw.data(), uLong(ARaw.size()));
  z.resize(n);
  return z;
}

} // namespace qelvane::test

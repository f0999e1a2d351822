#include "core/gfx/PngDecode.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/gfx/PngCheck.h"

namespace qelvane {

namespace {

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes one row's filter in place; APrior is the row above, unfiltered (or
// zeros for the first row); ABpp bytes a pixel.
bool Unfilter(uint8_t AType, uint8_t* ARow, const uint8_t* APrior, size_t ALength, size_t ABpp) {
  switch (AType) {
  case 0:
    return true;
  case 1:
    for (size_t i = ABpp; i < ALength; ++i)
      ARow[i] = uint8_t(ARow[i] + ARow[i - ABpp]);
    return true;
  case 2:
    for (size_t i = 0; i < ALength; ++i)
      ARow[i] = uint8_t(ARow[i] + APrior[i]);
    return true;
  case 3:
    for (size_t i = 0; i < ALength; ++i)
      ARow[i] = uint8_t(ARow[i] + ((i >= ABpp ? ARow[i - ABpp] : 0) + APrior[i]) / 2);
    return true;
  case 4:
    for (size_t i = 0; i < ALength; ++i)
      ARow[i] = uint8_t(ARow[i] + Paeth(i >= ABpp ? ARow[i - ABpp] : 0, APrior[i], i >= ABpp ? APrior[i - ABpp] : 0));
    return true;
  default:
    return false;
  }
}

} // namespace

std::optional<TDecodedImage> DecodePlainPng(std::span<const uint8_t> ABytes) {
  // The structure (signature, header, chunk order, CRCs) is the check's.
  const std::optional<TPngSize> size = CheckPng(ABytes);
  if (!size) return {};
  const uint8_t depth = ABytes[8 + 8 + 8], colourType = ABytes[8 + 8 + 9], interlace = ABytes[8 + 8 + 12];
  if (depth != 8 || (colourType != 2 && colourType != 6) || interlace != 0) return {};
  const size_t bpp = colourType == 6 ? 4 : 3;
  const size_t w = size_t(size->Width), h = size_t(size->Height), stride = 1 + w * bpp;

  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  std::vector<uint8_t> raw(stride * h);
  z.next_out = raw.data();
  z.avail_out = static_cast<uInt>(raw.size());
  int status = Z_OK;
  for (size_t pos = 8; pos < ABytes.size();) {
    const uint32_t length = BigEndian32(ABytes.data() + pos);
    const uint8_t* type = ABytes.data() + pos + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      if (status == Z_STREAM_END) break; // data after the stream's end
      z.next_in = const_cast<uint8_t*>(ABytes.data() + pos + 8);
      z.avail_in = length;
      while (z.avail_in > 0 && status == Z_OK)
        status = inflate(&z, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END) break;
    } else if (std::memcmp(type, "IHDR", 4) != 0 && std::memcmp(type, "IEND", 4) != 0) {
      status = Z_DATA_ERROR; // a chunk this decoder does not apply
      break;
    }
    pos += 12 + size_t(length);
  }
  const bool whole = status == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) return {};

  TDecodedImage out;
  out.Width = size->Width;
  out.Height = size->Height;
  out.Pixels.resize(w * h);
  std::vector<uint8_t> zeros(stride - 1, 0);
  for (size_t y = 0; y < h; ++y) {
    uint8_t* row = raw.data() + y * stride;
    const uint8_t* prior = y > 0 ? raw.data() + (y - 1) * stride + 1 : zeros.data();
    if (!Unfilter(row[0], row + 1, prior, stride - 1, bpp)) return {};
    const uint8_t* in = row + 1;
    uint32_t* px = out.Pixels.data() + y * w;
    for (size_t x = 0; x < w; ++x, in += bpp) {
      const uint32_t a = bpp == 4 ? in[3] : 0xFFu;
      px[x] = a == 0 ? 0u : a << 24 | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    }
  }
  return out;
}

} // namespace qelvane

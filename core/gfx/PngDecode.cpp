#include "core/gfx/PngDecode.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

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

bool DecodePlainPngInto(std::span<const uint8_t> ABytes, const std::function<TPixelView(int32_t, int32_t)>& ATarget) {
  // The structure (signature, header, chunk order, CRCs) is the check's.
  const std::optional<TPngSize> size = CheckPng(ABytes);
  if (!size) return false;
  const uint8_t depth = ABytes[8 + 8 + 8], colourType = ABytes[8 + 8 + 9], interlace = ABytes[8 + 8 + 12];
  if (depth != 8 || (colourType != 2 && colourType != 6) || interlace != 0) return false;
  const size_t bpp = colourType == 6 ? 4 : 3;
  const size_t w = size_t(size->Width), h = size_t(size->Height), stride = 1 + w * bpp;
  const TPixelView target = ATarget(size->Width, size->Height);

  // Rows are inflated one at a time into two row buffers (this one and the
  // one above, which the filters read) and written out as each completes:
  // no buffer of the whole picture's bytes besides the target, since fresh
  // memory costs about as much as the inflate on these machines.
  std::vector<uint8_t> rows(2 * stride, 0);
  uint8_t* row = rows.data();
  uint8_t* prior = rows.data() + stride; // zeros above the first row
  size_t done = 0;
  const auto finishRow = [&] {
    if (!Unfilter(row[0], row + 1, prior + 1, stride - 1, bpp)) return false;
    const uint8_t* in = row + 1;
    uint32_t* px = target.Row(int32_t(done));
    for (size_t x = 0; x < w; ++x, in += bpp) {
      const uint32_t a = bpp == 4 ? in[3] : 0xFFu;
      px[x] = a == 0 ? 0u : a << 24 | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    }
    std::swap(row, prior);
    ++done;
    return true;
  };

  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_out = row;
  z.avail_out = static_cast<uInt>(stride);
  int status = Z_OK;
  bool filtersKnown = true;
  for (size_t pos = 8; pos < ABytes.size() && filtersKnown;) {
    const uint32_t length = BigEndian32(ABytes.data() + pos);
    const uint8_t* type = ABytes.data() + pos + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      if (status == Z_STREAM_END) break; // data after the stream's end
      z.next_in = const_cast<uint8_t*>(ABytes.data() + pos + 8);
      z.avail_in = length;
      while (z.avail_in > 0 && status == Z_OK) {
        status = inflate(&z, Z_NO_FLUSH);
        // A whole row: written out, and the next one inflated into the
        // buffer of the row above it. After the last row nothing more may
        // come out (the output stays full).
        if (z.avail_out == 0 && done < h) {
          if (!finishRow()) {
            filtersKnown = false;
            break;
          }
          if (done < h) {
            z.next_out = row;
            z.avail_out = static_cast<uInt>(stride);
          }
        }
      }
      if (status != Z_OK && status != Z_STREAM_END) break;
    } else if (std::memcmp(type, "IHDR", 4) != 0 && std::memcmp(type, "IEND", 4) != 0) {
      status = Z_DATA_ERROR; // a chunk this decoder does not apply
      break;
    }
    pos += 12 + size_t(length);
  }
  const bool whole = filtersKnown && status == Z_STREAM_END && done == h && z.avail_out == 0 && z.avail_in == 0;
  inflateEnd(&z);
  return whole;
}

std::optional<TDecodedImage> DecodeToImage(std::span<const uint8_t> ABytes, TDecodeInto ADecode) {
  TDecodedImage out;
  const bool decoded = ADecode(ABytes, [&](int32_t AWidth, int32_t AHeight) {
    out.Width = AWidth;
    out.Height = AHeight;
    out.Pixels.resize(size_t(AWidth) * size_t(AHeight));
    return TPixelView{reinterpret_cast<uint8_t*>(out.Pixels.data()), AWidth, AHeight, AWidth * 4};
  });
  if (!decoded) return {};
  return out;
}

std::optional<TDecodedImage> DecodePlainPng(std::span<const uint8_t> ABytes) {
  return DecodeToImage(ABytes, &DecodePlainPngInto);
}

} // namespace qelvane

#include "core/gfx/JpegDecode.h"

#include <algorithm>
#include <cstring>

#include "core/gfx/PngCheck.h"

namespace qelvane {

namespace {

uint32_t BigEndian16(const uint8_t* p) {
  return (uint32_t(p[0]) << 8) | uint32_t(p[1]);
}

// Natural (row by row) position in a block of each coefficient in the order
// the data codes them (zigzag).
constexpr uint8_t NaturalOrder[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                      12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                      35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                      58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// ---- Huffman tables ----

// Codes of up to this many bits are found by one look-up of the next bits.
constexpr int FastBits = 9;

struct THuffman {
  // For each value of the next FastBits bits: the length of the code they
  // start with << 8 | its symbol; 0 when that code is longer.
  uint16_t Fast[1 << FastBits];
  // The largest code of each length (-1: none), and what to add to a code
  // of that length to get its symbol's index.
  int32_t MaxCode[17];
  int32_t Offset[17];
  uint8_t Symbols[256];
};

// The table from a table segment's 16 counts (codes of 1 to 16 bits) and
// ATotal symbols. False when the counts need more codes than their lengths
// have, counting a code of all one bits as one too many (the system decoder
// refuses such tables too).
bool BuildHuffman(const uint8_t* ACounts, const uint8_t* ASymbols, size_t ATotal, THuffman& AOut) {
  std::memset(&AOut, 0, sizeof AOut);
  std::copy(ASymbols, ASymbols + ATotal, AOut.Symbols);
  uint32_t code = 0;
  int32_t index = 0;
  for (int len = 1; len <= 16; ++len) {
    const uint32_t count = ACounts[len - 1];
    if (code + count >= (1u << len)) return false;
    AOut.Offset[len] = index - int32_t(code);
    AOut.MaxCode[len] = count > 0 ? int32_t(code + count - 1) : -1;
    for (uint32_t i = 0; i < count; ++i, ++code, ++index)
      if (len <= FastBits) {
        const uint32_t first = code << (FastBits - len), n = 1u << (FastBits - len);
        const uint16_t entry = uint16_t(len << 8 | AOut.Symbols[index]);
        std::fill(AOut.Fast + first, AOut.Fast + first + n, entry);
      }
    code <<= 1;
  }
  return true;
}

// ---- Reading the coded data ----

// The bits of one stretch of coded data, up to the next marker: a stuffed
// zero after an FF byte is dropped. At the marker (or the end of the bytes)
// zero bits follow, counted, so that looking ahead never needs a check and
// using one of them shows as an overrun.
class TBitReader {
public:
  TBitReader(const uint8_t* AData, const uint8_t* AEnd) : P(AData), End(AEnd) {}

  // At least 57 bits in the buffer.
  void Fill() {
    while (Count <= 56) {
      uint64_t byte = 0;
      if (P < End && *P != 0xFF)
        byte = *P++;
      else if (End - P >= 2 && P[1] == 0) {
        byte = 0xFF;
        P += 2;
      } else
        Padding += 8;
      Buffer |= byte << (56 - Count);
      Count += 8;
    }
  }

  // The next ABits (1 to 16) bits.
  uint32_t Take(int ABits) {
    const uint32_t v = uint32_t(Buffer >> (64 - ABits));
    Buffer <<= ABits;
    Count -= ABits;
    return v;
  }

  // The next symbol by ATable, or -1 for a code not in it. Needs 16 bits in
  // the buffer.
  int Symbol(const THuffman& ATable) {
    if (const uint16_t entry = ATable.Fast[Buffer >> (64 - FastBits)]) {
      Take(entry >> 8);
      return entry & 0xFF;
    }
    for (int len = FastBits + 1; len <= 16; ++len) {
      const int32_t code = int32_t(Buffer >> (64 - len));
      if (code <= ATable.MaxCode[len]) {
        Take(len);
        return ATable.Symbols[code + ATable.Offset[len]];
      }
    }
    return -1;
  }

  // More bits used than the data had.
  bool Overrun() const { return Padding > Count; }

  // Ends this stretch at the marker AMarker: every bit of the data used but
  // the few padding the last byte, then the marker (after any fill bytes).
  // The reader goes on after it.
  bool EndAt(uint8_t AMarker) {
    Fill();
    if (Padding > Count || Count - Padding >= 8 || End - P < 2 || *P != 0xFF) return false;
    while (P < End && *P == 0xFF)
      ++P;
    if (P == End || *P != AMarker) return false;
    ++P;
    Buffer = 0;
    Count = Padding = 0;
    return true;
  }

private:
  const uint8_t* P;
  const uint8_t* End;
  uint64_t Buffer = 0; // the next bits from the top
  int Count = 0;       // bits in the buffer
  int Padding = 0;     // zero bits added at the marker, all at the buffer's end
};

// A size category's bits as the signed value they code.
int32_t Extend(uint32_t AValue, int ASize) {
  return AValue < (1u << (ASize - 1)) ? int32_t(AValue) - int32_t((1u << ASize) - 1) : int32_t(AValue);
}

// Dequantised coefficients and the inverse transform's first pass results
// stay within 16 bits (no 8-bit picture comes near): so the transform's sums
// fit 32 bits, and the system decoder's builds (plain and vector) agree.
bool Fits16(int32_t v) {
  return uint32_t(v + 32768) <= 65535u;
}

// A block's dequantised coefficients in natural order, and which of its
// columns hold any (bit c of Columns) and any below the first row (bit c
// of LowerColumns), so that the inverse transform skips what is zero.
struct TBlock {
  int16_t Coefficients[64];
  uint32_t Columns, LowerColumns;
};

// One block's coefficients into ABlock. False for a code not in the tables,
// a coefficient past the block's end, or a value out of the range of 8-bit
// samples.
bool DecodeBlock(TBitReader& ABits, const THuffman& ADc, const THuffman& AAc, const uint16_t* AQuant,
                 int32_t& APrediction, TBlock& ABlock) {
  std::fill(ABlock.Coefficients, ABlock.Coefficients + 64, int16_t(0));
  ABlock.Columns = 1;
  ABlock.LowerColumns = 0;
  ABits.Fill();
  const int dcSize = ABits.Symbol(ADc);
  if (dcSize < 0 || dcSize > 11) return false;
  if (dcSize > 0) APrediction += Extend(ABits.Take(dcSize), dcSize);
  if (APrediction < -2048 || APrediction > 2047) return false;
  const int32_t dc = APrediction * AQuant[0];
  if (!Fits16(dc)) return false;
  ABlock.Coefficients[0] = int16_t(dc);
  for (int k = 1; k < 64;) {
    ABits.Fill();
    const int rs = ABits.Symbol(AAc);
    if (rs < 0) return false;
    const int run = rs >> 4, size = rs & 15;
    if (size == 0) {
      if (run != 15) break; // end of block
      k += 16;              // sixteen zeros
      continue;
    }
    k += run;
    if (k > 63 || size > 10) return false;
    const int32_t v = Extend(ABits.Take(size), size) * AQuant[k];
    if (!Fits16(v)) return false;
    const int n = NaturalOrder[k];
    ABlock.Coefficients[n] = int16_t(v);
    ABlock.Columns |= 1u << (n & 7);
    if (n >= 8) ABlock.LowerColumns |= 1u << (n & 7);
    ++k;
  }
  return true;
}

// ---- Inverse DCT ----

// The accurate integer inverse DCT: each 1-D pass with 13-bit fixed-point
// constants; the first pass keeps 2 bits more than it needs, the second
// drops them with the transform's factor of 8.
constexpr int ConstBits = 13, Pass1Bits = 2;
constexpr int32_t Fix0_298631336 = 2446, Fix0_390180644 = 3196, Fix0_541196100 = 4433, Fix0_765366865 = 6270,
                  Fix0_899976223 = 7373, Fix1_175875602 = 9633, Fix1_501321110 = 12299, Fix1_847759065 = 15137,
                  Fix1_961570560 = 16069, Fix2_053119869 = 16819, Fix2_562915447 = 20995, Fix3_072711026 = 25172;

int32_t Descale(int32_t x, int n) {
  return (x + (1 << (n - 1))) >> n;
}

// One 1-D pass over eight values AIn[0], AIn[AStep], ...: the eight results,
// still scaled up by 2^ConstBits.
template <typename T> void InversePass(const T* AIn, int AStep, int32_t* AOut) {
  // Even part.
  int32_t z2 = AIn[2 * AStep], z3 = AIn[6 * AStep];
  int32_t z1 = (z2 + z3) * Fix0_541196100;
  int32_t tmp2 = z1 + z3 * -Fix1_847759065;
  int32_t tmp3 = z1 + z2 * Fix0_765366865;
  z2 = AIn[0];
  z3 = AIn[4 * AStep];
  int32_t tmp0 = (z2 + z3) * (1 << ConstBits);
  int32_t tmp1 = (z2 - z3) * (1 << ConstBits);
  const int32_t tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3, tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;

  // Odd part.
  tmp0 = AIn[7 * AStep];
  tmp1 = AIn[5 * AStep];
  tmp2 = AIn[3 * AStep];
  tmp3 = AIn[AStep];
  z1 = tmp0 + tmp3;
  z2 = tmp1 + tmp2;
  z3 = tmp0 + tmp2;
  int32_t z4 = tmp1 + tmp3;
  const int32_t z5 = (z3 + z4) * Fix1_175875602;
  tmp0 *= Fix0_298631336;
  tmp1 *= Fix2_053119869;
  tmp2 *= Fix3_072711026;
  tmp3 *= Fix1_501321110;
  z1 *= -Fix0_899976223;
  z2 *= -Fix2_562915447;
  z3 = z3 * -Fix1_961570560 + z5;
  z4 = z4 * -Fix0_390180644 + z5;
  tmp0 += z1 + z3;
  tmp1 += z2 + z4;
  tmp2 += z2 + z3;
  tmp3 += z1 + z4;

  AOut[0] = tmp10 + tmp3;
  AOut[7] = tmp10 - tmp3;
  AOut[1] = tmp11 + tmp2;
  AOut[6] = tmp11 - tmp2;
  AOut[2] = tmp12 + tmp1;
  AOut[5] = tmp12 - tmp1;
  AOut[3] = tmp13 + tmp0;
  AOut[4] = tmp13 - tmp0;
}

// A sample from the second pass's result: level shifted back, limited to
// 0..255. AFits turns false when the result lies beyond -512..511, where the
// system decoder's builds part (its table wraps there, its vector code
// saturates).
uint8_t Sample(int32_t v, bool& AFits) {
  AFits &= uint32_t(v + 512) <= 1023u;
  return uint8_t(std::clamp(v + 128, 0, 255));
}

// The block's 64 samples from its coefficients. A column or row with nothing
// but its first value is filled with it, as the full pass would give. False
// when a value strays so far that the system decoder's builds part (see
// Fits16 and Sample).
bool InverseDct(const TBlock& ABlock, uint8_t* AOut) {
  constexpr int Shift = ConstBits + Pass1Bits + 3;
  bool fits = true;
  if (ABlock.Columns == 1 && ABlock.LowerColumns == 0) { // the first coefficient alone
    const int32_t v = ABlock.Coefficients[0] * (1 << Pass1Bits);
    fits = Fits16(v);
    std::fill(AOut, AOut + 64, Sample(Descale(v, Pass1Bits + 3), fits));
    return fits;
  }
  int32_t work[64], sums[8];
  for (int c = 0; c < 8; ++c) {
    const int16_t* in = ABlock.Coefficients + c;
    if (!(ABlock.LowerColumns >> c & 1)) {
      const int32_t v = in[0] * (1 << Pass1Bits);
      fits &= Fits16(v);
      for (int r = 0; r < 8; ++r)
        work[8 * r + c] = v;
      continue;
    }
    InversePass(in, 8, sums);
    for (int r = 0; r < 8; ++r) {
      work[8 * r + c] = Descale(sums[r], ConstBits - Pass1Bits);
      fits &= Fits16(work[8 * r + c]);
    }
  }
  if (!fits) return false;

  for (int r = 0; r < 8; ++r) {
    const int32_t* in = work + 8 * r;
    uint8_t* out = AOut + 8 * r;
    if (ABlock.Columns == 1) {
      std::fill(out, out + 8, Sample(Descale(in[0], Pass1Bits + 3), fits));
      continue;
    }
    InversePass(in, 1, sums);
    for (int i = 0; i < 8; ++i)
      out[i] = Sample(Descale(sums[i], Shift), fits);
  }
  return fits;
}

// ---- Colour ----

// YCbCr to RGB in 16-bit fixed point:
// R = Y + 1.402 Cr', G = Y - 0.34414 Cb' - 0.71414 Cr', B = Y + 1.772 Cb'
// (Cb' = Cb - 128, Cr' = Cr - 128), each sum of products rounded, then
// limited to 0..255.
constexpr int32_t Fix16(double x) {
  return int32_t(x * 65536 + 0.5);
}

uint32_t Limit(int32_t v) {
  return uint32_t(std::clamp(v, 0, 255));
}

// Computed for each pixel rather than looked up in tables of each chroma
// value (the usual way): the same sums, without 4 KB of tables.
void ColourRow(const uint8_t* AY, const uint8_t* ACb, const uint8_t* ACr, size_t ACount, uint32_t* AOut) {
  constexpr int32_t CrToR = Fix16(1.40200), CbToB = Fix16(1.77200), CrToG = Fix16(0.71414), CbToG = Fix16(0.34414);
  constexpr int32_t Half = 1 << 15;
  for (size_t i = 0; i < ACount; ++i) {
    const int32_t y = AY[i], cb = ACb[i] - 128, cr = ACr[i] - 128;
    const uint32_t red = Limit(y + ((CrToR * cr + Half) >> 16)),
                   green = Limit(y + ((-CbToG * cb + Half - CrToG * cr) >> 16)),
                   blue = Limit(y + ((CbToB * cb + Half) >> 16));
    AOut[i] = 0xFF000000u | red << 16 | green << 8 | blue;
  }
}

// ---- Segments ----

struct TComponent {
  uint8_t Id, Quant, Dc = 0, Ac = 0;
};

struct TTables {
  uint16_t Quant[4][64]; // in the coded (zigzag) order
  bool HasQuant[4] = {};
  THuffman Huffman[2][4]; // DC, AC
  bool HasHuffman[2][4] = {};
};

// A quantisation table segment's tables (8- or 16-bit values).
bool ReadQuantTables(const uint8_t* p, const uint8_t* AEnd, TTables& ATables) {
  while (p < AEnd) {
    const unsigned precision = *p >> 4, id = *p & 15;
    const size_t bytes = precision == 0 ? 64 : 128;
    if (precision > 1 || id > 3 || size_t(AEnd - p - 1) < bytes) return false;
    ++p;
    for (int k = 0; k < 64; ++k)
      ATables.Quant[id][k] = uint16_t(precision == 0 ? p[k] : BigEndian16(p + 2 * k));
    ATables.HasQuant[id] = true;
    p += bytes;
  }
  return true;
}

// A Huffman table segment's tables; a DC table's symbols are size
// categories, 0 to 15.
bool ReadHuffmanTables(const uint8_t* p, const uint8_t* AEnd, TTables& ATables) {
  while (p < AEnd) {
    const unsigned tableClass = *p >> 4, id = *p & 15;
    if (tableClass > 1 || id > 3 || AEnd - p < 17) return false;
    size_t total = 0;
    for (int i = 1; i <= 16; ++i)
      total += p[i];
    if (total > 256 || size_t(AEnd - p - 17) < total) return false;
    const uint8_t* symbols = p + 17;
    if (tableClass == 0 && std::any_of(symbols, symbols + total, [](uint8_t s) { return s > 15; })) return false;
    if (!BuildHuffman(p + 1, symbols, total, ATables.Huffman[tableClass][id])) return false;
    ATables.HasHuffman[tableClass][id] = true;
    p = symbols + total;
  }
  return true;
}

bool StartsWith(const uint8_t* p, const uint8_t* AEnd, const char* ATag, size_t ALength) {
  return size_t(AEnd - p) >= ALength && std::memcmp(p, ATag, ALength) == 0;
}

} // namespace

bool DecodePlainJpegInto(std::span<const uint8_t> ABytes, const std::function<TPixelView(int32_t, int32_t)>& ATarget) {
  const uint8_t* const begin = ABytes.data();
  const uint8_t* const end = begin + ABytes.size();
  if (ABytes.size() < 4 || begin[0] != 0xFF || begin[1] != 0xD8) return {};

  TTables tables;
  TComponent components[3];
  int count = 0; // components in the frame; 0 before it
  int32_t width = 0, height = 0;
  uint32_t restartInterval = 0;
  // Three components are YCbCr to the system decoder unless an Adobe
  // segment's transform says otherwise or, with no such segment, they are
  // named R, G, B: either is refused.
  bool adobeOther = false;

  const uint8_t* p = begin + 2;
  for (;;) {
    if (end - p < 2 || *p != 0xFF) return {};
    while (p < end && *p == 0xFF) // fill bytes
      ++p;
    if (p == end) return {};
    const uint8_t marker = *p++;
    if (end - p < 2) return {};
    const uint32_t length = BigEndian16(p);
    if (length < 2 || length > size_t(end - p)) return {};
    const uint8_t* data = p + 2;
    const uint8_t* const next = p + length;
    p = next;

    if ((marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE) {
      if (marker == 0xE2 && StartsWith(data, next, "ICC_PROFILE", 12)) return {};
      if (marker == 0xEE && StartsWith(data, next, "Adobe", 5))
        adobeOther = adobeOther || next - data < 12 || data[11] != 1;
    } else if (marker == 0xDB) {
      if (!ReadQuantTables(data, next, tables)) return {};
    } else if (marker == 0xC4) {
      if (!ReadHuffmanTables(data, next, tables)) return {};
    } else if (marker == 0xDD) {
      if (length != 4) return {};
      restartInterval = BigEndian16(data);
    } else if (marker == 0xC0 || marker == 0xC1) {
      // Precision, height, width, components (identifier, sampling, table).
      if (count != 0 || length < 8) return {};
      count = data[5];
      if (data[0] != 8 || (count != 1 && count != 3) || length != 8 + 3 * uint32_t(count)) return {};
      height = int32_t(BigEndian16(data + 1));
      width = int32_t(BigEndian16(data + 3));
      if (width == 0 || height == 0 || int64_t(width) * height > PngCheckMaxPixels) return {};
      for (int i = 0; i < count; ++i) {
        const uint8_t* c = data + 6 + 3 * i;
        if (c[1] != 0x11 || c[2] > 3) return {};
        for (int j = 0; j < i; ++j)
          if (components[j].Id == c[0]) return {};
        components[i] = {c[0], c[2]};
      }
    } else if (marker == 0xDA) {
      // Components (identifier, tables), then the spectral range and
      // successive approximation of a sequential scan.
      if (count == 0 || length != 6 + 2 * uint32_t(count) || data[0] != count) return {};
      for (int i = 0; i < count; ++i) {
        const uint8_t* c = data + 1 + 2 * i;
        TComponent& component = components[i];
        component.Dc = c[1] >> 4;
        component.Ac = c[1] & 15;
        if (c[0] != component.Id || component.Dc > 3 || component.Ac > 3 || !tables.HasQuant[component.Quant] ||
            !tables.HasHuffman[0][component.Dc] || !tables.HasHuffman[1][component.Ac])
          return {};
      }
      const uint8_t* range = data + 1 + 2 * count;
      if (range[0] != 0 || range[1] != 63 || range[2] != 0) return {};
      break;
    } else {
      return {}; // another frame type, a second start of image, end of image, ...
    }
  }
  if (count == 3 && (adobeOther || (components[0].Id == 'R' && components[1].Id == 'G' && components[2].Id == 'B')))
    return {};

  const size_t w = size_t(width), h = size_t(height), blocksAcross = (w + 7) / 8, blocksDown = (h + 7) / 8;
  // Every block takes 2 bits at least (its DC and end-of-block codes): data
  // too short for the size is refused before the pixels are made.
  if (size_t(end - p) < blocksAcross * blocksDown * size_t(count) / 4) return {};
  const TPixelView target = ATarget(width, height);
  TBitReader bits(p, end);
  int32_t predictions[3] = {};
  TBlock block;
  uint8_t samples[3][64];
  uint32_t sinceRestart = 0, restarts = 0;
  for (size_t by = 0; by < blocksDown; ++by)
    for (size_t bx = 0; bx < blocksAcross; ++bx) {
      if (restartInterval != 0 && sinceRestart == restartInterval) {
        if (!bits.EndAt(uint8_t(0xD0 + (restarts & 7)))) return {};
        ++restarts;
        sinceRestart = 0;
        std::fill(predictions, predictions + 3, 0);
      }
      ++sinceRestart;
      for (int i = 0; i < count; ++i) {
        const TComponent& c = components[i];
        if (!DecodeBlock(bits, tables.Huffman[0][c.Dc], tables.Huffman[1][c.Ac], tables.Quant[c.Quant], predictions[i],
                         block) ||
            !InverseDct(block, samples[i]))
          return {};
      }
      if (bits.Overrun()) return {};

      const size_t x0 = bx * 8, y0 = by * 8, across = std::min<size_t>(8, w - x0), down = std::min<size_t>(8, h - y0);
      for (size_t r = 0; r < down; ++r) {
        uint32_t* out = target.Row(int32_t(y0 + r)) + x0;
        const uint8_t* y = samples[0] + 8 * r;
        if (count == 1) {
          for (size_t i = 0; i < across; ++i)
            out[i] = 0xFF000000u | uint32_t(y[i]) * 0x010101u;
          continue;
        }
        ColourRow(y, samples[1] + 8 * r, samples[2] + 8 * r, across, out);
      }
    }
  return bits.EndAt(0xD9);
}

std::optional<TDecodedImage> DecodePlainJpeg(std::span<const uint8_t> ABytes) {
  return DecodeToImage(ABytes, &DecodePlainJpegInto);
}

} // namespace qelvane

#include "core/gfx/JpegCheck.h"

#include <algorithm>

namespace qelvane {

namespace {

uint32_t BigEndian16(const uint8_t* p) {
  return (uint32_t(p[0]) << 8) | uint32_t(p[1]);
}

// Start-of-frame markers: C0 to CF but for C4 (Huffman tables), C8
// (reserved) and CC (arithmetic conditioning).
bool IsStartOfFrame(uint8_t AMarker) {
  return AMarker >= 0xC0 && AMarker <= 0xCF && AMarker != 0xC4 && AMarker != 0xC8 && AMarker != 0xCC;
}

} // namespace

std::optional<TJpegFacts> CheckJpeg(std::span<const uint8_t> ABytes) {
  static constexpr uint8_t IccTag[] = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0};
  const size_t n = ABytes.size();
  bool profile = false;
  if (n < 4 || ABytes[0] != 0xFF || ABytes[1] != 0xD8) return {};
  size_t pos = 2;
  while (pos < n) {
    if (ABytes[pos] != 0xFF) return {};
    // Any number of fill bytes may come before a marker.
    while (pos < n && ABytes[pos] == 0xFF)
      ++pos;
    if (pos >= n) return {};
    const uint8_t marker = ABytes[pos++];
    // Markers standing alone: a temporary one and the restart markers.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    // Start of scan, end of image or a second start of image before any
    // frame header; 00 is no marker at all.
    if (marker == 0xDA || marker == 0xD9 || marker == 0xD8 || marker == 0x00) return {};
    if (n - pos < 2) return {};
    const uint32_t length = BigEndian16(ABytes.data() + pos);
    if (length < 2 || length > n - pos) return {};
    if (IsStartOfFrame(marker)) {
      // Precision, height, width, component count.
      if (length < 8) return {};
      const uint8_t* frame = ABytes.data() + pos + 2;
      const int64_t h = BigEndian16(frame + 1), w = BigEndian16(frame + 3);
      if (w == 0 || h == 0 || w * h > PngCheckMaxPixels || frame[5] == 0) return {};
      return TJpegFacts{static_cast<int32_t>(w), static_cast<int32_t>(h), profile};
    }
    if (marker == 0xE2 && length >= 2 + sizeof(IccTag) &&
        std::equal(IccTag, IccTag + sizeof(IccTag), ABytes.begin() + pos + 2))
      profile = true;
    pos += length;
  }
  return {};
}

} // namespace qelvane

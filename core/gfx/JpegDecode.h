#pragma once
// The plainest JPEGs decoded here, not through the system's decoder:
// sequential Huffman coding of 8-bit samples in one scan, either grey or
// YCbCr colour with every component at full resolution (no subsampling). The
// skin's background picture is of this kind; under Wine the system's JPEG
// decoder costs some 15 ms on first use (loading its library and codec) where
// this takes 2 to 3 ms. The pixels are those the system decoder gives with
// its default settings: the same accurate integer inverse DCT and the same
// fixed-point YCbCr to RGB conversion, bit for bit.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "core/gfx/PngDecode.h"

namespace qelvane {

// The pixels (opaque) when the bytes are such a JPEG and decode whole: the
// start-of-image marker; application, comment, table and restart-interval
// segments; one baseline or extended sequential frame of 8-bit samples,
// 1 to PngCheckMaxPixels pixels, with one component or three sampled 1x1 and
// coded as YCbCr (no colour profile, no Adobe segment but one saying YCbCr,
// no components named R, G, B); one scan of all its components whose coded
// data holds every block with nothing left over, and its restart markers in
// order; the end-of-image marker. Nothing for anything else (corrupt data
// included), which the caller decodes the usual way.
std::optional<TDecodedImage> DecodePlainJpeg(std::span<const uint8_t> ABytes);

// The same decode written straight into the caller's pixels: once the bytes
// have passed every check but the coded data, ATarget(width, height) gives
// the rows to fill (each at least width pixels). False when the decode fails,
// before or after ATarget was called (the rows may then be partly written).
bool DecodePlainJpegInto(std::span<const uint8_t> ABytes, const std::function<TPixelView(int32_t, int32_t)>& ATarget);

} // namespace qelvane

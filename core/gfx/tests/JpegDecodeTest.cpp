/*
 * Compares the plain JPEG decoder with libjpeg as reference. Pictures encoded here with chosen
 * settings, and the skin's background, must decode to the same pixels. Settings the decoder does
 * not take, and cut files, must give nothing. Garbled scan data must give nothing or the
 * reference's pixels. Without QELVANE_REFERENCE_JPEG only a skipping test is built.
 */
#include <gtest/gtest.h>

#include "core/gfx/JpegDecode.h"

#ifndef QELVANE_REFERENCE_JPEG

TEST(JpegDecode, ComparedWithTheReferenceLibrary) {
  GTEST_SKIP() << "built without libjpeg (Debian package libjpeg62-turbo-dev): nothing to compare the decoder with";
}

#else

#include <csetjmp>
#include <cstdio> // before jpeglib.h, which uses FILE
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace qelvane;

namespace {

using TBytes = std::vector<uint8_t>;

// The manager comes first, so the err pointer the library holds, which points at Manager, can be
// cast back to the whole struct to reach Jump.
struct TErrors {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

// Replaces the standard error_exit, which ends the process; jumping back to the setjmp in
// ReadOrJump turns any library error into a false result.
[[noreturn]] void JumpOnError(j_common_ptr AInfo) {
  std::longjmp(reinterpret_cast<TErrors*>(AInfo->err)->Jump, 1);
}

// Silences messages; warnings are still counted in num_warnings, which Reference checks.
void Quiet(j_common_ptr) {}

// All that outlives a jump sits here rather than in Read, so after longjmp Reference can still
// destroy the decompressor and the vectors free themselves.
struct TReading {
  jpeg_decompress_struct Info{};
  TErrors Errors{};
  TDecodedImage Image;
  std::vector<uint8_t> Row;
};

// The reading itself, with the settings the system decoder uses (accurate
// integer inverse DCT, RGB out). The library's errors jump out of it, so it
// holds nothing that needs destroying.
[[gnu::noinline]] void Read(TReading& AReading, const TBytes& ABytes) {
  jpeg_decompress_struct& info = AReading.Info;
  TDecodedImage& image = AReading.Image;
  jpeg_mem_src(&info, ABytes.data(), static_cast<unsigned long>(ABytes.size()));
  // TRUE demands an image, so tables-only data is an error rather than a quiet return.
  jpeg_read_header(&info, TRUE);
  // Output settings are taken only between reading the header and starting; JCS_RGB makes grey
  // pictures come out as three equal samples.
  info.out_color_space = JCS_RGB;
  info.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&info);
  image.Width = int32_t(info.output_width);
  image.Height = int32_t(info.output_height);
  image.Pixels.resize(size_t(image.Width) * size_t(image.Height));
  AReading.Row.resize(size_t(image.Width) * 3);
  while (info.output_scanline < info.output_height) {
    // output_scanline is read before jpeg_read_scanlines advances it, so out points at the row
    // this call fills.
    uint32_t* out = image.Pixels.data() + size_t(info.output_scanline) * size_t(image.Width);
    const uint8_t* in = AReading.Row.data();
    JSAMPROW rows[] = {AReading.Row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    // Each RGB triple becomes an opaque 0xAARRGGBB pixel, the layout of TDecodedImage.
    for (size_t x = 0; x < size_t(image.Width); ++x, in += 3)
      out[x] = 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
  }
  jpeg_finish_decompress(&info);
}

bool ReadOrJump(TReading& AReading, const TBytes& ABytes) {
  // setjmp gives 0 on the way in and 1 when JumpOnError comes back; Read's locals live in its own
  // frame, which the jump simply abandons.
  if (setjmp(AReading.Errors.Jump)) return false;
  Read(AReading, ABytes);
  return true;
}

// The reference library's pixels; nothing when it fails or warns of corrupt
// data.
std::optional<TDecodedImage> Reference(const TBytes& ABytes) {
  TReading reading;
  reading.Info.err = jpeg_std_error(&reading.Errors.Manager);
  reading.Errors.Manager.error_exit = JumpOnError;
  reading.Errors.Manager.output_message = Quiet;
  jpeg_create_decompress(&reading.Info);
  // A warning, such as one about corrupt data, counts as a failure too, so only clean decodes
  // serve as the reference.
  const bool read = ReadOrJump(reading, ABytes) && reading.Errors.Manager.num_warnings == 0;
  // Runs on both paths, after a jump as well, which needs the decompressor to live outside Read.
  jpeg_destroy_decompress(&reading.Info);
  if (!read) return {};
  return std::move(reading.Image);
}

// Settings for Encode; Width and Height have no defaults, so every case names them.
struct TEncoding {
  int Width, Height;
  int Quality = 92;
  bool Grey = false;
  int LumaH = 1, LumaV = 1; // the luma sampling; chroma is 1x1
  unsigned Restart = 0;     // blocks between restart markers
  bool Optimise = false;    // Huffman tables made for the picture
  bool Progressive = false;
  bool Rgb = false;     // colour stored as RGB (an Adobe segment says so)
  bool Profile = false; // an embedded colour profile
  bool Arithmetic = false;
};

// A gradient with noise and hard black and white squares, so that blocks
// have large coefficients and samples overshoot 0..255 before the limit.
uint8_t Sample(int x, int y, int c) {
  // Cells of 5 by 7 pixels whose cell indices sum to a multiple of 4 hold a checkerboard of 0 and
  // 255.
  if ((x / 5 + y / 7) % 4 == 0) return (x + y) % 2 ? 255 : 0;
  // A hash of x, y and the channel reduced to 0..60, later shifted to -30..30.
  const uint32_t noise = (uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(c) * 83492791u) % 61;
  // At x=0, y=7, c=0 the gradient is 21, so any noise below 9 goes negative and clamps to 0.
  return uint8_t(std::clamp(int(x * 7 + y * 3 + c * 60) % 256 + int(noise) - 30, 0, 255));
}

TBytes Encode(const TEncoding& e) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(e.Width);
  info.image_height = JDIMENSION(e.Height);
  info.input_components = e.Grey ? 1 : 3;
  info.in_color_space = e.Grey ? JCS_GRAYSCALE : JCS_RGB;
  // Defaults read the input colour space, so they come after it, and before the settings below,
  // which they would overwrite.
  jpeg_set_defaults(&info);
  if (e.Rgb) jpeg_set_colorspace(&info, JCS_RGB);
  jpeg_set_quality(&info, e.Quality, TRUE);
  // The defaults give the luma 2x2 sampling; the 1x1 default here stores every component at full
  // size.
  info.comp_info[0].h_samp_factor = e.LumaH;
  info.comp_info[0].v_samp_factor = e.LumaV;
  info.restart_interval = e.Restart;
  info.optimize_coding = e.Optimise;
  info.arith_code = e.Arithmetic;
  if (e.Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  // A profile can only be written after jpeg_start_compress and before the first scanline; its 128
  // zero bytes need only be present.
  if (e.Profile) {
    static const JOCTET profile[128] = {};
    jpeg_write_icc_profile(&info, profile, sizeof profile);
  }
  std::vector<uint8_t> row(size_t(e.Width) * size_t(info.input_components));
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < e.Width; ++x)
      for (int c = 0; c < info.input_components; ++c)
        row[size_t(x * info.input_components + c)] = Sample(x, int(info.next_scanline), c);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // jpeg_mem_dest allocated this buffer with malloc, so it is copied out and released with free.
  TBytes bytes(out, out + size);
  std::free(out);
  return bytes;
}

// Where the coded data starts: after the start-of-scan segment.
size_t ScanData(const TBytes& AJpeg) {
  // The segment length counts its own two bytes: a length of 12 at i = 600 puts the coded data at
  // 614. No start of scan gives 0.
  for (size_t i = 2; i + 3 < AJpeg.size(); ++i)
    if (AJpeg[i] == 0xFF && AJpeg[i + 1] == 0xDA) return i + 2 + (size_t(AJpeg[i + 2]) << 8 | AJpeg[i + 3]);
  return 0;
}

void ExpectSameAsReference(const TBytes& AJpeg, const std::string& AName) {
  const std::optional<TDecodedImage> expected = Reference(AJpeg);
  // The reference must succeed first, so a case it refuses fails here instead of passing as a
  // shared refusal.
  ASSERT_TRUE(expected) << AName;
  const std::optional<TDecodedImage> image = DecodePlainJpeg(AJpeg);
  ASSERT_TRUE(image) << AName;
  EXPECT_EQ(image->Width, expected->Width) << AName;
  EXPECT_EQ(image->Height, expected->Height) << AName;
  // Compared as whole vectors so a mismatch prints one line, not every pixel.
  EXPECT_TRUE(image->Pixels == expected->Pixels) << AName;
}

} // namespace

TEST(JpegDecode, TheSkinsBackgroundGivesTheReferencePixels) {
  std::ifstream file(QELVANE_SOURCE_DIR "/assets/skin/images/background/default.jpg", std::ios::binary);
  const TBytes jpeg{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // A missing file leaves the bytes empty, which this reports.
  ASSERT_FALSE(jpeg.empty());
  ExpectSameAsReference(jpeg, "default.jpg");
}

// Sizes not a multiple of the block, qualities from coarse to lossless-ish
// tables, grey, restart markers (wrapping past RST7) and tables made for the
// picture.
TEST(JpegDecode, EncodedPicturesGiveTheReferencePixels) {
  // 1x1 is smaller than one block; 17x9 and 33x65 leave partial blocks; 40x24 with Restart 1 has
  // 15 MCUs of 8x8 and so 14 markers, wrapping from RST7 back to RST0.
  const TEncoding cases[] = {
      {.Width = 1, .Height = 1},
      {.Width = 17, .Height = 9, .Quality = 50},
      {.Width = 33, .Height = 65, .Quality = 100},
      {.Width = 64, .Height = 48, .Quality = 5},
      {.Width = 33, .Height = 17, .Grey = true},
      {.Width = 40, .Height = 24, .Restart = 1},
      {.Width = 70, .Height = 30, .Grey = true, .Restart = 4},
      {.Width = 33, .Height = 65, .Optimise = true},
  };
  for (const TEncoding& e : cases)
    ExpectSameAsReference(Encode(e), std::to_string(e.Width) + "x" + std::to_string(e.Height) + " q" +
                                         std::to_string(e.Quality) + (e.Grey ? " grey" : "") +
                                         (e.Restart ? " restart" : "") + (e.Optimise ? " optimised" : ""));
}

TEST(JpegDecode, RefusesWhatItDoesNotDecode) {
  const TBytes plain = Encode({.Width = 40, .Height = 24});
  const size_t scan = ScanData(plain);
  // The plain encoding must decode, so each refusal below comes only from the setting or cut that
  // differs.
  ASSERT_TRUE(DecodePlainJpeg(plain));
  const struct {
    const char* Name;
    TBytes Jpeg;
  } cases[] = {
      {"4:2:0", Encode({.Width = 40, .Height = 24, .LumaH = 2, .LumaV = 2})},
      {"4:2:2", Encode({.Width = 40, .Height = 24, .LumaH = 2})},
      {"progressive", Encode({.Width = 40, .Height = 24, .Progressive = true})},
      {"arithmetic", Encode({.Width = 40, .Height = 24, .Arithmetic = true})},
      {"RGB", Encode({.Width = 40, .Height = 24, .Rgb = true})},
      {"colour profile", Encode({.Width = 40, .Height = 24, .Profile = true})},
      {"cut in the header", TBytes(plain.begin(), plain.begin() + 100)},
      {"cut after the scan header", TBytes(plain.begin(), plain.begin() + long(scan))},
      {"cut mid-scan", TBytes(plain.begin(), plain.begin() + long(scan + (plain.size() - scan) / 2))},
      {"no end of image", TBytes(plain.begin(), plain.end() - 2)},
      {"not a JPEG", TBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}},
      {"empty", TBytes{}},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(DecodePlainJpeg(c.Jpeg)) << c.Name;
}

// Garbled coded data (bytes changed here and there, a restart marker out of
// order): whatever the reference library fails or warns about gives nothing;
// what decodes is what it gives.
TEST(JpegDecode, GarbledDataGivesNothingOrTheReferencePixels) {
  const TBytes plain = Encode({.Width = 64, .Height = 48}),
               restarts = Encode({.Width = 40, .Height = 24, .Restart = 2});
  std::vector<TBytes> cases;
  for (const TBytes* jpeg : {&plain, &restarts}) {
    // The length leaves out the final two EOI bytes.
    const size_t scan = ScanData(*jpeg), length = jpeg->size() - 2 - scan;
    for (size_t at = 0; at < 16; ++at) {
      TBytes& garbled = cases.emplace_back(*jpeg);
      // Sixteen spots spread evenly over the coded data; at spot 1 the byte is XORed with 0x6B and
      // the next set to 0xFF, a stray marker prefix, while even spots bump the next byte instead.
      const size_t i = scan + at * length / 16;
      garbled[i] ^= uint8_t(0x5A + 17 * at);
      garbled[i + 1] = uint8_t(at % 2 ? 0xFF : garbled[i + 1] + 1);
    }
  }
  // Restart 2 on 40x24 gives markers RST0 to RST6; turning the first RST1 into RST2 makes them run
  // RST0, RST2, RST2, out of order.
  TBytes& swapped = cases.emplace_back(restarts);
  static constexpr uint8_t Rst1[] = {0xFF, 0xD1};
  const auto rst1 = std::search(swapped.begin(), swapped.end(), std::begin(Rst1), std::end(Rst1));
  ASSERT_NE(rst1, swapped.end());
  rst1[1] = 0xD2;

  int reported = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::optional<TDecodedImage> expected = Reference(cases[i]), image = DecodePlainJpeg(cases[i]);
    if (!expected) {
      ++reported;
      EXPECT_FALSE(image) << "case " << i;
    } else if (image) {
      EXPECT_TRUE(image->Pixels == expected->Pixels) << "case " << i;
    }
  }
  // Makes sure at least one garbling reaches the refusal path rather than every case decoding.
  EXPECT_GT(reported, 0);
}

#endif

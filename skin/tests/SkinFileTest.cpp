/*
 * Google tests for the skin file. They cover loading from the program's resource and from files,
 * what survives a failed load and which log lines it writes, decoding into 32 bpp ARGB bitmaps,
 * scale variants stored beside an image, the image-source redirect, and deferred PNG decoding.
 * Documents are built with TSkinBuilder and saved to files. Damaged PNGs are made by walking the
 * chunk list and, where needed, rewriting the CRC, so that the bytes pass the structural check and
 * fail only in the decoder. Each deferred decode is compared with TSkinHelper::CreateBitmap on the
 * same bytes.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "core/text/TextConvert.h"
#include "drawing/GdiSkinHelper.h"
#include "drawing/SkinHelper.h"
#include "drawing/tests/PixelList.h"
#include "skin/SkinFile.h"
#include "skin/tests/SkinTestSupport.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {
// The image nodes cover the three cases a fetch tells apart: a decodable 4 x 3 red PNG, four bytes
// that are no picture, and an empty node. The saved path is returned.
std::wstring SmallSkin(const std::wstring& AFileName, const std::wstring& ASkinName) {
  TSkinBuilder b;
  b.Str(L"SkinInfo\\SkinName", ASkinName);
  b.Bin(L"Images\\Red.png", SolidPng(4, 3, 0xFFFF0000));
  b.Bin(L"Images\\Broken.png", {1, 2, 3, 4});
  b.Bin(L"Images\\Empty.png", {});
  return b.Save(AFileName);
}

TGPColor Pattern(int32_t x, int32_t y) {
  // Alpha varies by row, and the colour channels by column and row. Example: (1, 2) gives alpha 40
  // + 60 = 0x64, red 37 = 0x25, green 102 = 0x66 and blue 0x5A, so 0x6425665A. Alpha stays below
  // 256 for rows up to 7.
  return (uint32_t(40 + 30 * y) << 24) | (uint32_t(x * 37 % 256) << 16) | (uint32_t(y * 51 % 256) << 8) | 0x5A;
}

// Offset of the first chunk of a type in PNG bytes (its length field).
size_t ChunkAt(const std::vector<uint8_t>& APng, const char* AType) {
  // After the 8-byte signature, each chunk is a 4-byte big-endian length, a 4-byte type, the data
  // and a 4-byte CRC, so the next chunk starts at pos + 12 + length. Example: IHDR at 8 with
  // length 13 puts the next chunk at 33. A missing type throws.
  for (size_t pos = 8; pos + 12 <= APng.size();) {
    const uint32_t length = (uint32_t(APng[pos]) << 24) | (APng[pos + 1] << 16) | (APng[pos + 2] << 8) | APng[pos + 3];
    if (std::memcmp(&APng[pos + 4], AType, 4) == 0) return pos;
    pos += 12 + length;
  }
  throw std::runtime_error("no such chunk");
}

// The PNG with the first IDAT's data changed by AChange and its CRC made
// right again, so that the bytes still pass the structural check.
template <class F> std::vector<uint8_t> WithPixelData(std::vector<uint8_t> APng, F AChange) {
  const size_t at = ChunkAt(APng, "IDAT");
  const uint32_t length = (uint32_t(APng[at]) << 24) | (APng[at + 1] << 16) | (APng[at + 2] << 8) | APng[at + 3];
  AChange(&APng[at + 8], length);
  // The PNG CRC covers the type and the data, 4 + length bytes from at + 4. zlib's crc32 seeded
  // with 0 computes the same CRC, which is then written big-endian right after the data.
  const uint32_t crc = uint32_t(crc32(0, &APng[at + 4], 4 + length));
  for (int i = 0; i < 4; ++i)
    APng[at + 8 + length + i] = uint8_t(crc >> (24 - 8 * i));
  return APng;
}

} // namespace

// The test binary must carry a DATA resource named SKIN. A resource load leaves FileName empty.
TEST(SkinFile, LoadsTheProgramsSkinResource) {
  TSkinFile file;
  EXPECT_FALSE(file.Loaded());
  ASSERT_TRUE(file.LoadSkinRes(L"SKIN"));
  EXPECT_TRUE(file.Loaded());
  EXPECT_EQ(file.ResName(), u"SKIN");
  EXPECT_EQ(file.FileName(), u"");
  EXPECT_EQ(file.SkinName(), u"Default");
  EXPECT_EQ(file.SkinVersion(), u"2013-08-04");
}

// The test starts from a loaded file so that the last checks can show the earlier document
// survived two failed resource loads: one missing, and one present but not a skin document. Both
// log lines carry LoadSkinFile as the additional message.
TEST(SkinFile, AMissingOrDamagedResourceIsLoggedAndKeepsTheSkinThatWasLoaded) {
  TSkinFile file;
  ASSERT_TRUE(file.LoadSkinFile(SmallSkin(L"skinfile-a.skin", L"A")));
  ClearSkinLog();

  EXPECT_FALSE(file.LoadSkinRes(L"NOSUCHSKIN"));
  EXPECT_FALSE(file.LoadSkinRes(L"DAMAGED"));
  EXPECT_FALSE(file.Loaded());
  EXPECT_EQ(file.ResName(), u"");
  auto lines = SkinLogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "ClassName:TSkinFile      ExceptionName:EResNotFound   ExceptionMsg:Resource NOSUCHSKIN not "
                      "found   AdditionalMsg:LoadSkinFile");
  EXPECT_NE(lines[1].find("ExceptionMsg:Unknown Version   AdditionalMsg:LoadSkinFile"), std::string::npos);
  // The document that was loaded before is still whole.
  EXPECT_EQ(file.SkinName(), u"A");
  std::wstring name;
  EXPECT_TRUE(file.GetSkinStringByName(L"SkinInfo\\SkinName", name, L""));
  EXPECT_EQ(name, L"A");
  EXPECT_TRUE(file.FetchSkinImageByName(L"Images\\Red.png"));
}

TEST(SkinFile, FileLoadingRules) {
  TSkinFile file;
  const std::wstring a = SmallSkin(L"skinfile-b.skin", L"B");
  ASSERT_TRUE(file.LoadSkinFile(a));
  // Loading the resource after the file keeps FileName, because each kind of load stores its own
  // name.
  ASSERT_TRUE(file.LoadSkinRes(L"SKIN"));
  // Each kind of load remembers its own name.
  EXPECT_EQ(file.FileName(), FromWide(a));
  EXPECT_EQ(file.ResName(), u"SKIN");

  // A file that cannot be opened: False, nothing logged, the previous skin
  // stays and counts as loaded.
  ClearSkinLog();
  EXPECT_FALSE(file.LoadSkinFile(L"C:\\no\\such\\folder\\skin.skin"));
  EXPECT_TRUE(file.Loaded());
  EXPECT_EQ(file.FileName(), FromWide(a));
  // The resource was the last thing loaded, so the kept skin is named Default.
  EXPECT_EQ(file.SkinName(), u"Default");
  EXPECT_TRUE(SkinLogLines().empty());

  // A file that is not a skin document: False and one log line.
  const std::wstring junk = WriteTempFile(L"skinfile-junk.skin", {'j', 'u', 'n', 'k', 0, 0});
  EXPECT_FALSE(file.LoadSkinFile(junk));
  EXPECT_FALSE(file.Loaded());
  EXPECT_EQ(file.FileName(), FromWide(a));
  ASSERT_EQ(SkinLogLines().size(), 1u);
  EXPECT_NE(SkinLogLines()[0].find("AdditionalMsg:LoadSkinFile"), std::string::npos);
}

TEST(SkinFile, SkinNameAndVersionChangeOnlyWhenTheNewSkinHasThem) {
  TSkinFile file;
  ASSERT_TRUE(file.LoadSkinRes(L"SKIN"));
  TSkinBuilder b;
  // The new document has a version but no name, so the name from the resource stays.
  b.Str(L"SkinInfo\\SkinVersion", L"2");
  ASSERT_TRUE(file.LoadSkinFile(b.Save(L"skinfile-noname.skin")));
  EXPECT_EQ(file.SkinName(), u"Default");
  EXPECT_EQ(file.SkinVersion(), u"2");
}

TEST(SkinFile, ImagesAreDecodedInto32BitBitmaps) {
  TSkinFile file;
  ASSERT_TRUE(file.LoadSkinFile(SmallSkin(L"skinfile-img.skin", L"I")));
  ClearSkinLog();
  IGPBitmap red = file.FetchSkinImageByName(L"Images\\Red.png");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->Width(), 4);
  EXPECT_EQ(red->Height(), 3);
  EXPECT_EQ(red->Format(), PixelFormat32bppARGB);
  // Missing and empty nodes give no image and no log line.
  EXPECT_FALSE(file.FetchSkinImageByName(L"Images\\Missing.png"));
  EXPECT_FALSE(file.FetchSkinImageByName(L"Images\\Empty.png"));
  EXPECT_TRUE(SkinLogLines().empty());
  // Bytes that do not decode give no image; the decoder logs it.
  EXPECT_FALSE(file.FetchSkinImageByName(L"Images\\Broken.png"));
  EXPECT_EQ(SkinLogLines().size(), 1u);
}

// A @2x variant must be exactly twice the 4 x 2 base, 8 x 4, so it is accepted. The @1.5x node
// should be 6 x 3; at 9 x 3 it is left out and logged once with its node name. Plain has no
// neighbours, so it gets no variants.
TEST(SkinFile, LargerVariantsBesideAnImageComeWithItAndOnesThatDoNotFitAreLogged) {
  TSkinBuilder b;
  b.Bin(L"Images\\Red.png", SolidPng(4, 2, 0xFFFF0000));
  b.Bin(L"Images\\Red@2x.png", SolidPng(8, 4, 0xFF0000FF));
  b.Bin(L"Images\\Red@1.5x.png", SolidPng(9, 3, 0xFF00FF00)); // not 6 x 3
  b.Bin(L"Images\\Plain.png", SolidPng(4, 2, 0xFFFF0000));
  TSkinFile file;
  ASSERT_TRUE(file.LoadSkinFile(b.Save(L"skinfile-variants.skin")));
  ClearSkinLog();
  IGPBitmap red = file.FetchSkinImageByName(L"Images\\Red.png");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->VariantScales(), std::vector<float>{2.0f});
  EXPECT_EQ(red->ForScale(2.0f).PixelWidth(), 8);
  ASSERT_EQ(SkinLogLines().size(), 1u);
  EXPECT_NE(SkinLogLines()[0].find("Red@1.5x.png"), std::string::npos) << SkinLogLines()[0];
  IGPBitmap plain = file.FetchSkinImageByName(L"Images\\Plain.png");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->VariantCount(), 0u);

  // The program's skin carries both variants; the same skin without them
  // (as made before there were any) loads and gives the 1x pictures alone.
  const wchar_t* button = L"ControlStyle\\Button\\0\\Normal.png";
  TSkinFile skin;
  ASSERT_TRUE(skin.LoadSkinRes(L"SKIN"));
  EXPECT_EQ(skin.FetchSkinImageByName(button)->VariantScales(), (std::vector<float>{1.5f, 2.0f}));
  // A copy of the program's skin with the button variants removed must give the same 1x pixels as
  // the full skin.
  TSkinBuilder old = TSkinBuilder::FromDefaultSkin();
  ASSERT_TRUE(old.Remove(L"ControlStyle\\Button\\0\\Normal@1.5x.png"));
  ASSERT_TRUE(old.Remove(L"ControlStyle\\Button\\0\\Normal@2x.png"));
  TSkinFile before;
  ASSERT_TRUE(before.LoadSkinFile(old.Save(L"skinfile-before-variants.skin")));
  IGPBitmap only = before.FetchSkinImageByName(button);
  ASSERT_TRUE(only);
  EXPECT_EQ(only->VariantCount(), 0u);
  EXPECT_EQ(Pixels(only), Pixels(skin.FetchSkinImageByName(button)));
}

TEST(SkinFile, GetSkinImageByNameReadsTheImageSource) {
  TSkinFile own, source;
  ASSERT_TRUE(own.LoadSkinFile(SmallSkin(L"skinfile-own.skin", L"O")));
  ASSERT_TRUE(source.LoadSkinRes(L"SKIN"));
  // Without a source: this file's own document.
  EXPECT_TRUE(own.GetSkinImageByName(L"Images\\Red.png"));
  EXPECT_FALSE(own.GetSkinImageByName(L"ControlStyle\\Button\\0\\Normal.png"));
  // SetImageSource redirects only GetSkinImageByName. Red.png exists only in the own document and
  // the button only in the program skin, so the two results swap.
  own.SetImageSource(&source);
  EXPECT_FALSE(own.GetSkinImageByName(L"Images\\Red.png"));
  EXPECT_TRUE(own.GetSkinImageByName(L"ControlStyle\\Button\\0\\Normal.png"));
  // The other readers stay with the own document.
  EXPECT_EQ(own.SkinName(), u"O");
}

TEST(SkinFile, APngIsDecodedOnFirstUseIntoTheSizeAndPixelsOfADecodeAtOnce) {
  TSkinBuilder b;
  b.Bin(L"Images\\Pattern.png", PngBytes(7, 5, Pattern));
  TSkinFile own, skin;
  ASSERT_TRUE(own.LoadSkinFile(b.Save(L"skinfile-lazy.skin")));
  ASSERT_TRUE(skin.LoadSkinRes(L"SKIN"));
  const struct {
    const TSkinFile& File;
    const wchar_t* Path;
  } cases[] = {{own, L"Images\\Pattern.png"},
               {skin, L"ControlStyle\\Button\\0\\Normal.png"},
               {skin, L"SkinForm\\SysBtns\\Close_Normal_Active.png"},
               {skin, L"SkinForm\\Shadow\\ShadowBitmap.png"}};
  // For each case the deferred fetch is compared with an immediate decode of the same bytes. The
  // decode counter is process-wide, so a fetch whose pixels are unused must not move it. Reading
  // the pixels and then calling Native must add exactly one decode.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(FromWide(c.Path)));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(c.File.GetSkinStreamByName(c.Path, bytes));
    IGPBitmap now = TSkinHelper::CreateBitmap(bytes);
    ASSERT_TRUE(now);

    const uint64_t decodes = TSkinFile::ImageDecodeCount();
    IGPBitmap later = c.File.FetchSkinImageByName(c.Path);
    ASSERT_TRUE(later);
    // Size and format are known without decoding.
    EXPECT_EQ(later->Width(), now->Width());
    EXPECT_EQ(later->Height(), now->Height());
    EXPECT_EQ(later->Format(), PixelFormat32bppARGB);
    EXPECT_FALSE(later->Decoded());
    EXPECT_EQ(TSkinFile::ImageDecodeCount(), decodes);
    // The first use of the pixels decodes, once.
    EXPECT_EQ(Pixels(later), Pixels(now));
    EXPECT_TRUE(later->Decoded());
    EXPECT_EQ(later->Format(), PixelFormat32bppARGB);
    later->Native();
    EXPECT_EQ(TSkinFile::ImageDecodeCount(), decodes + 1);
  }
}

TEST(SkinFile, DamagedPicturesGiveWhatADecodeAtOnceGivesAndTheirLogLineAtTheFetch) {
  const std::vector<uint8_t> png = PngBytes(6, 4, Pattern);
  const size_t idat = ChunkAt(png, "IDAT");
  // Flips bit 4 of one byte. idat + 10 is the third data byte of IDAT, and 16 is the first byte of
  // IHDR's data (8 signature + 4 length + 4 type).
  auto flipped = [&](size_t at) {
    std::vector<uint8_t> b = png;
    b[at] ^= 0x10;
    return b;
  };
  std::vector<uint8_t> trailing = png;
  trailing.insert(trailing.end(), {0, 0, 0, 0});
  const struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"not a picture", {1, 2, 3, 4}},
      {"pixel data damaged (CRC wrong)", flipped(idat + 10)},
      {"header damaged (CRC wrong)", flipped(16)},
      {"cut inside the pixel data", std::vector<uint8_t>(png.begin(), png.begin() + idat + 12)},
      {"cut before IEND", std::vector<uint8_t>(png.begin(), png.end() - 12)},
      {"bytes after IEND", trailing},
  };
  // The node name is the case's index in the array, computed by pointer difference: Images\0.png
  // to Images\5.png.
  auto path = [&](const auto& c) { return L"Images\\" + std::to_wstring(&c - cases) + L".png"; };
  TSkinBuilder b;
  for (const auto& c : cases)
    b.Bin(path(c), c.Bytes);
  TSkinFile file;
  ASSERT_TRUE(file.LoadSkinFile(b.Save(L"skinfile-damaged.skin")));
  int failed = 0;
  // Whatever the immediate decode does, the fetch must match it: the same log lines at fetch time,
  // the same null-ness, and the same pixels. Reading those pixels later must log nothing more.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ClearSkinLog();
    IGPBitmap now = TSkinHelper::CreateBitmap(c.Bytes);
    const std::vector<std::string> nowLines = SkinLogLines();
    ClearSkinLog();
    IGPBitmap fetched = file.FetchSkinImageByName(path(c));
    EXPECT_EQ(SkinLogLines(), nowLines);
    ASSERT_EQ(bool(fetched), bool(now));
    if (!now) {
      ++failed;
      continue;
    }
    EXPECT_EQ(Pixels(fetched), Pixels(now));
    EXPECT_TRUE(SkinLogLines().empty());
  }
  // At least the bytes that are no picture and the wrong CRCs fail.
  EXPECT_GE(failed, 3);
}

TEST(SkinFile, APictureThatChecksOutButDoesNotDecodeIsLoggedWhenUsedAndDrawsNothing) {
  // Pixel data that is no deflate stream (reserved block type), CRC right.
  const std::vector<uint8_t> broken = WithPixelData(PngBytes(6, 4, Pattern), [](uint8_t* data, uint32_t length) {
    // The first two bytes, the zlib header, stay intact, so the damage sits in the deflate data. A
    // first byte of 0xFF sets BFINAL and block type 3.
    std::fill(data + 2, data + length, uint8_t(0xFF));
  });
  TSkinBuilder b;
  b.Bin(L"Images\\Broken.png", broken);
  TSkinFile file;
  ASSERT_TRUE(file.LoadSkinFile(b.Save(L"skinfile-late.skin")));
  ClearSkinLog();
  IGPBitmap picture = file.FetchSkinImageByName(L"Images\\Broken.png");
  ASSERT_TRUE(picture);
  EXPECT_TRUE(SkinLogLines().empty());
  EXPECT_EQ(picture->Width(), 6);
  EXPECT_EQ(picture->Height(), 4);

  // The opaque 10 x 10 canvas shows whether drawing a picture that fails to decode changes any
  // pixel. The picture itself then reads as 6 x 4 = 24 transparent pixels.
  IGPBitmap canvas = TGPBitmap::Create(10, 10);
  {
    auto g = NewGraphics(canvas);
    g->Clear(Gdiplus::Color(0xFF204080));
    GdiSkinHelper::TSkinHelper::StretchDrawImageInRect(*g, picture, {0, 0, 10, 10});
  }
  const auto lines = SkinLogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("AdditionalMsg:CreateBitmapThrough Stream"), std::string::npos);
  EXPECT_EQ(Pixels(canvas), std::vector<uint32_t>(100, 0xFF204080));
  EXPECT_EQ(Pixels(picture), std::vector<uint32_t>(24, 0));
  // Logged once: later uses do not decode again.
  picture->Native();
  EXPECT_EQ(SkinLogLines().size(), 1u);
}

TEST(SkinFile, UndecodedPicturesSurviveTheirDocument) {
  // The colour lives in a static so that the pixel function passed to PngBytes needs no capture.
  // The black diagonal keeps the picture from being a single colour.
  static TGPColor colour;
  auto png = [](TGPColor c) {
    colour = c;
    return PngBytes(8, 8, [](int32_t x, int32_t y) { return x == y ? 0xFF000000 : colour; });
  };
  TSkinBuilder red, blue;
  red.Bin(L"Images\\Picture.png", png(0xFFFF0000));
  blue.Bin(L"Images\\Picture.png", png(0xFF0000FF));
  const std::wstring redFile = red.Save(L"skinfile-red.skin"), blueFile = blue.Save(L"skinfile-blue.skin");

  const std::vector<uint32_t> redPixels = Pixels(TSkinHelper::CreateBitmap(png(0xFFFF0000)));
  TSkinFile file;
  ASSERT_TRUE(file.LoadSkinFile(redFile));
  IGPBitmap reloaded = file.FetchSkinImageByName(L"Images\\Picture.png");
  IGPBitmap destroyed;
  {
    TSkinFile other;
    ASSERT_TRUE(other.LoadSkinFile(redFile));
    destroyed = other.FetchSkinImageByName(L"Images\\Picture.png");
  }
  // The reload frees the red document; a new one of the same size takes its place.
  ASSERT_TRUE(file.LoadSkinFile(blueFile));
  // A third file loading the blue document can reuse the memory the red one freed. The deferred
  // bitmaps must still give red, because they keep their own copy of the bytes. Pixel [1] is (1,
  // 0), off the diagonal, so it is blue for the reloaded file.
  TSkinFile third;
  ASSERT_TRUE(third.LoadSkinFile(blueFile));
  ASSERT_FALSE(reloaded->Decoded());
  ASSERT_FALSE(destroyed->Decoded());
  EXPECT_EQ(Pixels(reloaded), redPixels);
  EXPECT_EQ(Pixels(destroyed), redPixels);
  EXPECT_EQ(Pixels(file.FetchSkinImageByName(L"Images\\Picture.png"))[1], 0xFF0000FFu);
}

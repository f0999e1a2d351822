#pragma once
// Reference-counted GDI+ bitmaps. IGPBitmap is a shared handle: an empty
// handle means "no image" and is never an error. A bitmap decoded from a
// stream keeps that stream alive for as long as it lives. A deferred bitmap
// knows its size at once and makes its pixels on first use.
//
// A bitmap has a logical size (Width, Height: the units it is drawn in) and a
// pixel size; they differ for a bitmap drawn at a density (a buffer kept at
// a scaled display's size, a variant of a picture drawn for such a display).
// A picture may carry larger variants of itself (core/gfx/ImageVariants.h);
// DrawImagePiece draws the one that suits the scale it draws at.
#include <windows.h>

#include <gdiplus.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/gfx/Geometry.h"
#include "core/gfx/PixelOps.h"
#include "winbase/ComPtr.h"
#include "drawing/GdiPlusSession.h"

namespace qelvane {

class TGPBitmap;
using IGPBitmap = std::shared_ptr<TGPBitmap>;

class TGPBitmap {
  struct TKey {};

public:
  explicit TGPBitmap(TKey) {}
  TGPBitmap(const TGPBitmap&) = delete;
  TGPBitmap& operator=(const TGPBitmap&) = delete;

  // A new AWidth x AHeight bitmap, 32 bpp ARGB (not premultiplied), all
  // pixels transparent black. Throws EGdiPlusError (e.g. for a size of 0).
  static IGPBitmap Create(int32_t AWidth, int32_t AHeight);
  // The same with the pixels of AWidth x AHeight at AScale (each side
  // rounded up); its graphics (NewGraphics) draw in logical units.
  static IGPBitmap Create(int32_t AWidth, int32_t AHeight, float AScale);
  // A new AWidth x AHeight bitmap, 32 bpp ARGB, for a caller that writes every
  // pixel itself: not zeroed first (each pass over fresh memory costs
  // milliseconds under Wine), its pixels undefined until written.
  static IGPBitmap CreateToWrite(int32_t AWidth, int32_t AHeight);
  // The decoder's bitmap of an image stream (embedded colour management as
  // asked); the bitmap keeps the stream.
  static IGPBitmap FromStream(TComPtr<IStream> AStream, bool AUseIcm);
  // The decoder's bitmap of an image file (which GDI+ keeps open).
  static IGPBitmap FromFile(const std::wstring& AFileName, bool AUseIcm);
  // An AWidth x AHeight bitmap, 32 bpp ARGB, whose pixels come from ADecode
  // when they are first needed (the first Native()). ADecode gives a 32 bpp
  // ARGB bitmap of that size, or no image for a failure it has reported
  // itself; no image, or any other bitmap, leaves the pixels transparent
  // black. When ADecode throws, the error propagates and the next use tries
  // again. ADecode runs at most once to completion and is freed after it.
  // Like all bitmaps, for use on one thread.
  static IGPBitmap Deferred(int32_t AWidth, int32_t AHeight, std::function<IGPBitmap()> ADecode);
  // Takes over a bitmap made by ACreate, called once GDI+ is running.
  template <class F> static IGPBitmap Adopt(F&& ACreate) {
    auto b = std::make_shared<TGPBitmap>(TKey{});
    b->Take(std::unique_ptr<Gdiplus::Bitmap>(ACreate()), "Bitmap");
    return b;
  }

  // The GDI+ bitmap; a deferred bitmap decodes here on first use.
  Gdiplus::Bitmap* Native() const {
    if (FDecode) Decode();
    return FBitmap.get();
  }
  // Sizes and format never decode a deferred bitmap.
  int32_t Width() const { return FLogicalWidth ? FLogicalWidth : PixelWidth(); }
  int32_t Height() const { return FLogicalHeight ? FLogicalHeight : PixelHeight(); }
  int32_t PixelWidth() const { return FDecode ? FWidth : static_cast<int32_t>(FBitmap->GetWidth()); }
  int32_t PixelHeight() const { return FDecode ? FHeight : static_cast<int32_t>(FBitmap->GetHeight()); }
  // Whether the pixel size differs from the logical one (a bitmap at a density).
  bool Dense() const { return Width() != PixelWidth() || Height() != PixelHeight(); }
  Gdiplus::PixelFormat Format() const { return FDecode ? PixelFormat32bppARGB : FBitmap->GetPixelFormat(); }
  // False while a deferred bitmap has not made its pixels yet.
  bool Decoded() const { return !FDecode; }

  // Adds a larger variant of this picture, drawn where it is drawn at about
  // AScale (more than 1) times its size; the variant takes this picture's
  // logical size. A variant whose pixels are not about AScale times this
  // picture's is not taken (a mismatched file would draw distorted): the
  // answer says whether it was.
  bool AddVariant(float AScale, IGPBitmap AVariant);
  // This picture or the variant that suits drawing at AScale (the nearest
  // scale, the larger one on a tie).
  const TGPBitmap& ForScale(float AScale) const;
  size_t VariantCount() const { return FVariants.size(); }
  std::vector<float> VariantScales() const;

private:
  void Take(std::unique_ptr<Gdiplus::Bitmap> ABitmap, const char* AOperation);
  void Decode() const;

  TGdiPlusLease FLease; // first: released after the bitmap
  // The decoded state is filled in by the first Native() of a deferred
  // bitmap, hence mutable.
  mutable TComPtr<IStream> FSource;
  mutable std::unique_ptr<Gdiplus::Bitmap> FBitmap;
  mutable std::function<IGPBitmap()> FDecode;    // set while a deferred bitmap is undecoded
  int32_t FWidth = 0, FHeight = 0;               // a deferred bitmap's size
  int32_t FLogicalWidth = 0, FLogicalHeight = 0; // 0: the pixel size
  struct TVariant {
    float Scale;
    IGPBitmap Bitmap;
  };
  std::vector<TVariant> FVariants; // ascending scales
};

// Width and height of a bitmap handle, 0 for no image.
inline int32_t ImageWidth(const IGPBitmap& b) {
  return b ? b->Width() : 0;
}
inline int32_t ImageHeight(const IGPBitmap& b) {
  return b ? b->Height() : 0;
}

// A new graphics object (default settings) over an image; throws on failure.
std::unique_ptr<Gdiplus::Graphics> NewGraphics(Gdiplus::Image* AImage);
// Over a bitmap, drawing in its logical units (scaled for a dense bitmap).
std::unique_ptr<Gdiplus::Graphics> NewGraphics(const IGPBitmap& ABitmap);

// The scale a graphics object draws at: its world transform's horizontal
// factor (1 for none).
float DrawingScale(Gdiplus::Graphics& AGraphics);

// The pixels of a bitmap locked for reading and writing as 32 bpp ARGB (or
// as AFormat: then the view's rows hold pixels of that format, Width of them),
// unlocked (written back) by the destructor.
class TBitmapBits {
public:
  explicit TBitmapBits(Gdiplus::Bitmap* ABitmap,
                       Gdiplus::ImageLockMode AMode = Gdiplus::ImageLockMode(Gdiplus::ImageLockModeRead |
                                                                             Gdiplus::ImageLockModeWrite),
                       Gdiplus::PixelFormat AFormat = PixelFormat32bppARGB);
  ~TBitmapBits();
  TBitmapBits(const TBitmapBits&) = delete;
  TBitmapBits& operator=(const TBitmapBits&) = delete;
  const TPixelView& View() const { return FView; }

private:
  Gdiplus::Bitmap* FBitmap;
  Gdiplus::BitmapData FData{};
  TPixelView FView;
};

// Class identifier of the GDI+ encoder for a MIME type ("image/png");
// throws EGdiPlusError when there is none.
CLSID EncoderClsid(const wchar_t* AMimeType);
// Saves a bitmap through an encoder; throws on failure.
void SaveBitmapToFile(Gdiplus::Image* AImage, const std::wstring& AFileName, const CLSID& AEncoder);

// Integer rectangle conversions.
inline Gdiplus::Rect ToGp(const TGPRect& r) {
  return Gdiplus::Rect(r.X, r.Y, r.Width, r.Height);
}
inline Gdiplus::RectF ToGpF(const TGPRect& r) {
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(r.X), static_cast<Gdiplus::REAL>(r.Y),
                        static_cast<Gdiplus::REAL>(r.Width), static_cast<Gdiplus::REAL>(r.Height));
}

// Draws the source rectangle of an image into a destination rectangle, unit
// pixel, with optional attributes. Pieces with a size of zero or less draw
// nothing. Throws on a failed draw.
void DrawImagePiece(Gdiplus::Graphics& AGraphics, Gdiplus::Image* AImage, const TGPRect& ADst, const TGPRect& ASrc,
                    const Gdiplus::ImageAttributes* AAttr = nullptr);
// The same for a bitmap, its source rectangle in the bitmap's logical units:
// the variant that suits the graphics' scale (DrawingScale) is drawn, its
// pixels taken at its density.
void DrawImagePiece(Gdiplus::Graphics& AGraphics, const TGPBitmap& AImage, const TGPRect& ADst, const TGPRect& ASrc,
                    const Gdiplus::ImageAttributes* AAttr = nullptr);
// The piece of a picture (logical units) as a picture of its own, its
// variants the same piece of the picture's variants, cut when first drawn.
IGPBitmap CropImage(const IGPBitmap& ASource, const TGPRect& APiece);
// The same, for a graphics object whose scale is set elsewhere (a device
// context's GDI transform, which GDI+ does not report): AScale picks the variant.
void DrawImagePieceAt(Gdiplus::Graphics& AGraphics, float AScale, const TGPBitmap& AImage, const TGPRect& ADst,
                      const TGPRect& ASrc, const Gdiplus::ImageAttributes* AAttr = nullptr);

} // namespace qelvane

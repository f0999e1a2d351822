#include "wizard/FormPictures.h"

#include <windows.h>

#include <cwctype>
#include <span>

#include "core/gfx/ImageVariants.h"
#include "core/gfx/PngCheck.h"
#include "drawing/DrawingErrors.h"
#include "drawing/GdiSkinHelper.h"
#include "drawing/SkinHelper.h"

namespace qelvane {

namespace {

std::span<const uint8_t> PictureBytes(const wchar_t* AName) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, AName, L"FORMPIC");
  HGLOBAL data = info ? LoadResource(module, info) : nullptr;
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return {};
  return {static_cast<const uint8_t*>(bytes), SizeofResource(module, info)};
}

// A PNG that checks out is decoded when its pixels are first needed,
// straight from the resource (which lives as long as the program); should it
// fail then after all, the skin engine log has it and it stays transparent.
// Anything else is decoded now.
IGPBitmap Picture(const wchar_t* AName, std::span<const uint8_t> ABytes) {
  if (const std::optional<TPngSize> size = CheckPng(ABytes))
    return TGPBitmap::Deferred(size->Width, size->Height, [ABytes] { return TSkinHelper::CreateBitmap(ABytes); });
  IGPBitmap b = GdiSkinHelper::TSkinHelper::CreateBitmap(ABytes);
  if (!b) throw EDrawingError(std::wstring(L"Form picture ") + AName + L" cannot be decoded");
  return b;
}

} // namespace

IGPBitmap FormPicture(const wchar_t* AName) {
  const std::span<const uint8_t> bytes = PictureBytes(AName);
  if (bytes.empty()) throw EResNotFound(AName);
  IGPBitmap picture = Picture(AName, bytes);
  // The variants drawn at 150% and 200%: resources named after the
  // picture's variant file with '@' and '.' as '_' (LOGO@2X -> LOGO_2X).
  for (float scale : ImageVariantScales) {
    std::wstring name(AName);
    for (char16_t c : ImageVariantName(u"", scale))
      name += c == u'@' || c == u'.' ? L'_' : static_cast<wchar_t>(std::towupper(c));
    const std::span<const uint8_t> variant = PictureBytes(name.c_str());
    if (!variant.empty() && !picture->AddVariant(scale, Picture(name.c_str(), variant)))
      throw EDrawingError(L"Form picture " + name + L" does not match the size of " + AName);
  }
  return picture;
}

} // namespace qelvane

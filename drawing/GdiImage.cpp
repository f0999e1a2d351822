/*
 * Holds one picture for a drawable element and draws it. The picture comes from a file, from
 * bytes, from a graphic saved to bytes, or is set directly, and each of those paths ends in
 * SetImage. Draw rounds the element's position up and adds the origin, then DrawImage draws the
 * whole picture at its logical size or, with Stretch, into the element's Width and Height. The XML
 * methods persist Stretch, IsLocal and FileName, and loading FileName reloads the picture.
 */
#include "drawing/GdiImage.h"

#include <cmath>

#include "drawing/StreamAdapter.h"

namespace qelvane {

namespace {
// True only for an existing path that is not a directory; a missing path gives
// INVALID_FILE_ATTRIBUTES and is rejected.
bool IsFile(const std::wstring& AName) {
  DWORD attr = GetFileAttributesW(AName.c_str());
  return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}
} // namespace

TGDIIMG::TGDIIMG() {
  NodeName = L"IMAGE";
  SetWidth(0);
  SetHeight(0);
}

// Delegates first, so the node name and zero size are set before the file loads.
TGDIIMG::TGDIIMG(const std::wstring& AFileName) : TGDIIMG() {
  SetFileName(AFileName);
}

void TGDIIMG::SetFileName(const std::wstring& Value) {
  Guard(L"SetFileName", [&] {
    FFileName = Value;
    // An empty name or a path that is not a file clears the picture instead of failing. The name
    // is kept either way, so SaveToXMLNode writes it back.
    if (!Value.empty() && IsFile(Value))
      SetImage(TGPBitmap::FromFile(Value, false));
    else
      SetImage(nullptr);
  });
}

void TGDIIMG::SetImage(const IGPBitmap& Value) {
  Guard(L"SetImage", [&] { FImage = Value; });
}

void TGDIIMG::SetImageStream(std::vector<uint8_t> AStream) {
  Guard(L"SetImageStream", [&] {
    // The bytes move into a shared buffer handed to the stream adapter, and the bitmap keeps its
    // stream for as long as it lives. Unlike SetFileName, this path asks for colour management.
    auto bytes = std::make_shared<const TBytes>(std::move(AStream));
    SetImage(TGPBitmap::FromStream(TCFStreamAdapter::Create(bytes), true));
  });
}

void TGDIIMG::SetImageGraphic(const TGraphic* AGraphic) {
  Guard(L"SetImageGraphic", [&] {
    // A null graphic clears the picture; any other graphic goes through its saved bytes.
    if (!AGraphic)
      SetImage(nullptr);
    else
      SetImageStream(AGraphic->SaveToBytes());
  });
}

int32_t TGDIIMG::ImageWidth() {
  int32_t w = 0;
  // Stays 0 when there is no picture or the guarded read fails.
  Guard(L"GetImageWidth", [&] { w = qelvane::ImageWidth(FImage); });
  return w;
}

int32_t TGDIIMG::ImageHeight() {
  int32_t h = 0;
  Guard(L"GetImageheight", [&] { h = qelvane::ImageHeight(FImage); });
  return h;
}

void TGDIIMG::DrawImage(Gdiplus::Graphics& AGPGraph, int32_t X, int32_t Y) {
  Guard(L"DrawImage", [&] {
    if (!FImage) return;
    // The source is in the bitmap's logical units, matching the overload of DrawImagePiece that
    // takes a TGPBitmap.
    const TGPRect src{0, 0, FImage->Width(), FImage->Height()};
    // Always an explicit pixel rectangle: GDI+ would otherwise scale by the
    // image's stored resolution.
    DrawImagePiece(AGPGraph, *FImage,
                   FStretch ? TGPRect{X, Y, Width(), Height()} : TGPRect{X, Y, src.Width, src.Height}, src);
  });
}

void TGDIIMG::SuitImageSize() {
  SetWidth(ImageWidth());
  SetHeight(ImageHeight());
}

void TGDIIMG::Draw(Gdiplus::Graphics& AGPGraph, int32_t AOriginX, int32_t AOriginY) {
  if (!FImage) return;
  // Rounding up before the origin is added: FPoint.X 2.3 with origin 10 draws at 13.
  DrawImage(AGPGraph, static_cast<int32_t>(std::ceil(FPoint.X)) + AOriginX,
            static_cast<int32_t>(std::ceil(FPoint.Y)) + AOriginY);
}

bool TGDIIMG::LoadFromXMLNode(const TXmlNode* AXMLNode) {
  // The base attributes load even for a null node, but the answer is then false. Stretch and
  // IsLocal are read before FileName triggers a load.
  bool ok = TGDIObject::LoadFromXMLNode(AXMLNode);
  if (!AXMLNode) return false;
  ok &= Guard(L"LoadFromXMLNode", [&] {
    std::wstring s;
    bool b;
    if (xmlattr::GetBool(*AXMLNode, u"Stretch", b)) SetStretch(b);
    if (xmlattr::GetBool(*AXMLNode, u"IsLocal", b)) IsLocal = b;
    if (xmlattr::Get(*AXMLNode, u"FileName", s)) SetFileName(s);
  });
  return ok;
}

bool TGDIIMG::SaveToXMLNode(TXmlNode* AXMLNode) {
  // Nothing is written when the base fails. A failure inside the guarded writes still answers
  // true.
  if (!TGDIObject::SaveToXMLNode(AXMLNode)) return false;
  Guard(L"SaveToXMLNode", [&] {
    xmlattr::PutBool(*AXMLNode, u"Stretch", FStretch);
    xmlattr::PutBool(*AXMLNode, u"IsLocal", IsLocal);
    xmlattr::Put(*AXMLNode, u"FileName", FFileName);
  });
  return true;
}

} // namespace qelvane

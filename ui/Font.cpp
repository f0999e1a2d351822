#include "ui/Font.h"

#include "core/layout/DpiScale.h"
#include "core/text/TextConvert.h"

namespace qelvane {

TFont::TFont() : FName(L"Tahoma"), FHeight(-MulDiv(8, LogicalPixelsPerInch, 72)) {}

int32_t TFont::Size() const {
  return -MulDiv(FHeight, 72, LogicalPixelsPerInch);
}

void TFont::SetName(const std::wstring& Value) {
  if (Value == FName) return;
  FName = Value;
  Changed();
}
void TFont::SetSize(int32_t Value) {
  SetHeight(-MulDiv(Value, LogicalPixelsPerInch, 72));
}
void TFont::SetHeight(int32_t Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}
void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}
void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::Assign(const TFont& Source) {
  if (&Source == this) return;
  FName = Source.FName;
  FHeight = Source.FHeight;
  FStyle = Source.FStyle;
  FColor = Source.FColor;
  Changed();
}

void TFont::Assign(const TFontDesc& Source) {
  FName = ToWide(Source.Name);
  FHeight = -MulDiv(Source.Size, LogicalPixelsPerInch, 72);
  FStyle = Source.Style;
  FColor = Source.Color;
  Changed();
}

TFontDesc TFont::ToDesc() const {
  TFontDesc d;
  d.Name = FromWide(FName);
  d.Size = Size();
  d.Style = FStyle;
  d.Color = FColor;
  return d;
}

HFONT TFont::Handle() const {
  if (!FHandle) FHandle = Create(FHeight);
  return FHandle.Get();
}

HFONT TFont::HandleAt(int32_t ADpi) const {
  if (ADpi == LogicalPixelsPerInch) return Handle();
  if (!FScaledHandle || FScaledDpi != ADpi) {
    FScaledHandle = Create(ScaleToDpi(FHeight, ADpi));
    FScaledDpi = ADpi;
  }
  return FScaledHandle.Get();
}

TFontHandle TFont::Create(int32_t AHeight) const {
  LOGFONTW lf{};
  lf.lfHeight = AHeight;
  lf.lfWeight = (FStyle & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (FStyle & fsItalic) ? 1 : 0;
  lf.lfUnderline = (FStyle & fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = (FStyle & fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, FName.c_str(), LF_FACESIZE);
  return TFontHandle(CreateFontIndirectW(&lf));
}

void TFont::Changed() {
  FHandle.Reset();
  FScaledHandle.Reset();
  if (OnChange) OnChange();
}

} // namespace qelvane

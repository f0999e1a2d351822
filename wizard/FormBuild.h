#pragma once
// Helpers for building the installer's forms in code: a named control at its
// place, and a control's own font.
#include <cstdint>

#include "ui/WinControl.h"

namespace qelvane {

template <class T>
T& Make(TComponent& AOwner, TWinControl* AParent, const wchar_t* AName, int32_t L, int32_t T_, int32_t W, int32_t H) {
  T& c = TComponent::Create<T>(AOwner);
  c.SetName(AName);
  c.SetBounds(L, T_, W, H);
  if (AParent) c.SetParent(AParent);
  return c;
}

inline void SetFont(TControl& C, const wchar_t* AName, int32_t AHeight, TColor AColor, TFontStyles AStyle = 0) {
  TFont& f = C.Font();
  f.SetName(AName);
  f.SetHeight(AHeight);
  f.SetColor(AColor);
  f.SetStyle(AStyle);
}

} // namespace qelvane

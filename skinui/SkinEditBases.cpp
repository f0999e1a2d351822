/*
 * Wraps two native windowed input controls. TCustomMemo turns word wrap, alignment and WantReturns
 * into edit styles, reads and writes its text as CRLF-separated lines, and rebuilds its window
 * whenever a style-bearing property changes. TCustomHotKey wraps the common-controls hotkey class.
 * While it has no handle, its key, modifiers and rules live only in fields. Once the handle
 * exists, they are sent to the window and read back from it by message.
 */
#include "skinui/SkinEditBases.h"

#include "ui/Colors.h"
#include "winbase/CommonControls.h"

namespace qelvane {

// --- TCustomMemo.

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner) {}

DWORD TCustomMemo::EditStyle() const {
  DWORD style = ES_MULTILINE | ES_AUTOVSCROLL;
  // Without word wrap, lines scroll sideways. For example, no wrap with WantReturns and centring
  // gives ES_MULTILINE|ES_AUTOVSCROLL|ES_AUTOHSCROLL|ES_WANTRETURN|ES_CENTER; any alignment other
  // than right or centre gives ES_LEFT.
  if (!FWordWrap) style |= ES_AUTOHSCROLL;
  if (WantReturns) style |= ES_WANTRETURN;
  switch (FAlignment) {
  case taRightJustify:
    style |= ES_RIGHT;
    break;
  case taCenter:
    style |= ES_CENTER;
    break;
  default:
    style |= ES_LEFT;
    break;
  }
  return style;
}

std::vector<std::wstring> TCustomMemo::Lines() const {
  const std::wstring text = Text();
  std::vector<std::wstring> lines;
  // An empty text gives no lines, but a trailing CRLF gives a last empty line: "a\r\nb\r\n" gives
  // {"a","b",""}. A lone CR or LF stays inside its line.
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(L"\r\n", start);
    if (end == std::wstring::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void TCustomMemo::SetLines(const std::vector<std::wstring>& Value) {
  // The joined text has no trailing CRLF, so Lines returns the same list for any non-empty input.
  std::wstring text;
  for (std::size_t i = 0; i < Value.size(); ++i) {
    if (i) text += L"\r\n";
    text += Value[i];
  }
  SetText(text);
}

void TCustomMemo::Recreate() {
  if (!HandleAllocated()) return;
  // Styles take effect only when a window is created, so the text is read first and set again on
  // the new window.
  const std::wstring text = Text();
  RecreateWnd();
  SetText(text);
}

void TCustomMemo::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  Recreate();
}

void TCustomMemo::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Recreate();
}

bool TCustomMemo::CMDialogKey(WORD Key, TShiftState Shift) {
  // The form offers Enter and Tab to every control before the focused one
  // sees them; a memo that wants them takes them into its text.
  if (!Focused() || ReadOnly() || (Shift & (ssCtrl | ssAlt))) return false;
  const wchar_t* insert = nullptr;
  if (Key == VK_RETURN && WantReturns) insert = L"\r\n";
  if (Key == VK_TAB && WantTabs && !(Shift & ssShift)) insert = L"\t";
  if (!insert) return false;
  // TRUE lets the user undo the insertion, which replaces any selection at the caret.
  SendMessageW(HandleIfAllocated(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(insert));
  return true;
}

void TCustomMemo::WndProc(TMessage& m) {
  // The native multi-line edit breaks the line at the Enter character
  // whatever its styles say outside a dialog.
  if (m.Msg == WM_CHAR && m.WParam == L'\r' && !WantReturns) return;
  TCustomEdit::WndProc(m);
}

// --- TCustomHotKey.

TCustomHotKey::TCustomHotKey(TComponent* AOwner) : TWinControl(AOwner) {
  // The function-local static registers the hotkey window class once, on the first construction.
  static const bool registered = InitCommonControlClasses(ICC_HOTKEY_CLASS);
  (void)registered;
  TabStop = true;
  SetColor(clWindow);
}

void TCustomHotKey::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.SystemClassName = HOTKEY_CLASSW;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomHotKey::CreateHandle() {
  TWinControl::CreateHandle();
  // Setters called before the handle existed only stored fields; here those values reach the
  // window.
  ApplyRules();
  ApplyHotKey();
}

void TCustomHotKey::CMFontChanged() {
  if (HandleAllocated()) SendMessageW(HandleIfAllocated(), WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), TRUE);
  TWinControl::CMFontChanged();
}

WORD TCustomHotKey::HotKey() const {
  if (!HandleAllocated()) return FHotKey;
  // The hotkey's virtual key is in the low byte of the reply's low word and the modifier flags are
  // in the high byte.
  return LOBYTE(LOWORD(SendMessageW(HandleIfAllocated(), HKM_GETHOTKEY, 0, 0)));
}

THKModifiers TCustomHotKey::Modifiers() const {
  if (!HandleAllocated()) return FModifiers;
  return HIBYTE(LOWORD(SendMessageW(HandleIfAllocated(), HKM_GETHOTKEY, 0, 0)));
}

void TCustomHotKey::SetHotKey(WORD Value) {
  // The live modifiers are read before writing, because the user may have changed them in the
  // window since the field was set.
  FModifiers = Modifiers();
  FHotKey = Value;
  ApplyHotKey();
}

void TCustomHotKey::SetModifiers(THKModifiers Value) {
  FHotKey = HotKey();
  FModifiers = Value;
  ApplyHotKey();
}

void TCustomHotKey::SetInvalidKeys(THKInvalidKeys Value) {
  FInvalidKeys = Value;
  ApplyRules();
}

void TCustomHotKey::ApplyHotKey() {
  if (HandleAllocated()) SendMessageW(HandleIfAllocated(), HKM_SETHOTKEY, MAKEWORD(FHotKey, FModifiers), 0);
}

void TCustomHotKey::ApplyRules() {
  // The modifiers sent here replace any combination the user enters that FInvalidKeys forbids.
  if (HandleAllocated()) SendMessageW(HandleIfAllocated(), HKM_SETRULES, FInvalidKeys, MAKELPARAM(FModifiers, 0));
}

} // namespace qelvane

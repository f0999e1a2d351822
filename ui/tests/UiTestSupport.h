#pragma once
// Driving toolkit windows from tests: the pointer is moved for real (so the
// system's own hover tracking agrees) and the mouse messages are posted to
// the window, then the queue is processed.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/WinControl.h"

namespace qelvane::test {

inline void Pump() {
  for (int i = 0; i < 3; ++i) {
    Application().ProcessMessages();
    Sleep(5);
  }
}

// Puts the real pointer in the screen's bottom-right corner, away from the
// centred test forms, so what a test sees does not depend on where the
// previous test left it.
inline void ParkPointer() {
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

inline void PostMouse(TWinControl& AWnd, UINT AMsg, int X, int Y, WPARAM AKeys = 0) {
  POINT p{X, Y};
  ClientToScreen(AWnd.Handle(), &p);
  SetCursorPos(p.x, p.y);
  PostMessageW(AWnd.Handle(), AMsg, AKeys, MAKELPARAM(X, Y));
  Pump();
}

inline void MoveTo(TWinControl& AWnd, int X, int Y) {
  PostMouse(AWnd, WM_MOUSEMOVE, X, Y);
}
inline void Press(TWinControl& AWnd, int X, int Y) {
  PostMouse(AWnd, WM_LBUTTONDOWN, X, Y, MK_LBUTTON);
}
inline void Release(TWinControl& AWnd, int X, int Y) {
  PostMouse(AWnd, WM_LBUTTONUP, X, Y);
}
inline void ClickAt(TWinControl& AWnd, int X, int Y) {
  MoveTo(AWnd, X, Y);
  Press(AWnd, X, Y);
  Release(AWnd, X, Y);
}

// A key press as the keyboard gives it: posted to the focused window (the
// active one when none has the focus) with Shift held as asked, then the
// queue is processed.
inline void PressKey(WORD AKey, bool AShift = false) {
  BYTE keys[256];
  GetKeyboardState(keys);
  const BYTE shift = keys[VK_SHIFT];
  keys[VK_SHIFT] = AShift ? 0x80 : 0;
  SetKeyboardState(keys);
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(AKey, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(target, WM_KEYDOWN, AKey, scan | 1);
  PostMessageW(target, WM_KEYUP, AKey, scan | 1 | (1u << 30) | (1u << 31));
  Pump();
  keys[VK_SHIFT] = shift;
  SetKeyboardState(keys);
}

// One element of an accessible object tree as a screen reader reads it.
struct TAccItem {
  std::wstring Name;
  long Role = 0;
  long State = 0;
  std::wstring Value;
};

inline TAccItem ReadAccItem(IAccessible& AObject, long AChild) {
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = AChild;
  TAccItem item;
  BSTR text = nullptr;
  if (AObject.get_accName(id, &text) == S_OK && text) item.Name = text;
  SysFreeString(text);
  text = nullptr;
  if (AObject.get_accValue(id, &text) == S_OK && text) item.Value = text;
  SysFreeString(text);
  VARIANT v;
  VariantInit(&v);
  if (SUCCEEDED(AObject.get_accRole(id, &v)) && v.vt == VT_I4) item.Role = v.lVal;
  VariantInit(&v);
  if (SUCCEEDED(AObject.get_accState(id, &v)) && v.vt == VT_I4) item.State = v.lVal;
  return item;
}

// Every element below AObject, depth first, found as a screen reader walks
// it (AccessibleChildren: child objects and simple elements).
inline void WalkAccessible(IAccessible& AObject, std::vector<TAccItem>& AOut) {
  long count = 0;
  if (FAILED(AObject.get_accChildCount(&count)) || count <= 0) return;
  std::vector<VARIANT> children(static_cast<size_t>(count));
  long got = 0;
  if (FAILED(AccessibleChildren(&AObject, 0, count, children.data(), &got))) return;
  for (long i = 0; i < got; ++i) {
    VARIANT& c = children[static_cast<size_t>(i)];
    if (c.vt == VT_DISPATCH && c.pdispVal) {
      IAccessible* child = nullptr;
      if (SUCCEEDED(c.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child)))) {
        AOut.push_back(ReadAccItem(*child, CHILDID_SELF));
        WalkAccessible(*child, AOut);
        child->Release();
      }
    } else if (c.vt == VT_I4) {
      AOut.push_back(ReadAccItem(AObject, c.lVal));
    }
    VariantClear(&c);
  }
}

// The walk of a window's client object (empty when it answers none).
inline std::vector<TAccItem> AccessibleWalk(HWND AWnd) {
  std::vector<TAccItem> items;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(AWnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))) ||
      !object)
    return items;
  WalkAccessible(*object, items);
  object->Release();
  return items;
}

} // namespace qelvane::test

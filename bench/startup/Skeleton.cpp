// The floor of the skinned wizard's start-up: the fixed work every frame of
// this design needs, with no skin engine. A 562 x 371 window with GDI+
// started, the skin's background JPEG decoded and drawn, a layered
// click-through shadow window behind it and 25 painted child windows.
// Prints "first-frame <ms>" on the main window's first paint; ends there
// unless started with --stay (the on-screen measurement keeps it open).
#include <windows.h>

#include <gdiplus.h>
#include <shlwapi.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "winbase/StartupClock.h"

namespace {

constexpr int Width = 562, Height = 371, ShadowSize = 12;
bool Stay = false;
std::unique_ptr<Gdiplus::Bitmap> Background;

std::unique_ptr<Gdiplus::Bitmap> DecodeBackground() {
  HRSRC found = FindResourceW(nullptr, L"BACKGROUND", MAKEINTRESOURCEW(10)); // RT_RCDATA
  if (!found) return nullptr;
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  IStream* stream = SHCreateMemStream(bytes, SizeofResource(nullptr, found));
  if (!stream) return nullptr;
  std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream));
  stream->Release();
  // Decoded now, as the skin's pictures are, not on the first draw.
  auto copy = std::make_unique<Gdiplus::Bitmap>(Width, Height, PixelFormat32bppPARGB);
  Gdiplus::Graphics(copy.get()).DrawImage(decoded.get(), 0, 0, Width, Height);
  return copy;
}

LRESULT CALLBACK ChildProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m != WM_PAINT) return DefWindowProcW(w, m, wp, lp);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  RECT r;
  GetClientRect(w, &r);
  HBRUSH brush = CreateSolidBrush(RGB(0x2d, 0x8c, 0xf0));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, L"Qelvane", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EndPaint(w, &ps);
  return 0;
}

LRESULT CALLBACK MainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
  case WM_ERASEBKGND:
    return 1;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    {
      Gdiplus::Graphics g(dc);
      if (Background) g.DrawImage(Background.get(), 0, 0, Width, Height);
    }
    EndPaint(w, &ps);
    static bool first = true;
    if (first) {
      first = false;
      RedrawWindow(w, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      GdiFlush();
      std::printf("first-frame %.1f\n", qelvane::MillisSinceProcessStart());
      std::fflush(stdout);
      if (!Stay) PostQuitMessage(0);
    }
    return 0;
  }
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}

// A soft shadow around the window's rectangle, in a layered window that
// clicks go through.
HWND MakeShadow(int Left, int Top) {
  const int w = Width + 2 * ShadowSize, h = Height + 2 * ShadowSize;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  auto* px = static_cast<DWORD*>(bits);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = x < ShadowSize ? ShadowSize - x : (x >= w - ShadowSize ? x - (w - ShadowSize - 1) : 0);
      const int dy = y < ShadowSize ? ShadowSize - y : (y >= h - ShadowSize ? y - (h - ShadowSize - 1) : 0);
      const int d = dx > dy ? dx : dy;
      const DWORD a = static_cast<DWORD>(60 * (ShadowSize - d) / ShadowSize);
      px[y * w + x] = a << 24; // black, premultiplied
    }
  HWND shadow = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                L"SkeletonShadow", L"", WS_POPUP, Left - ShadowSize, Top - ShadowSize, w, h, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  POINT src{0, 0}, dst{Left - ShadowSize, Top - ShadowSize};
  SIZE size{w, h};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  UpdateLayeredWindow(shadow, screen, &dst, &size, mem, &src, 0, &blend, ULW_ALPHA);
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  ShowWindow(shadow, SW_SHOWNOACTIVATE);
  return shadow;
}

void Register(const wchar_t* Name, WNDPROC Proc) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = Name;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
}

} // namespace

int main(int argc, char** argv) {
  Stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  Background = DecodeBackground();
  Register(L"SkeletonMain", MainProc);
  Register(L"SkeletonChild", ChildProc);
  Register(L"SkeletonShadow", DefWindowProcW);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - Width) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - Height) / 2;
  HWND shadow = MakeShadow(left, top);
  HWND main = CreateWindowExW(0, L"SkeletonMain", L"Qelvane", WS_POPUP | WS_CLIPCHILDREN, left, top, Width, Height,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  for (int i = 0; i < 25; ++i)
    CreateWindowExW(0, L"SkeletonChild", L"", WS_CHILD | WS_VISIBLE, 16 + (i % 5) * 108, 120 + (i / 5) * 46, 96, 36,
                    main, nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0)
    DispatchMessageW(&msg);
  DestroyWindow(shadow);
  Background.reset();
  Gdiplus::GdiplusShutdown(token);
  return 0;
}

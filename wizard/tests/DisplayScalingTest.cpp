// The wizard at other display scales: its window, every child window, the
// windowless controls' hit tests, the region and the painted pixels follow
// the form's DPI while every control keeps its logical rectangle; the
// system's DPI change message takes the rectangle it suggests.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/layout/DpiScale.h"
#include "drawing/GPBitmap.h"
#include "skin/SkinMng.h"
#include "skin/SkinStartup.h"
#include "ui/Application.h"
#include "ui/tests/UiTestSupport.h"
#include "wizard/BaseMsgBox.h"
#include "wizard/InstallerMain.h"
#include "wizard/tests/WizardTestSupport.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {

struct DisplayScalingTest : ::testing::Test {
  static void SetUpTestSuite() { ASSERT_TRUE(SkinMng().Loaded() || InitSkinEngineAtStartup()); }
  void SetUp() override { ParkPointer(); }
};

void ForEachWindowed(TWinControl& AParent, const std::function<void(TWinControl&)>& AVisit) {
  for (std::size_t i = 0; i < AParent.ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(AParent.Controls(i)); w && w->HandleAllocated()) {
      AVisit(*w);
      ForEachWindowed(*w, AVisit);
    }
}

// The window's size (a skinned form's client area is its whole window).
TRect SizeOf(HWND AWnd) {
  RECT r;
  GetWindowRect(AWnd, &r);
  return {0, 0, r.right - r.left, r.bottom - r.top};
}

// A window's rectangle in its parent's client area.
TRect WindowRectInParent(HWND AWnd) {
  RECT r;
  GetWindowRect(AWnd, &r);
  MapWindowPoints(nullptr, GetParent(AWnd), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

// The first visible windowless control directly on the form.
TControl* WindowlessChild(TWinControl& AForm) {
  for (std::size_t i = 0; i < AForm.ControlCount(); ++i)
    if (TControl* c = AForm.Controls(i); !c->IsWindowed() && c->Visible() && c->Width() > 4 && c->Height() > 4)
      return c;
  return nullptr;
}

// The window's pixels as the screen shows them (0x00RRGGBB).
std::vector<uint32_t> WindowPixels(HWND AWnd, int32_t& AWidth, int32_t& AHeight) {
  RedrawWindow(AWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  const TRect c = SizeOf(AWnd);
  AWidth = c.Right;
  AHeight = c.Bottom;
  std::vector<uint32_t> pixels(static_cast<std::size_t>(AWidth) * AHeight);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), AWidth, -AHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, AWidth, AHeight);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT wr;
  GetWindowRect(AWnd, &wr);
  BitBlt(mem, 0, 0, AWidth, AHeight, screen, wr.left, wr.top, SRCCOPY);
  SelectObject(mem, old);
  GetDIBits(mem, bmp, 0, static_cast<UINT>(AHeight), pixels.data(), &bi, DIB_RGB_COLORS);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  for (uint32_t& p : pixels)
    p &= 0x00FFFFFF;
  return pixels;
}

bool Near(uint32_t A, uint32_t B) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((A >> shift) & 0xFF) - static_cast<int>((B >> shift) & 0xFF)) > 24) return false;
  return true;
}

// A control's rectangle in its form's client area, in logical units.
TRect RectInForm(const TControl& AControl) {
  TRect r{AControl.Left(), AControl.Top(), AControl.Left() + AControl.Width(), AControl.Top() + AControl.Height()};
  for (const TWinControl* p = AControl.Parent(); p && p->Parent(); p = p->Parent()) {
    r.Left += p->Left();
    r.Right += p->Left();
    r.Top += p->Top();
    r.Bottom += p->Top();
  }
  return r;
}

int Luminance(uint32_t APixel) {
  return (299 * ((APixel >> 16) & 0xFF) + 587 * ((APixel >> 8) & 0xFF) + 114 * (APixel & 0xFF)) / 1000;
}

// The widths of the soft transitions along a row from X0 to X1 (exclusive):
// runs of pixels between the row's darkest and lightest by more than a
// fifth of the range on both sides. A row with little contrast has none.
std::vector<int> Transitions(const std::vector<uint32_t>& APixels, int32_t AWidth, int32_t Y, int32_t X0, int32_t X1) {
  std::vector<int> l;
  for (int32_t x = X0; x < X1; ++x)
    l.push_back(Luminance(APixels[static_cast<std::size_t>(Y) * AWidth + x]));
  const auto [lo, hi] = std::minmax_element(l.begin(), l.end());
  std::vector<int> runs;
  if (l.empty() || *hi - *lo < 80) return runs;
  const int low = *lo + (*hi - *lo) / 5, high = *hi - (*hi - *lo) / 5;
  int run = 0;
  for (int v : l) {
    if (v > low && v < high) {
      ++run;
    } else if (run) {
      runs.push_back(run);
      run = 0;
    }
  }
  return runs;
}

// How sharp a picture button looks: the widest transition across its left
// edge (a row through its middle) and the share of soft pixels (neither
// background nor stroke) among its caption's, in the middle half of the
// button. ARect: the button in the pixels' coordinates.
struct TSharpness {
  int Edge = 0;
  double Soft = 0;
};

TSharpness SharpnessOf(const std::vector<uint32_t>& APixels, int32_t AWidth, const TRect& ARect, int32_t AScale) {
  const int32_t w = ARect.Right - ARect.Left, h = ARect.Bottom - ARect.Top;
  TSharpness s;
  for (int run : Transitions(APixels, AWidth, ARect.Top + h / 2, ARect.Left - 4 * AScale, ARect.Left + 8 * AScale))
    s.Edge = std::max(s.Edge, run);
  int soft = 0, all = 0;
  for (int32_t y = ARect.Top + h / 4; y < ARect.Bottom - h / 4; ++y) {
    all += w / 2;
    for (int run : Transitions(APixels, AWidth, y, ARect.Left + w / 4, ARect.Right - w / 4))
      soft += run;
  }
  s.Soft = static_cast<double>(soft) / all;
  return s;
}

// The pixels stretched to twice their size with high-quality filtering:
// what a display at 200% would show of 1x art.
std::vector<uint32_t> Stretched2x(const std::vector<uint32_t>& APixels, int32_t AWidth, int32_t AHeight) {
  IGPBitmap from = TGPBitmap::Create(AWidth, AHeight), to = TGPBitmap::Create(2 * AWidth, 2 * AHeight);
  {
    TBitmapBits bits(from->Native());
    for (int32_t y = 0; y < AHeight; ++y)
      for (int32_t x = 0; x < AWidth; ++x)
        bits.View().At(x, y) = 0xFF000000u | APixels[static_cast<std::size_t>(y) * AWidth + x];
  }
  auto g = NewGraphics(to);
  g->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  g->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  g->DrawImage(from->Native(), Gdiplus::Rect(0, 0, 2 * AWidth, 2 * AHeight), 0, 0, AWidth, AHeight, Gdiplus::UnitPixel);
  std::vector<uint32_t> pixels(static_cast<std::size_t>(4) * AWidth * AHeight);
  TBitmapBits bits(to->Native(), Gdiplus::ImageLockModeRead);
  for (int32_t y = 0; y < 2 * AHeight; ++y)
    for (int32_t x = 0; x < 2 * AWidth; ++x)
      pixels[static_cast<std::size_t>(y) * 2 * AWidth + x] = bits.View().At(x, y) & 0x00FFFFFF;
  return pixels;
}

// Where a control's text shows: the bounding box of the window's pixels that
// change much in brightness when the text goes (ASetText(false)) and comes
// back, searched in ASearch: the strokes, not a background that changes a
// little. Empty when nothing changes.
TRect InkBox(HWND AWnd, const std::function<void(bool)>& ASetText, const TRect& ASearch) {
  int32_t w = 0, h = 0;
  ASetText(true);
  const std::vector<uint32_t> with = WindowPixels(AWnd, w, h);
  ASetText(false);
  const std::vector<uint32_t> without = WindowPixels(AWnd, w, h);
  ASetText(true);
  TRect box{ASearch.Right, ASearch.Bottom, ASearch.Left, ASearch.Top};
  for (int32_t y = std::max(ASearch.Top, 0); y < std::min(ASearch.Bottom, h); ++y)
    for (int32_t x = std::max(ASearch.Left, 0); x < std::min(ASearch.Right, w); ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      if (std::abs(Luminance(with[i]) - Luminance(without[i])) < 96) continue; // not the text's strokes
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
    }
  return box.Right > box.Left ? box : TRect{};
}

} // namespace

TEST_F(DisplayScalingTest, WindowsTakeTheirLogicalRectanglesScaledAtEveryDpi) {
  auto& wizard = ShownWizard();
  // Every control's window, the hidden pages' too (a control is given its
  // window when it first shows).
  const std::function<void(TWinControl&)> makeWindows = [&](TWinControl& AParent) {
    for (std::size_t i = 0; i < AParent.ControlCount(); ++i)
      if (auto* w = dynamic_cast<TWinControl*>(AParent.Controls(i))) {
        w->HandleNeeded();
        makeWindows(*w);
      }
  };
  makeWindows(wizard);
  std::vector<std::pair<TWinControl*, TRect>> logical;
  ForEachWindowed(wizard, [&](TWinControl& w) { logical.push_back({&w, w.BoundsRect()}); });
  ASSERT_GT(logical.size(), 5u);
  TControl* windowless = WindowlessChild(wizard);
  ASSERT_NE(windowless, nullptr);
  const TRect b = windowless->BoundsRect();
  const TPoint centre{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};

  for (int32_t dpi : {96, 120, 144, 192, 96}) {
    SCOPED_TRACE(dpi);
    wizard.SetDpi(dpi);
    Pump();
    EXPECT_EQ(wizard.Dpi(), dpi);
    EXPECT_EQ(SizeOf(wizard.Handle()), (TRect{0, 0, ScaleToDpi(562, dpi), ScaleToDpi(371, dpi)}));
    EXPECT_EQ(wizard.ClientWidth(), 562);
    EXPECT_EQ(wizard.ClientHeight(), 371);
    for (auto& [w, r] : logical) {
      EXPECT_EQ(w->BoundsRect(), r) << std::string(w->Name().begin(), w->Name().end());
      EXPECT_EQ(WindowRectInParent(w->HandleIfAllocated()), ScaleEdgesToDpi(r, dpi))
          << std::string(w->Name().begin(), w->Name().end());
    }
    // The region covers the window at its scale.
    RECT box{};
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(wizard.Handle(), region), ERROR);
    GetRgnBox(region, &box);
    DeleteObject(region);
    EXPECT_EQ(box.right, ScaleToDpi(562, dpi));
    EXPECT_EQ(box.bottom, ScaleToDpi(371, dpi));
    // A windowless control is found where the screen shows it.
    const TPoint screen = wizard.ClientToScreen(centre);
    POINT client{screen.X, screen.Y};
    ScreenToClient(wizard.Handle(), &client);
    EXPECT_EQ(client.x, ScaleToDpi(centre.X, dpi));
    EXPECT_EQ(client.y, ScaleToDpi(centre.Y, dpi));
    EXPECT_EQ(wizard.ScreenToClient(screen), centre);
    EXPECT_EQ(wizard.ControlAtPos(wizard.ScreenToClient(screen), true), windowless);
  }
  Application().FreeComponent(&wizard);
}

TEST_F(DisplayScalingTest, TextIsWholeAndInsideItsControlAtEveryDpi) {
  // The path edit, the status line and a prompt's text: at every scale the
  // text's pixels take the 96-DPI text's extent scaled (nothing cut off or
  // wrapped away) and stay inside the control's scaled rectangle.
  const auto check = [](TCustomForm& AForm, TControl& AControl, const std::function<void(bool)>& ASetText) {
    SetFocus(AForm.Handle()); // no caret in an edit
    // At the screen's corner, where the form at 200% fits on the screen.
    SetWindowPos(AForm.Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    TRect at96;
    for (int32_t dpi : {96, 120, 144, 192}) {
      SCOPED_TRACE(dpi);
      AForm.SetDpi(dpi);
      ASetText(true); // a label takes the size of its text
      Pump();
      const TRect control = ScaleEdgesToDpi(RectInForm(AControl), dpi);
      const int32_t margin = ScaleToDpi(12, dpi);
      const TRect ink =
          InkBox(AForm.Handle(), ASetText,
                 {control.Left - margin, control.Top - margin, control.Right + margin, control.Bottom + margin});
      std::printf("text at %d DPI: %d x %d in a control of %d x %d\n", dpi, RectWidth(ink), RectHeight(ink),
                  RectWidth(control), RectHeight(control));
      ASSERT_GT(RectWidth(ink), 0);
      EXPECT_GE(ink.Left, control.Left);
      EXPECT_GE(ink.Top, control.Top);
      EXPECT_LE(ink.Right, control.Right);
      EXPECT_LE(ink.Bottom, control.Bottom);
      if (dpi == 96) {
        at96 = ink;
        continue;
      }
      // Glyphs are hinted at each size: the extent scales within a few pixels.
      const int32_t w = ScaleToDpi(RectWidth(at96), dpi), h = ScaleToDpi(RectHeight(at96), dpi);
      EXPECT_NEAR(RectWidth(ink), w, std::max(3, w / 12));
      EXPECT_NEAR(RectHeight(ink), h, std::max(3, h / 8));
    }
    AForm.SetDpi(96);
    Pump();
  };
  {
    SCOPED_TRACE("path edit");
    auto& wizard = ShownWizard();
    wizard.NextPage();
    wizard.NextPage();
    check(wizard, *wizard.edtInstallPath,
          [&](bool AOn) { wizard.edtInstallPath->SetText(AOn ? L"C:\\Program Files (x86)\\Norventa" : L""); });
    SCOPED_TRACE("status line");
    wizard.NextPage();
    check(wizard, *wizard.lblInstallState,
          [&](bool AOn) { wizard.lblInstallState->SetCaption(AOn ? L"正在复制文件: Lumox.exe" : L""); });
    Application().FreeComponent(&wizard);
    Pump();
  }
  {
    SCOPED_TRACE("prompt");
    const std::wstring text = L"安装程序正在运行，请先关闭它，然后再试一次。";
    auto& box = TComponent::Create<TfrmBaseMsgBox>(Application());
    box.FinishCreation();
    box.SetBoxType(MB_OKCANCEL);
    box.SetContentText(text);
    box.PrepareBox();
    box.Show();
    SetForegroundWindow(box.Handle());
    Pump();
    check(box, *box.lblText, [&](bool AOn) { box.SetContentText(AOn ? text : L""); });
    Application().FreeComponent(&box);
  }
}

TEST_F(DisplayScalingTest, PicturesAreDrawnSharpAtTwiceTheScale) {
  // The button's picture has a variant drawn at 2x: at 200% its edge stays
  // a step and its caption's strokes keep their share of soft pixels, where
  // the 1x picture stretched smears both.
  auto& wizard = ShownWizard();
  const TRect button = RectInForm(*wizard.imgOKButton);
  int32_t w = 0, h = 0;
  const std::vector<uint32_t> at96 = WindowPixels(wizard.Handle(), w, h);
  const TSharpness sharp96 = SharpnessOf(at96, w, button, 1);
  const TSharpness stretched = SharpnessOf(Stretched2x(at96, w, h), 2 * w, ScaleEdgesToDpi(button, 192), 2);
  RECT suggested{40, 30, 40 + 1124, 30 + 742};
  SendMessageW(wizard.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  const TSharpness sharp192 = SharpnessOf(WindowPixels(wizard.Handle(), w, h), w, ScaleEdgesToDpi(button, 192), 2);
  ASSERT_EQ(w, 1124);
  std::printf(
      "edge transition and soft share of the caption: 100%% %d, %.3f; 200%% %d, %.3f; 100%% stretched %d, %.3f\n",
      sharp96.Edge, sharp96.Soft, sharp192.Edge, sharp192.Soft, stretched.Edge, stretched.Soft);
  EXPECT_GT(sharp96.Soft, 0);
  EXPECT_LE(sharp192.Edge, std::max(1, sharp96.Edge));
  EXPECT_LE(sharp192.Soft, sharp96.Soft * 1.1);
  EXPECT_LT(sharp192.Soft, stretched.Soft * 0.8);
  Application().FreeComponent(&wizard);
}

TEST_F(DisplayScalingTest, DpiChangeMessageTakesTheSuggestedRectangleAndPaintsTheScaledPicture) {
  auto& wizard = ShownWizard();
  int32_t w96 = 0, h96 = 0;
  const std::vector<uint32_t> at96 = WindowPixels(wizard.Handle(), w96, h96);
  ASSERT_EQ(w96, 562);
  RECT original;
  GetWindowRect(wizard.Handle(), &original);

  RECT suggested{40, 30, 40 + 843, 30 + 557};
  SendMessageW(wizard.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  EXPECT_EQ(wizard.Dpi(), 144);
  RECT wr;
  GetWindowRect(wizard.Handle(), &wr);
  EXPECT_EQ((TRect{wr.left, wr.top, wr.right, wr.bottom}), (TRect{40, 30, 40 + 843, 30 + 557}));
  EXPECT_EQ(wizard.ClientWidth(), 562);
  EXPECT_EQ(wizard.ClientHeight(), 371);

  // The whole window shows the 96-DPI picture at one and a half times its
  // size: nearly every pixel is its nearest logical pixel's colour (text
  // and picture edges differ, as they are drawn at the larger size).
  int32_t w144 = 0, h144 = 0;
  const std::vector<uint32_t> at144 = WindowPixels(wizard.Handle(), w144, h144);
  ASSERT_EQ(w144, 843);
  ASSERT_EQ(h144, 557);
  int same = 0;
  for (int32_t y = 0; y < h144; ++y)
    for (int32_t x = 0; x < w144; ++x) {
      const int32_t lx = std::min(ScaleFromDpi(x, 144), w96 - 1), ly = std::min(ScaleFromDpi(y, 144), h96 - 1);
      same += Near(at144[static_cast<std::size_t>(y) * w144 + x], at96[static_cast<std::size_t>(ly) * w96 + lx]);
    }
  EXPECT_GT(same, w144 * h144 * 85 / 100) << same << " of " << w144 * h144;

  // Back at 96 DPI, every pixel of the window's region is as before.
  RECT back = original;
  SendMessageW(wizard.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
  Pump();
  EXPECT_EQ(wizard.Dpi(), 96);
  EXPECT_EQ(SizeOf(wizard.Handle()), (TRect{0, 0, 562, 371}));
  int32_t wBack = 0, hBack = 0;
  const std::vector<uint32_t> again = WindowPixels(wizard.Handle(), wBack, hBack);
  ASSERT_EQ(again.size(), at96.size());
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  GetWindowRgn(wizard.Handle(), region);
  int differing = 0;
  for (int32_t y = 0; y < h96; ++y)
    for (int32_t x = 0; x < w96; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w96 + x;
      differing += PtInRegion(region, x, y) && again[i] != at96[i];
    }
  DeleteObject(region);
  EXPECT_EQ(differing, 0);
  Application().FreeComponent(&wizard);
}

// The skinned edit, memo and hot key on real windows: the native controls'
// text and keys read back, the border rings in each state compared on the
// screen's pixels, a failed border redraw, the transparent edit, and skin
// changes through the class lists.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "drawing/DrawingErrors.h"
#include "drawing/GdiBitmap.h"
#include "skin/SkinMng.h"
#include "skinui/SkinEdits.h"
#include "skinui/SkinFormBuffer.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "skinui/tests/SkinUiTestSupport.h"
#include "ui/tests/UiTestSupport.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {

// The pattern form, whose image its children may be refused.
class TEditPatternForm : public TPatternForm {
public:
  using TPatternForm::TPatternForm;
  // Throws only while FailImage is set and otherwise hands back the pattern form's own image, so a
  // test can make the parent's pixels unavailable to a child that reads them while redrawing its
  // border.
  const TGdiBitmap& FormBufferBitmap() const override {
    if (FailImage) throw EDrawingError(L"no image");
    return TPatternForm::FormBufferBitmap();
  }
  // Off by default; the failed-redraw test turns it on and back off.
  bool FailImage = false;
};

// What the screen shows of a window, its frame included.
struct TScreenShot {
  // Copies the whole window rectangle, frame included, from the window DC, so pixel (0, 0) is the
  // outer corner of the frame and not of the client area.
  explicit TScreenShot(TWinControl& AControl) {
    HWND w = AControl.Handle();
    RECT r;
    GetWindowRect(w, &r);
    Bitmap.SetSize(r.right - r.left, r.bottom - r.top);
    HDC dc = GetWindowDC(w);
    BitBlt(Bitmap.DC(), 0, 0, Bitmap.Width(), Bitmap.Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(w, dc);
  }
  // Drops the alpha byte so only colour is compared; the value reads as 0xRRGGBB, the layout
  // ScreenRgb builds.
  uint32_t At(int x, int y) const { return Bitmap.Pixels().At(x, y) & 0x00FFFFFF; }
  TGdiBitmap Bitmap;
};

// ColorToRGB resolves system colours such as clBtnFace; a COLORREF keeps red in its low byte, so
// the bytes are reordered: pure red 0x000000FF becomes 0xFF0000, matching TScreenShot::At.
uint32_t ScreenRgb(TColor AColor) {
  const COLORREF c = ColorToRGB(AColor);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Every pixel of ring ARing (0 = the window's edge) is AExpected(x, y).
::testing::AssertionResult RingIs(const TScreenShot& AShot, int ARing,
                                  const std::function<uint32_t(int, int)>& AExpected) {
  // Ring ARing is the rectangle inset ARing pixels from the window's edge; every third pixel along
  // its top and bottom rows and its left and right columns is sampled. For a 140 x 26 window and
  // ring 1, that is x = 1, 4, … 136 on rows 1 and 24, and y = 1, 4, … 22 on columns 1 and 138.
  const int w = AShot.Bitmap.Width(), h = AShot.Bitmap.Height();
  std::vector<std::pair<int, int>> points;
  for (int x = ARing; x < w - ARing; x += 3) {
    points.push_back({x, ARing});
    points.push_back({x, h - 1 - ARing});
  }
  for (int y = ARing; y < h - ARing; y += 3) {
    points.push_back({ARing, y});
    points.push_back({w - 1 - ARing, y});
  }
  // Stops at the first sampled mismatch and reports its position with both colours in hex.
  for (auto [x, y] : points) {
    if (AShot.At(x, y) != AExpected(x, y))
      return ::testing::AssertionFailure() << "ring " << ARing << " at " << x << "," << y << ": " << std::hex
                                           << AShot.At(x, y) << " instead of " << AExpected(x, y);
  }
  // Also reached when the ring has no pixels at all, for an inset of half the window's size or
  // more.
  return ::testing::AssertionSuccess();
}

struct SkinEditsTest : ::testing::Test {
  TEditPatternForm* Form = nullptr;
  // The skin is loaded once from the "SKIN" resource; later tests reuse whatever skin is then
  // loaded. A failed load aborts the test before any form exists.
  void SetUp() override {
    if (!SkinMng().Loaded()) {
      ASSERT_TRUE(SkinMng().ChangeSkinRes(L"SKIN", false));
    }
    Form = &Application().CreateForm<TEditPatternForm>();
  }
  // Frees the form only if it is still live, so a form already gone is not freed again.
  void TearDown() override {
    if (Application().IsLiveForm(Form)) Application().FreeComponent(Form);
  }
  // The form owns each child, so the children go with the form in TearDown; bounds are set before
  // the parent is.
  template <class T> T& Child(int l, int t, int w, int h) {
    T& c = TComponent::Create<T>(*Form);
    c.SetBounds(l, t, w, h);
    c.SetParent(Form);
    return c;
  }
  // UpdateWindow paints at once and Pump handles what follows, so screenshots taken after this see
  // drawn pixels.
  void Show() {
    Form->FinishCreation();
    Form->Show();
    UpdateWindow(Form->Handle());
    Pump();
  }
  // Maps a pixel of the control's window to the form's pattern at the control's Left/Top offset;
  // this holds because every child here sits directly on the form. The lambda keeps a reference,
  // so the control must outlive it.
  std::function<uint32_t(int, int)> Parent(TControl& AControl) {
    return [&AControl](int x, int y) { return PatternAt(AControl.Left() + x, AControl.Top() + y) & 0xFFFFFF; };
  }
  // The colour is converted once, when the function is built.
  static std::function<uint32_t(int, int)> Solid(TColor AColor) {
    return [c = ScreenRgb(AColor)](int, int) { return c; };
  }
  // An edit, a memo and a hot key on the form, shown.
  struct TFramed {
    const char* Name;
    TWinControl* Control;
  };
  // The three controls do not overlap, and all lie above and left of (300, 230), where the tests
  // park the pointer.
  std::array<TFramed, 3> ShowFramedControls() {
    auto& edit = Child<TSkinEdit>(20, 20, 140, 26);
    auto& memo = Child<TSkinFlatMemo>(20, 60, 160, 80);
    auto& hotKey = Child<TSkinHotKey>(20, 160, 120, 24);
    Show();
    return {{{"edit", &edit}, {"memo", &memo}, {"hot key", &hotKey}}};
  }
};

} // namespace

TEST_F(SkinEditsTest, EachControlsBorderShowsTheParentOrTheHoverRingThenItsFrames) {
  for (const TFramed& c : ShowFramedControls()) {
    SCOPED_TRACE(c.Name);
    // Parks the pointer away from every control so none is hovered.
    MoveTo(*Form, 300, 230); // away from every control
    TScreenShot normal(*c.Control);
    // Unhovered and unfocused: the outer ring shows the parent, then one inside-frame ring, then
    // the control's own colour.
    EXPECT_TRUE(RingIs(normal, 0, Parent(*c.Control)));
    EXPECT_TRUE(RingIs(normal, 1, Solid(SkinEditInsideFrameColor)));
    EXPECT_TRUE(RingIs(normal, 2, Solid(c.Control->Color())));
    EXPECT_TRUE(RingIs(normal, 3, Solid(c.Control->Color())));

    // Hovering turns the outer ring into the outer frame colour.
    MoveTo(*c.Control, 30, 10);
    TScreenShot hover(*c.Control);
    EXPECT_TRUE(RingIs(hover, 0, Solid(SkinEditOuterFrameColor)));
    EXPECT_TRUE(RingIs(hover, 1, Solid(SkinEditInsideFrameColor)));

    MoveTo(*Form, 300, 230);
    EXPECT_TRUE(RingIs(TScreenShot(*c.Control), 0, Parent(*c.Control)));

    // The focus ring: unlike the normal frames, and gone with the focus.
    c.Control->SetFocus();
    // Lets the focus messages and the border repaint run before the screenshot.
    Pump();
    TScreenShot focused(*c.Control);
    EXPECT_TRUE(RingIs(focused, 0, Parent(*c.Control)));
    EXPECT_TRUE(RingIs(focused, 1, Solid(SkinEditFocusFrameColor)));
    EXPECT_TRUE(RingIs(focused, 2, Solid(SkinEditFocusInnerColor)));
    EXPECT_TRUE(RingIs(focused, 3, Solid(c.Control->Color())));
    // The plain Win32 call hands focus to the form's window, so the control loses it.
    SetFocus(Form->Handle());
    Pump();
    EXPECT_TRUE(RingIs(TScreenShot(*c.Control), 1, Solid(SkinEditInsideFrameColor)));
    EXPECT_TRUE(RingIs(TScreenShot(*c.Control), 2, Solid(c.Control->Color())));
  }
}

TEST_F(SkinEditsTest, AFailedBorderRedrawIsLoggedUnderTheControlsClassNeverThrown) {
  auto& edit = Child<TSkinEdit>(20, 20, 140, 26);
  auto& memo = Child<TSkinFlatMemo>(20, 60, 160, 80);
  auto& hotKey = Child<TSkinHotKey>(20, 160, 120, 24);
  Show();
  // Removes the old log so that what is read below comes only from these redraws.
  MoveTo(*Form, 300, 230); // not hovered: the outer ring needs the parent's image
  DeleteFileW(SkinLogPath().c_str());
  Form->FailImage = true;
  struct Case {
    const char* ClassField;
    std::function<void()> Redraw;
  } cases[] = {{"ClassName:TSkinEdit ", [&] { edit.RedrawBorder(); }},
               {"ClassName:TSkinFlatMemo ", [&] { memo.RedrawBorder(); }},
               {"ClassName:TSkinHotKey ", [&] { hotKey.RedrawBorder(); }}};
  // Each redraw must not throw, and must write a log line with the exception text and the name of
  // the redraw.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ClassField);
    EXPECT_NO_THROW(c.Redraw());
    const std::string log = SkinLogText();
    // The trailing space in each ClassField keeps one class name from matching a longer one that
    // starts with it.
    const std::size_t line = log.find(c.ClassField);
    ASSERT_NE(line, std::string::npos) << log;
    // With no newline after it, find returns npos, and substr clamps to the end of the log.
    const std::string text = log.substr(line, log.find('\n', line) - line);
    EXPECT_NE(text.find("ExceptionMsg:no image"), std::string::npos) << text;
    EXPECT_NE(text.find("AdditionalMsg:RedrawBorder"), std::string::npos) << text;
  }
  // Hands the image back for whatever paints after the loop.
  Form->FailImage = false;
}

TEST_F(SkinEditsTest, ATransparentEditShowsTheParentBehindItsTextAndOnlyTheOuterRing) {
  auto& edit = Child<TSkinEdit>(30, 40, 200, 28);
  edit.SetText(L"透明");
  edit.SetBkgndTransparent(true);
  Show();
  EXPECT_EQ(edit.Text(), L"透明");
  TScreenShot shot(edit);
  EXPECT_TRUE(RingIs(shot, 0, Parent(edit)));
  // No frame inside it: right of the text the client area is the parent's
  // image, up to the outer ring.
  for (int x : {1, 2, 150, 190, 198})
    for (int y : {1, 6, 20, 26}) {
      // Skips the left half of the interior, where the text may draw. Points at x 198 and y 26 of
      // this 200 x 28 window lie on ring 1, where an opaque edit draws its inside frame; here they
      // must show the parent.
      if (x < 100 && y > 1 && y < 26) continue; // where the text may be
      EXPECT_EQ(shot.At(x, y), PatternAt(30 + x, 40 + y) & 0xFFFFFF) << x << "," << y;
    }
}

TEST_F(SkinEditsTest, TextAndKeysReadBackAndTheReadOnlyLookRefusesTyping) {
  auto& edit = Child<TSkinEdit>(20, 20, 160, 26);
  auto& memo = Child<TSkinFlatMemo>(20, 60, 160, 80);
  auto& hotKey = Child<TSkinHotKey>(20, 160, 120, 24);
  Show();
  edit.SetText(L"abc");
  // Puts the caret after "abc". Posted characters go through the queue as typed keys do, and Pump
  // delivers them.
  SendMessageW(edit.Handle(), EM_SETSEL, 3, 3);
  PostMessageW(edit.Handle(), WM_CHAR, L'd', 0);
  Pump();
  EXPECT_EQ(edit.Text(), L"abcd");

  // Typing, Backspace, Delete and paste must all be refused, while Home still moves the caret.
  edit.BkgndReadOnly = true;
  PostMessageW(edit.Handle(), WM_CHAR, L'e', 0);
  PostMessageW(edit.Handle(), WM_CHAR, VK_BACK, 0);
  PostMessageW(edit.Handle(), WM_KEYDOWN, VK_HOME, 0);
  Pump();
  // 99 is not a valid position here, so a value the message left unchanged would show.
  DWORD start = 99, end = 99;
  SendMessageW(edit.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u); // navigation still works
  PostMessageW(edit.Handle(), WM_KEYDOWN, VK_DELETE, 0);
  PostMessageW(edit.Handle(), WM_PASTE, 0, 0);
  Pump();
  EXPECT_EQ(edit.Text(), L"abcd");
  edit.BkgndReadOnly = false;
  // Writable again: Delete at caret 0 removes the 'a', leaving "bcd".
  PostMessageW(edit.Handle(), WM_KEYDOWN, VK_DELETE, 0);
  Pump();
  EXPECT_EQ(edit.Text(), L"bcd");

  memo.SetLines({L"第一行", L"second"});
  EXPECT_EQ(memo.Lines(), (std::vector<std::wstring>{L"第一行", L"second"}));
  // The text lies in the client area inside the rings: the edit's 3-D
  // border and one more pixel, the memo's four pixels.
  EXPECT_EQ(ClientOffsetInWindow(edit.Handle()).x, 3);
  EXPECT_EQ(ClientOffsetInWindow(memo.Handle()).y, 4);
  RECT client;
  GetClientRect(memo.Handle(), &client);
  // Four pixels of rings on each side: client width = window width − 2 × 4.
  EXPECT_EQ(client.right, memo.Width() - 8);
  memo.SetWordWrap(false); // a new window keeps the text
  EXPECT_EQ(memo.Lines().size(), 2u);

  hotKey.SetHotKey('K');
  hotKey.SetModifiers(hkCtrl | hkShift);
  // HKM_GETHOTKEY returns the virtual key in the low byte and the modifier flags in the next byte.
  const LRESULT held = SendMessageW(hotKey.Handle(), HKM_GETHOTKEY, 0, 0);
  EXPECT_EQ(LOBYTE(held), 'K');
  EXPECT_EQ(HIBYTE(LOWORD(held)), hkCtrl | hkShift);
  EXPECT_EQ(hotKey.HotKey(), 'K');
  // Its text shows inside the repainted border.
  MoveTo(hotKey, 10, 10);
  const TScreenShot shot(hotKey);
  int ink = 0;
  // Counts pixels at least 4 pixels in from the window's edge whose blue byte is below 0x60, taken
  // here as the text's dark ink.
  for (int y = 4; y < shot.Bitmap.Height() - 4; ++y)
    for (int x = 4; x < shot.Bitmap.Width() - 4; ++x)
      ink += (shot.At(x, y) & 0xFF) < 0x60;
  EXPECT_GT(ink, 20);
  // The control reads the key from the scan code, as a real key press has it.
  PostMessageW(hotKey.Handle(), WM_KEYDOWN, 'Q', (MapVirtualKeyW('Q', MAPVK_VK_TO_VSC) << 16) | 1);
  Pump();
  EXPECT_EQ(hotKey.HotKey(), 'Q'); // typed into the control
}

TEST_F(SkinEditsTest, ASkinChangeGivesEveryMemberTheSkinFont) {
  auto& edit = Child<TSkinEdit>(20, 20, 160, 26);
  auto& memo = Child<TSkinFlatMemo>(20, 60, 160, 80);
  auto& hotKey = Child<TSkinHotKey>(20, 160, 120, 24);
  edit.SetReadOnly(true);
  Show(); // Loaded: the skin font, and the read-only edit's face colour
  EXPECT_EQ(edit.Color(), clBtnFace);
  // Widens the skin font's name element by element for comparison with the controls' wide font
  // names.
  const std::wstring skinFont(SkinMng().SkinFont().Name.begin(), SkinMng().SkinFont().Name.end());
  for (TControl* c : std::initializer_list<TControl*>{&edit, &memo, &hotKey}) {
    // A font that differs from the skin's, so the reload below must visibly reset it.
    c->Font().SetName(L"Tahoma");
    c->Font().SetSize(20);
  }
  ASSERT_TRUE(SkinMng().ChangeSkinRes(L"SKIN", true));
  for (TControl* c : std::initializer_list<TControl*>{&edit, &memo, &hotKey}) {
    EXPECT_EQ(c->Font().Name(), skinFont) << std::string(c->ClassName().begin(), c->ClassName().end());
    EXPECT_EQ(c->Font().Size(), SkinMng().SkinFont().Size);
  }
}

namespace {
// A control that takes Enter as a dialog key, as a default button does.
class TDefaultTaker : public TSkinFlatMemo {
public:
  using TSkinFlatMemo::TSkinFlatMemo;
  // Counts and takes only Enter; for any other key, Taken stays unchanged and the key is refused.
  bool CMDialogKey(WORD Key, TShiftState) override { return Key == VK_RETURN && ++Taken > 0; }
  int Taken = 0;
};

void PostKey(TWinControl& AControl, WORD AKey) {
  PostMessageW(AControl.Handle(), WM_KEYDOWN, AKey, (MapVirtualKeyW(AKey, MAPVK_VK_TO_VSC) << 16) | 1);
  // For the key-up, bits 30 and 31 of lParam are set (key was down, now released) as in a real
  // release.
  PostMessageW(AControl.Handle(), WM_KEYUP, AKey, (MapVirtualKeyW(AKey, MAPVK_VK_TO_VSC) << 16) | 0xC0000001);
  Pump();
}
} // namespace

TEST_F(SkinEditsTest, EnterBreaksTheMemosLineOnlyWithWantReturnsAndGoesToTheFormOtherwise) {
  auto& memo = Child<TSkinFlatMemo>(20, 60, 160, 80);
  auto& taker = Child<TDefaultTaker>(200, 60, 60, 40);
  // Kept hidden until each case decides whether a default control is present.
  taker.SetVisible(false); // offered dialog keys only while visible
  Show();
  struct TCase {
    const char* Name;
    bool WantReturns, Default;
    std::wstring Text;
    int Taken;
  };
  const TCase cases[] = {
      {"WantReturns: a line break", true, true, L"ab\r\n", 0},
      {"no WantReturns: the default control takes it", false, true, L"ab", 1},
      {"no WantReturns and no default control: still no line break", false, false, L"ab", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    memo.WantReturns = c.WantReturns;
    taker.SetVisible(c.Default);
    taker.Taken = 0;
    // Each case starts the same way: text "ab", the memo focused, the caret at its end (position
    // 2).
    memo.SetText(L"ab");
    memo.SetFocus();
    SendMessageW(memo.Handle(), EM_SETSEL, 2, 2);
    PostKey(memo, VK_RETURN);
    EXPECT_EQ(memo.Text(), c.Text);
    EXPECT_EQ(taker.Taken, c.Taken);
  }
}

TEST_F(SkinEditsTest, TheReadOnlyLookRefusesInputMethodText) {
  auto& edit = Child<TSkinEdit>(20, 20, 160, 26);
  Show();
  struct TCase {
    const char* Name;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
  };
  const TCase cases[] = {
      {"a character", WM_CHAR, L'x', 0},
      {"an IME character", WM_IME_CHAR, L'中', 0},
      {"an IME result string", WM_IME_COMPOSITION, L'中', GCS_RESULTSTR},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    edit.SetText(L"abc");
    SendMessageW(edit.Handle(), EM_SETSEL, 3, 3);
    // Read-only is set after the caret is placed, and cleared after each case.
    edit.BkgndReadOnly = true;
    PostMessageW(edit.Handle(), c.Msg, c.WParam, c.LParam);
    Pump();
    EXPECT_EQ(edit.Text(), L"abc");
    edit.BkgndReadOnly = false;
  }
  // Writable, an IME character types as any character does.
  PostMessageW(edit.Handle(), WM_IME_CHAR, L'中', 0);
  Pump();
  EXPECT_EQ(edit.Text(), L"abc中");
}

TEST_F(SkinEditsTest, APasswordFieldLimitsMasksAndCasesItsTextAndSelectsItOnTab) {
  auto& other = Child<TSkinEdit>(20, 60, 160, 26);
  auto& edit = Child<TSkinEdit>(20, 20, 160, 26);
  edit.SetMaxLength(6);
  edit.SetPasswordChar(L'*');
  edit.SetCharCase(ecUpperCase);
  edit.AutoSelect = true;
  Show();
  EXPECT_EQ(SendMessageW(edit.Handle(), EM_GETPASSWORDCHAR, 0, 0), L'*');
  EXPECT_EQ(SendMessageW(edit.Handle(), EM_GETLIMITTEXT, 0, 0), 6);
  edit.SetFocus();
  // Eight characters with a limit of 6, upper-cased: "SECRET".
  for (wchar_t ch : std::wstring(L"secret!!"))
    PostMessageW(edit.Handle(), WM_CHAR, ch, 0);
  Pump();
  EXPECT_EQ(edit.Text(), L"SECRET") << "upper case, at most six";

  // Changing the settings on a live window: lower case keeps the text and
  // cases it, no limit lets more in, no password char shows the text.
  edit.SetCharCase(ecLowerCase);
  EXPECT_EQ(edit.Text(), L"secret");
  EXPECT_EQ(SendMessageW(edit.Handle(), EM_GETPASSWORDCHAR, 0, 0), L'*') << "kept by the new window";
  edit.SetMaxLength(0);
  edit.SetPasswordChar(0);
  EXPECT_EQ(SendMessageW(edit.Handle(), EM_GETPASSWORDCHAR, 0, 0), 0);
  // The caret goes to the end; 'X' is lower-cased by the still-lower case setting: "secretx",
  // seven characters now that the limit is gone.
  SendMessageW(edit.Handle(), EM_SETSEL, 6, 6);
  PostMessageW(edit.Handle(), WM_CHAR, L'X', 0);
  Pump();
  EXPECT_EQ(edit.Text(), L"secretx");

  // Focus from the keyboard selects everything; a mouse press keeps the caret.
  struct TCase {
    const char* Name;
    bool AutoSelect;
    DWORD Start, End;
  };
  // With AutoSelect, keyboard focus selects all 7 characters; without it, the caret stays at 2,
  // where EM_SETSEL put it while the edit was unfocused.
  const TCase cases[] = {{"AutoSelect", true, 0, 7}, {"without AutoSelect", false, 2, 2}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    edit.AutoSelect = c.AutoSelect;
    other.SetFocus();
    SendMessageW(edit.Handle(), EM_SETSEL, 2, 2);
    Pump();
    // Tab from the other edit must land on this one, which the ASSERT checks before the selection
    // is read.
    PostKey(other, VK_TAB);
    ASSERT_EQ(GetFocus(), edit.Handle());
    DWORD start = 99, end = 99;
    SendMessageW(edit.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, c.Start);
    EXPECT_EQ(end, c.End);
  }
}

TEST_F(SkinEditsTest, AtTwiceTheScaleEveryRingAndTheFrameAreTwiceAsWide) {
  const std::array<TFramed, 3> controls = ShowFramedControls();
  // Client offsets at 96 DPI, the baseline for doubling.
  std::array<POINT, 3> frame96{}; // where each client area starts at 96 DPI
  for (size_t i = 0; i < controls.size(); ++i)
    frame96[i] = ClientOffsetInWindow(controls[i].Control->Handle());
  // 192 is twice 96, so each one-pixel ring should become two.
  Form->SetDpi(192);
  Pump();
  for (size_t i = 0; i < controls.size(); ++i) {
    const TFramed& c = controls[i];
    SCOPED_TRACE(c.Name);
    const POINT frame = ClientOffsetInWindow(c.Control->Handle());
    EXPECT_EQ(frame.x, 2 * frame96[i].x);
    EXPECT_EQ(frame.y, 2 * frame96[i].y);
    // Hovered at 2×: outer frame colour on rings 0–1 and inside-frame colour on rings 2–3.
    MoveTo(*c.Control, 30, 10);
    TScreenShot hover(*c.Control);
    for (int ring : {0, 1})
      EXPECT_TRUE(RingIs(hover, ring, Solid(SkinEditOuterFrameColor)));
    for (int ring : {2, 3})
      EXPECT_TRUE(RingIs(hover, ring, Solid(SkinEditInsideFrameColor)));
    c.Control->SetFocus();
    Pump();
    // The pointer leaves after focusing, so the focus rings are read without the hover ring.
    MoveTo(*Form, 300, 230);
    TScreenShot focused(*c.Control);
    for (int ring : {2, 3})
      EXPECT_TRUE(RingIs(focused, ring, Solid(SkinEditFocusFrameColor)));
    for (int ring : {4, 5})
      EXPECT_TRUE(RingIs(focused, ring, Solid(SkinEditFocusInnerColor)));
    for (int ring : {6, 7})
      EXPECT_TRUE(RingIs(focused, ring, Solid(c.Control->Color())));
    // Takes the focus away so the next control starts unfocused.
    SetFocus(Form->Handle());
    Pump();
  }
}

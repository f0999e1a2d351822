// Keyboard and screen readers in the toolkit: the focused control takes its
// keys first, then the form (Tab, Enter's default control, Escape); Tab skips
// what cannot take the focus and windowless controls take it too; the focus
// mark shows only after keyboard use; every control answers a reader with
// its name, role, state and value, and raises the events a reader follows.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/CustomControl.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/ProgressBar.h"
#include "ui/tests/UiTestSupport.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {

class TKeyForm : public TForm {
public:
  explicit TKeyForm(TComponent* AOwner) : TForm(AOwner) {
    SetBounds(100, 100, 400, 300);
    SetBorderStyle(bsNone);
    SetCaption(L"Keys");
    Panel = &Create<TCustomControl>(*this);
    Panel->SetBounds(10, 10, 200, 150);
    Panel->SetColor(RGB(255, 255, 255));
    Panel->SetParent(this);
    A = &Stop(Panel, L"Alpha", 20, 20);
    B = &Stop(Panel, L"Beta", 100, 20);
    Edit = &Create<TEdit>(*this);
    Edit->SetBounds(250, 10, 100, 24);
    Edit->AccessibleName = L"Path";
    Edit->SetText(L"C:\\x");
    Edit->SetParent(this);
    C = &Stop(this, L"Gamma", 250, 100);
    C->TabOrder = -1; // first, though last in the tree
    C->AccessibleRole = ROLE_SYSTEM_LINK;
    Hidden = &Stop(this, L"Hidden", 250, 140);
    Hidden->Hide();
    Off = &Stop(this, L"Off", 300, 140);
    Off->SetEnabled(false);
    Bar = &Create<TProgressBar>(*this);
    Bar->SetBounds(250, 200, 100, 20);
    Bar->AccessibleName = L"Progress";
    Bar->SetRange(0, 200);
    Bar->SetPosition(80);
    Bar->SetParent(this);
  }
  TControl* DefaultControl() const override { return B; }
  bool EscapeKey() override {
    Log.push_back(L"escape");
    return true;
  }
  std::vector<std::wstring> Log;
  TCustomControl* Panel;
  TGraphicControl *A, *B, *C, *Hidden, *Off;
  TEdit* Edit;
  TProgressBar* Bar;

private:
  TGraphicControl& Stop(TWinControl* AParent, const wchar_t* ACaption, int32_t L, int32_t T) {
    TGraphicControl& c = Create<TGraphicControl>(*this);
    c.SetName(ACaption);
    c.SetCaption(ACaption);
    c.SetBounds(L, T, 50, 30);
    c.TabStop = true;
    c.AccessibleRole = ROLE_SYSTEM_PUSHBUTTON;
    c.OnClick = [this, ACaption](TObject*) { Log.push_back(std::wstring(ACaption) + L" click"); };
    c.SetParent(AParent);
    return c;
  }
};

struct KeyboardTest : ::testing::Test {
  TKeyForm* Form = nullptr;
  void SetUp() override {
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)com;
    ParkPointer();
    Form = &Application().CreateForm<TKeyForm>();
    Form->Show();
    SetForegroundWindow(Form->Handle());
    Pump();
  }
  void TearDown() override {
    if (Application().IsLiveForm(Form)) Application().FreeComponent(Form);
  }
  std::wstring Focused() const {
    TControl* c = Form->Tracker().FocusedControl();
    return c ? (c == Form ? L"form" : (c->Caption().empty() ? std::wstring(c->ClassName()) : c->Caption())) : L"none";
  }
};

// Pixels of AControl's rectangle, as its parent window shows them, that are
// not the parent's plain white.
int MarkedPixels(const TControl& AControl) {
  HWND parent = AControl.Parent()->HandleIfAllocated();
  UpdateWindow(parent);
  HDC dc = GetDC(parent);
  int marked = 0;
  for (int y = AControl.Top(); y < AControl.Top() + AControl.Height(); ++y)
    for (int x = AControl.Left(); x < AControl.Left() + AControl.Width(); ++x)
      marked += GetPixel(dc, x, y) != RGB(255, 255, 255);
  ReleaseDC(parent, dc);
  return marked;
}

// The client-area events a reader would hear, as a window-event hook gets
// them (a hook procedure follows the system's calling convention).
std::vector<DWORD>& HeardEvents() {
  static std::vector<DWORD> events;
  return events;
}
void CALLBACK HearClientEvent(HWINEVENTHOOK, DWORD AEvent, HWND, LONG AObject, LONG, DWORD, DWORD) {
  if (AObject == OBJID_CLIENT) HeardEvents().push_back(AEvent);
}

} // namespace

TEST_F(KeyboardTest, TabAndShiftTabVisitTheStopsThatCanTakeTheFocusInTabOrder) {
  std::vector<std::wstring> forward, back;
  for (int i = 0; i < 5; ++i) {
    PressKey(VK_TAB);
    forward.push_back(Focused());
  }
  for (int i = 0; i < 5; ++i) {
    PressKey(VK_TAB, true);
    back.push_back(Focused());
  }
  EXPECT_EQ(forward, (std::vector<std::wstring>{L"Gamma", L"Alpha", L"Beta", L"TEdit", L"Gamma"}));
  EXPECT_EQ(back, (std::vector<std::wstring>{L"TEdit", L"Beta", L"Alpha", L"Gamma", L"TEdit"}));
}

TEST_F(KeyboardTest, KeysGoToTheFocusedControlFirstThenToTheForm) {
  struct {
    const char* Case;
    TControl* Focus; // null: the form
    WORD Key;
    std::vector<std::wstring> Log;
    std::wstring EditText;
  } rows[] = {
      {"Enter on a windowless button", Form->A, VK_RETURN, {L"Alpha click"}, L"C:\\x"},
      {"Space on a windowless button", Form->A, VK_SPACE, {L"Alpha click"}, L"C:\\x"},
      {"Space in the edit types", Form->Edit, VK_SPACE, {}, L"C:\\x "},
      {"Enter in the edit: the default control", Form->Edit, VK_RETURN, {L"Beta click"}, L"C:\\x"},
      {"Enter with the form focused: the default control", nullptr, VK_RETURN, {L"Beta click"}, L"C:\\x"},
      {"Escape: the form's", Form->A, VK_ESCAPE, {L"escape"}, L"C:\\x"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Case);
    Form->Edit->SetText(L"C:\\x");
    SetFocus(Form->Handle());
    if (row.Focus) Form->FocusControl(*row.Focus);
    Pump();
    ASSERT_EQ(Form->Tracker().FocusedControl(), row.Focus ? row.Focus : Form);
    Form->Log.clear();
    if (row.Focus == Form->Edit) SendMessageW(Form->Edit->Handle(), EM_SETSEL, 4, 4);
    PressKey(row.Key);
    EXPECT_EQ(Form->Log, row.Log);
    EXPECT_EQ(Form->Edit->Text(), row.EditText);
  }
  // A disabled default control takes Enter without acting.
  Form->B->SetEnabled(false);
  SetFocus(Form->Handle());
  Form->Log.clear();
  PressKey(VK_RETURN);
  EXPECT_TRUE(Form->Log.empty());
}

TEST_F(KeyboardTest, HidingTheFocusedControlLeavesTheFocusWithTheForm) {
  Form->FocusControl(*Form->B);
  Pump();
  ASSERT_EQ(Focused(), L"Beta");
  Form->Panel->Hide();
  EXPECT_EQ(Focused(), L"form");
  PressKey(VK_TAB);
  EXPECT_EQ(Focused(), L"Gamma") << "Tab starts again at the first stop";
}

TEST_F(KeyboardTest, TheFocusMarkShowsOnlyAfterKeyboardUseAndFollowsTheFocus) {
  Form->FocusControl(*Form->A);
  Pump();
  EXPECT_EQ(MarkedPixels(*Form->A), 0) << "focus given without the keyboard shows no mark";
  PressKey(VK_TAB); // to Beta
  EXPECT_EQ(MarkedPixels(*Form->A), 0);
  EXPECT_GT(MarkedPixels(*Form->B), 50) << "a dotted mark round the focused control";
  PressKey(VK_TAB); // to the edit
  EXPECT_EQ(MarkedPixels(*Form->B), 0) << "the mark goes with the focus";
  // The form keeping the focus for lack of a stop shows none round itself.
  SetFocus(Form->Handle());
  PressKey(VK_ESCAPE);
  UpdateWindow(Form->Handle());
  HDC dc = GetDC(Form->Handle());
  const COLORREF face = GetPixel(dc, 5, 5);
  int marked = 0;
  for (int x = 0; x < 5; ++x)
    marked += (GetPixel(dc, x, 1) != face) + (GetPixel(dc, 1, x) != face);
  ReleaseDC(Form->Handle(), dc);
  EXPECT_EQ(marked, 0);
}

TEST_F(KeyboardTest, ReadersGetNamesRolesStatesValuesActionsAndEvents) {
  const std::vector<TAccItem> items = AccessibleWalk(Form->Handle());
  const auto find = [&](const std::wstring& AName) {
    for (const TAccItem& i : items)
      if (i.Name == AName) return i;
    ADD_FAILURE() << "no element named as asked";
    return TAccItem{};
  };
  struct {
    const wchar_t* Name;
    long Role;
    long StateOn, StateOff;
    const wchar_t* Value;
  } rows[] = {
      {L"Alpha", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE,
       L""},
      {L"Gamma", ROLE_SYSTEM_LINK, STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_FOCUSED, L""},
      {L"Path", ROLE_SYSTEM_TEXT, STATE_SYSTEM_FOCUSABLE, 0, L"C:\\x"},
      {L"Hidden", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_INVISIBLE, 0, L""},
      {L"Off", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_UNAVAILABLE, 0, L""},
      {L"Progress", ROLE_SYSTEM_PROGRESSBAR, STATE_SYSTEM_READONLY, 0, L"40%"},
  };
  for (const auto& row : rows) {
    const TAccItem i = find(row.Name);
    SCOPED_TRACE(testing::Message() << "role " << row.Role);
    EXPECT_EQ(i.Role, row.Role);
    EXPECT_EQ(i.State & row.StateOn, row.StateOn);
    EXPECT_EQ(i.State & row.StateOff, 0);
    EXPECT_EQ(i.Value, row.Value);
  }
  EXPECT_EQ(items.size(), 8u) << "the panel and its two buttons, and the form's five other children";

  // Events: a value, a name and a state change each reach a listener.
  std::vector<DWORD>& events = HeardEvents();
  events.clear();
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, &HearClientEvent,
                                       GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  Form->Bar->SetPosition(81); // still 40%: no change a reader hears
  Form->Bar->SetPosition(100);
  Form->A->SetCaption(L"Alpha 2");
  Form->Off->SetEnabled(true);
  Pump();
  UnhookWinEvent(hook);
  EXPECT_EQ(events, (std::vector<DWORD>{EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_STATECHANGE}));
  EXPECT_EQ(find(L"Progress").Value, L"40%") << "the walk above was before the change";
  EXPECT_EQ(AccessibleWalk(Form->Handle()).back().Value, L"50%");

  // The default action runs from the message loop.
  IAccessible* panel = nullptr;
  ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(Form->Panel->Handle(), static_cast<DWORD>(OBJID_CLIENT),
                                                      __uuidof(IAccessible), reinterpret_cast<void**>(&panel)));
  VARIANT a;
  VariantInit(&a);
  a.vt = VT_I4;
  a.lVal = 1;
  Form->Log.clear();
  EXPECT_HRESULT_SUCCEEDED(panel->accDoDefaultAction(a));
  EXPECT_TRUE(Form->Log.empty());
  Pump();
  EXPECT_EQ(Form->Log, std::vector<std::wstring>{L"Alpha click"});
  panel->Release();
}

// The wizard, the agreement and the prompts by keyboard and as a screen
// reader reads them: Tab visits each page's controls in reading order and
// raises a focus event for each; Space ticks the agreement box and its state
// reaches the reader; the walk of every page, the agreement and every prompt
// names each interactive control with its role.
#include <gtest/gtest.h>
#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "skin/SkinMng.h"
#include "skin/SkinStartup.h"
#include "ui/Application.h"
#include "ui/Timer.h"
#include "ui/tests/UiTestSupport.h"
#include "wizard/Agreement.h"
#include "wizard/InstallerMain.h"
#include "wizard/tests/WizardTestSupport.h"
#include "wizard/Prompts.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {

struct KeyboardAccessTest : ::testing::Test {
  static void SetUpTestSuite() {
    UseComForTests();
    ASSERT_TRUE(SkinMng().Loaded() || InitSkinEngineAtStartup());
  }
  void SetUp() override { ParkPointer(); }
  static void UseComForTests() {
    static const HRESULT once = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)once;
  }
};

template <class T> T& NewPrompt() {
  T& prompt = TComponent::Create<T>(Application());
  prompt.FinishCreation();
  return prompt;
}

// The component names of the focused controls after each Tab (or
// Shift+Tab), once round the page.
std::vector<std::wstring> TabRound(TCustomForm& AForm, bool AShift) {
  std::vector<std::wstring> names;
  for (int i = 0; i < 12; ++i) {
    PressKey(VK_TAB, AShift);
    TControl* focused = AForm.Tracker().FocusedControl();
    const std::wstring name = focused ? std::wstring(focused->Name()) : L"(none)";
    if (!names.empty() && name == names.front()) break;
    names.push_back(name);
  }
  return names;
}

// What a walk shows of the controls a user can reach or use: visible, and
// focusable or of an interactive role.
struct TReached {
  std::wstring Name;
  long Role;
  bool operator==(const TReached&) const = default;
  bool operator<(const TReached& AOther) const { return Name != AOther.Name ? Name < AOther.Name : Role < AOther.Role; }
};
std::ostream& operator<<(std::ostream& AOut, const TReached& AItem) {
  std::string name;
  for (wchar_t c : AItem.Name)
    name += c < 128 ? static_cast<char>(c) : '?';
  return AOut << "{" << name << ", role " << AItem.Role << "}";
}
bool Interactive(long ARole) {
  switch (ARole) {
  case ROLE_SYSTEM_PUSHBUTTON:
  case ROLE_SYSTEM_CHECKBUTTON:
  case ROLE_SYSTEM_LINK:
  case ROLE_SYSTEM_TEXT:
  case ROLE_SYSTEM_PROGRESSBAR:
    return true;
  default:
    return false;
  }
}
std::vector<TReached> Reached(HWND AForm) {
  std::vector<TReached> out;
  for (const TAccItem& i : AccessibleWalk(AForm)) {
    if (i.State & STATE_SYSTEM_INVISIBLE) continue;
    if (!(i.State & STATE_SYSTEM_FOCUSABLE) && !Interactive(i.Role)) continue;
    out.push_back({i.Name, i.Role});
  }
  // The walk follows the controls' tree, not the reading order (Tab's order,
  // tested on its own).
  std::sort(out.begin(), out.end());
  return out;
}

// The focus events raised while a hook listens, as (window, child id).
struct TFocusEvents {
  TFocusEvents() {
    GEvents = &Events;
    FHook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &Record, GetCurrentProcessId(), 0,
                            WINEVENT_OUTOFCONTEXT);
  }
  ~TFocusEvents() {
    UnhookWinEvent(FHook);
    GEvents = nullptr;
  }
  // The names a reader gets for the events, in order; repeats of one object
  // in a row count once, and the system's own event for the window that holds
  // the focus for a windowless control (a nameless panel) is left out.
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names;
    for (const auto& [wnd, child] : Events) {
      IAccessible* object = nullptr;
      VARIANT id;
      VariantInit(&id);
      if (FAILED(AccessibleObjectFromEvent(wnd, OBJID_CLIENT, child, &object, &id)) || !object) continue;
      BSTR name = nullptr;
      object->get_accName(id, &name);
      std::wstring n = name ? name : L"";
      SysFreeString(name);
      object->Release();
      if (!n.empty() && (names.empty() || names.back() != n)) names.push_back(n);
    }
    return names;
  }
  std::vector<std::pair<HWND, long>> Events;

private:
  static void CALLBACK Record(HWINEVENTHOOK, DWORD, HWND AWnd, LONG AObject, LONG AChild, DWORD, DWORD) {
    if (GEvents && AObject == OBJID_CLIENT) GEvents->push_back({AWnd, AChild});
  }
  static inline std::vector<std::pair<HWND, long>>* GEvents = nullptr;
  HWINEVENTHOOK FHook;
};

} // namespace

TEST_F(KeyboardAccessTest, TabVisitsEachPageInReadingOrderAndShiftTabGoesBack) {
  auto& wizard = ShownWizard();
  struct {
    int32_t Page;
    std::vector<std::wstring> Order;
  } rows[] = {
      {0, {L"imgOKButton"}},
      {1, {L"imgFastButtom", L"chkReadedAnnounce", L"lblAnnounce", L"lblPrior", L"lblOperator"}},
      {2, {L"edtInstallPath", L"imgSelect", L"imgOkInstall", L"lblOperator"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "page " << row.Page);
    while (wizard.PageIndex() < row.Page)
      wizard.NextPage();
    Pump();
    const std::vector<std::wstring> forward = TabRound(wizard, false);
    EXPECT_EQ(forward, row.Order);
    // The round ends back on the first stop: Shift+Tab goes to the last,
    // then backwards round.
    EXPECT_EQ(TabRound(wizard, true), std::vector<std::wstring>(row.Order.rbegin(), row.Order.rend()));
  }
  Application().FreeComponent(&wizard);
}

TEST_F(KeyboardAccessTest, FocusEventsFollowTheTabOrderAndSpaceTicksTheAgreementBox) {
  auto& wizard = ShownWizard();
  wizard.NextPage(); // the options page
  Pump();
  TFocusEvents events;
  for (int i = 0; i < 5; ++i)
    PressKey(VK_TAB);
  Pump();
  EXPECT_EQ(events.Names(), (std::vector<std::wstring>{L"立刻安装", L"我已阅读并同意许可协议", L"许可协议",
                                                       L" 返回上一步", L"自定义安装>>"}));

  // Back to the box; Space unticks it, the install button greys, and the
  // reader sees both.
  PressKey(VK_TAB, true);
  PressKey(VK_TAB, true);
  PressKey(VK_TAB, true);
  ASSERT_EQ(wizard.Tracker().FocusedControl(), wizard.chkReadedAnnounce);
  const auto stateOf = [&](const std::wstring& AName) {
    for (const TAccItem& i : AccessibleWalk(wizard.Handle()))
      if (i.Name == AName) return i.State;
    return -1L;
  };
  EXPECT_TRUE(stateOf(L"我已阅读并同意许可协议") & STATE_SYSTEM_CHECKED);
  EXPECT_FALSE(stateOf(L"立刻安装") & STATE_SYSTEM_UNAVAILABLE);
  PressKey(VK_SPACE);
  EXPECT_FALSE(wizard.chkReadedAnnounce->Checked());
  EXPECT_FALSE(stateOf(L"我已阅读并同意许可协议") & STATE_SYSTEM_CHECKED);
  EXPECT_TRUE(stateOf(L"立刻安装") & STATE_SYSTEM_UNAVAILABLE);
  // Enter with the box focused goes to the page's main button, which is off.
  PressKey(VK_RETURN);
  EXPECT_EQ(wizard.PageIndex(), 1);
  PressKey(VK_SPACE);
  EXPECT_TRUE(wizard.chkReadedAnnounce->Checked());
  Application().FreeComponent(&wizard);
}

TEST_F(KeyboardAccessTest, EveryPageNamesEachControlWithItsRole) {
  auto& wizard = ShownWizard();
  const TReached close{L"关闭", ROLE_SYSTEM_PUSHBUTTON}, minimise{L"最小化", ROLE_SYSTEM_PUSHBUTTON};
  struct {
    int32_t Page;
    std::vector<TReached> Controls;
  } rows[] = {
      {0, {{L"确定安装", ROLE_SYSTEM_PUSHBUTTON}}},
      {1,
       {{L"立刻安装", ROLE_SYSTEM_PUSHBUTTON},
        {L"我已阅读并同意许可协议", ROLE_SYSTEM_CHECKBUTTON},
        {L"许可协议", ROLE_SYSTEM_LINK},
        {L" 返回上一步", ROLE_SYSTEM_LINK},
        {L"自定义安装>>", ROLE_SYSTEM_LINK}}},
      {2,
       {{L"安装路径", ROLE_SYSTEM_TEXT},
        {L"浏览", ROLE_SYSTEM_PUSHBUTTON},
        {L"确定安装", ROLE_SYSTEM_PUSHBUTTON},
        {L"返回上一步>>", ROLE_SYSTEM_LINK}}},
      {3, {{L"安装进度", ROLE_SYSTEM_PROGRESSBAR}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "page " << row.Page);
    while (wizard.PageIndex() < row.Page)
      wizard.NextPage();
    Pump();
    // The form's own buttons, then the page's controls.
    std::vector<TReached> expected = row.Controls;
    expected.insert(expected.end(), {close, minimise});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Reached(wizard.Handle()), expected);
  }
  wchar_t caption[64] = {};
  GetWindowTextW(wizard.Handle(), caption, 64);
  EXPECT_NE(std::wstring(caption).find(L"安装向导"), std::wstring::npos) << "the window text names the wizard";
  Application().FreeComponent(&wizard);
}

TEST_F(KeyboardAccessTest, TheAgreementAndEveryPromptNameTheirControlsAndAnswerTheirKeys) {
  const TReached close{L"关闭", ROLE_SYSTEM_PUSHBUTTON};
  const auto modal = [](TCustomForm& F) { static_cast<TfrmBaseMsgBox&>(F).ModalShow(); };
  struct {
    const char* Form;
    std::function<TCustomForm&()> Make;
    std::function<void(TCustomForm&)> Show;
    std::vector<TReached> Controls;
    WORD Key;       // answers the form
    int32_t Result; // the prompt's return value after the key
  } rows[] = {
      {"agreement",
       []() -> TCustomForm& { return NewPrompt<TfrmAgreement>(); },
       [](TCustomForm& F) { F.ShowModal(); },
       {close, {L"许可协议", ROLE_SYSTEM_PANE}},
       VK_ESCAPE,
       0},
      {"cancel install, Enter",
       []() -> TCustomForm& { return NewPrompt<TfrmCancelInstall>(); },
       modal,
       {close, {L"是", ROLE_SYSTEM_PUSHBUTTON}, {L"否", ROLE_SYSTEM_PUSHBUTTON}},
       VK_RETURN,
       mrYes},
      {"installer running",
       []() -> TCustomForm& { return NewPrompt<TfrmCheckInstallerIsRunning>(); },
       modal,
       {close, {L"确定", ROLE_SYSTEM_PUSHBUTTON}},
       VK_RETURN,
       mrOk},
      {"product running",
       []() -> TCustomForm& { return NewPrompt<TfrmCheckInstanceIsRunning>(); },
       modal,
       {close, {L"重试", ROLE_SYSTEM_PUSHBUTTON}, {L"取消", ROLE_SYSTEM_PUSHBUTTON}},
       VK_ESCAPE,
       mrCancel},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Form);
    TCustomForm& form = row.Make();
    std::vector<TReached> reached;
    bool answered = false;
    int ticks = 0;
    TTimer& timer = TComponent::Create<TTimer>(form);
    timer.SetInterval(50);
    timer.OnTimer = [&](TObject*) {
      if (++ticks == 3) {
        reached = Reached(form.Handle());
        PressKey(row.Key);
        answered = true;
      } else if (ticks == 60) {
        form.Close(); // the key did not answer
      }
    };
    timer.SetEnabled(true);
    row.Show(form);
    timer.SetEnabled(false);
    std::vector<TReached> expected = row.Controls;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reached, expected);
    EXPECT_TRUE(answered);
    EXPECT_LT(ticks, 60) << "the key answered the form";
    if (auto* box = dynamic_cast<TfrmBaseMsgBox*>(&form)) {
      EXPECT_EQ(box->ReturnValue(), row.Result);
    } else {
      Application().FreeComponent(&form);
    }
    Pump(); // a prompt frees itself
  }
}

// What a screen reader finds in a zone view and in an open popup menu: the
// zones as outline items and the menu's entries as menu items of the levels'
// objects, their states, locations, selection and default actions, and the
// events that follow keyboard use.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

#include "skin/SkinMng.h"
#include "skin/SkinStartup.h"
#include "skinui/SkinPopupMenu.h"
#include "skinui/SkinZoneView.h"
#include "skinui/SkinZoneViewStyle.h"
#include "skinui/tests/SkinUiTestSupport.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/tests/UiTestSupport.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {

// One event a reader hears: what happened, to which window, for which child.
struct THeard {
  DWORD Event;
  HWND Wnd;
  LONG Child;
  friend bool operator==(const THeard&, const THeard&) = default;
};

std::vector<THeard>& Heard() {
  static std::vector<THeard> events;
  return events;
}
// Hooks follow the system's calling convention: a named callback.
void CALLBACK HearEvent(HWINEVENTHOOK, DWORD AEvent, HWND AWnd, LONG AObject, LONG AChild, DWORD, DWORD) {
  const bool wanted = AEvent == EVENT_OBJECT_FOCUS || AEvent == EVENT_OBJECT_SELECTION ||
                      AEvent == EVENT_OBJECT_STATECHANGE || AEvent == EVENT_SYSTEM_MENUPOPUPSTART ||
                      AEvent == EVENT_SYSTEM_MENUPOPUPEND;
  if (wanted && AObject == OBJID_CLIENT) Heard().push_back({AEvent, AWnd, AChild});
}

// Listens to the process's reader events while it lives.
struct TListener {
  HWINEVENTHOOK Hook;
  TListener() {
    Heard().clear();
    Hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &HearEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  }
  ~TListener() { UnhookWinEvent(Hook); }
  // The events heard for AWnd since they were last taken.
  std::vector<std::pair<DWORD, LONG>> Take(HWND AWnd) {
    Pump();
    std::vector<std::pair<DWORD, LONG>> out;
    std::vector<THeard> rest;
    for (const THeard& h : Heard())
      if (h.Wnd == AWnd)
        out.push_back({h.Event, h.Child});
      else
        rest.push_back(h);
    Heard() = rest;
    return out;
  }
};

VARIANT Child(long AId) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = AId;
  return v;
}

// The client object of a window (released by the caller).
IAccessible* ObjectOf(HWND AWnd) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(AWnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))))
    return nullptr;
  return object;
}

// The window's object itself as a reader reads it.
TAccItem WindowItem(HWND AWnd) {
  IAccessible* object = ObjectOf(AWnd);
  if (!object) return {};
  const TAccItem item = ReadAccItem(*object, CHILDID_SELF);
  object->Release();
  return item;
}

std::wstring DefaultAction(IAccessible& AObject, long AId) {
  BSTR text = nullptr;
  std::wstring out;
  if (AObject.get_accDefaultAction(Child(AId), &text) == S_OK && text) out = text;
  SysFreeString(text);
  return out;
}

long IdOf(HRESULT AResult, const VARIANT& AChild) {
  return SUCCEEDED(AResult) && AChild.vt == VT_I4 ? AChild.lVal : -1;
}

// --- The zone view.

struct ZoneViewReaderTest : ::testing::Test {
  TPatternForm* Form = nullptr;
  TSkinZoneView* View = nullptr;
  TZone *Alpha = nullptr, *A1 = nullptr, *A2 = nullptr, *Beta = nullptr;

  // Alpha (expanded: A1, A2), Beta (collapsed: B1) and six leaves, 40 pixels
  // each in a 200-pixel view: the view shows the first five.
  void SetUp() override {
    if (!SkinMng().Loaded()) {
      ASSERT_TRUE(SkinMng().ChangeSkinRes(L"SKIN", false));
    }
    View = &ZoneViewOnPatternForm(Form);
    // Drawn by a style, as in a program (the style hooks the view's events).
    TBaseZoneViewStyle& style = TComponent::Create<TBaseZoneViewStyle>(*Form);
    style.SetStyleName(L"Default");
    style.SetZoneView(View);
    const auto add = [](TZoneList& AList, const std::wstring& AName) -> TZone& {
      TZone& z = AList.Add();
      z.SetHeight(40);
      z.SetZoneName(AName);
      return z;
    };
    Alpha = &add(View->Zones(), L"Alpha");
    A1 = &add(Alpha->ChildZones(), L"A1");
    A2 = &add(Alpha->ChildZones(), L"A2");
    Alpha->SetExpanded(true);
    Beta = &add(View->Zones(), L"Beta");
    add(Beta->ChildZones(), L"B1");
    for (int i = 0; i < 6; ++i)
      add(View->Zones(), L"Leaf " + std::to_wstring(i));
    ParkPointer();
    Form->FinishCreation();
    Form->Show();
    SetForegroundWindow(Form->Handle());
    Pump();
    Form->FocusControl(*View);
    A1->SetSelected(true);
    Pump();
  }
  void TearDown() override {
    if (Application().IsLiveForm(Form)) Application().FreeComponent(Form);
  }
};

TEST_F(ZoneViewReaderTest, EveryLaidOutZoneIsAnOutlineItemWithItsLevelAndStates) {
  ASSERT_EQ(Form->Tracker().FocusedControl(), View);
  const std::vector<TAccItem> items = AccessibleWalk(View->Handle());
  ASSERT_EQ(items.size(), 10u) << "Alpha, A1, A2, Beta and six leaves; B1 is under a collapsed zone";
  constexpr long hidden = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  struct {
    std::size_t At;
    const wchar_t* Name;
    const wchar_t* Level;
    long StateOn, StateOff;
  } rows[] = {
      {0, L"Alpha", L"1", STATE_SYSTEM_EXPANDED | STATE_SYSTEM_SELECTABLE,
       STATE_SYSTEM_COLLAPSED | STATE_SYSTEM_SELECTED | hidden},
      {1, L"A1", L"2", STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTABLE,
       STATE_SYSTEM_EXPANDED | STATE_SYSTEM_COLLAPSED | hidden},
      {2, L"A2", L"2", STATE_SYSTEM_SELECTABLE, STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED},
      {3, L"Beta", L"1", STATE_SYSTEM_COLLAPSED, STATE_SYSTEM_EXPANDED | hidden},
      {9, L"Leaf 5", L"1", hidden, STATE_SYSTEM_SELECTED},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "item " << row.At);
    const TAccItem& i = items[row.At];
    EXPECT_EQ(i.Name, row.Name);
    EXPECT_EQ(i.Role, ROLE_SYSTEM_OUTLINEITEM);
    EXPECT_EQ(i.Value, row.Level);
    EXPECT_EQ(i.State & row.StateOn, row.StateOn);
    EXPECT_EQ(i.State & row.StateOff, 0);
  }

  IAccessible* view = ObjectOf(View->Handle());
  ASSERT_NE(view, nullptr);
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(IdOf(view->get_accFocus(&v), v), 2) << "A1";
  VariantInit(&v);
  EXPECT_EQ(IdOf(view->get_accSelection(&v), v), 2);
  // Where A2 lies on the screen, and the hit test there.
  const TRect r = View->ZoneDrawRect(*A2);
  const TPoint origin = View->ClientOrigin();
  long x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(view->accLocation(&x, &y, &w, &h, Child(3)), S_OK);
  EXPECT_EQ(x, origin.X + r.Left);
  EXPECT_EQ(y, origin.Y + r.Top);
  EXPECT_EQ(w, RectWidth(r));
  EXPECT_EQ(h, RectHeight(r));
  VariantInit(&v);
  EXPECT_EQ(IdOf(view->accHitTest(x + w / 2, y + h / 2, &v), v), 3);

  // Without an action handler (the style adds none) Enter expands and
  // collapses: so does the default action; a leaf has none.
  EXPECT_EQ(DefaultAction(*view, 1), L"Collapse");
  EXPECT_EQ(DefaultAction(*view, 4), L"Expand");
  EXPECT_EQ(DefaultAction(*view, 2), L"");
  EXPECT_EQ(view->accDoDefaultAction(Child(4)), S_OK);
  EXPECT_FALSE(Beta->Expanded()) << "it runs from the message loop";
  Pump();
  EXPECT_TRUE(Beta->Expanded());
  long count = 0;
  EXPECT_EQ(view->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 11) << "B1 is laid out now";
  // With an action handler, that is what Enter and the default action run.
  std::vector<std::wstring> acted;
  View->OnDblClickZone = [&](TObject*, TZone* AZone, const TRect&) { acted.push_back(AZone->ZoneName()); };
  EXPECT_EQ(DefaultAction(*view, 4), L"Double Click");
  EXPECT_EQ(view->accDoDefaultAction(Child(3)), S_OK);
  Pump();
  EXPECT_EQ(acted, std::vector<std::wstring>{L"A2"});

  // A reader selects a zone.
  EXPECT_EQ(view->accSelect(SELFLAG_TAKESELECTION | SELFLAG_TAKEFOCUS, Child(11)), S_OK);
  ASSERT_NE(View->GetSelected(), nullptr);
  EXPECT_EQ(View->GetSelected()->ZoneName(), L"Leaf 5");
  EXPECT_EQ(AccessibleWalk(View->Handle())[10].State & (STATE_SYSTEM_SELECTED | hidden), STATE_SYSTEM_SELECTED)
      << "selected and scrolled into view";
  view->Release();
}

TEST_F(ZoneViewReaderTest, KeysMoveFocusAndSelectionEventsToTheZoneAndExpansionFlipsItsState) {
  TListener listener;
  const HWND wnd = View->Handle();
  using E = std::vector<std::pair<DWORD, LONG>>;
  PressKey(VK_DOWN); // A1 to A2
  EXPECT_EQ(listener.Take(wnd), (E{{EVENT_OBJECT_SELECTION, 3}, {EVENT_OBJECT_FOCUS, 3}}));
  PressKey(VK_LEFT); // to the parent
  EXPECT_EQ(listener.Take(wnd), (E{{EVENT_OBJECT_SELECTION, 1}, {EVENT_OBJECT_FOCUS, 1}}));
  PressKey(VK_LEFT); // collapses it
  EXPECT_EQ(listener.Take(wnd), (E{{EVENT_OBJECT_STATECHANGE, 1}}));
  EXPECT_EQ(AccessibleWalk(wnd)[0].State & (STATE_SYSTEM_EXPANDED | STATE_SYSTEM_COLLAPSED), STATE_SYSTEM_COLLAPSED);
  PressKey(VK_DOWN); // Beta, now the second item
  EXPECT_EQ(listener.Take(wnd), (E{{EVENT_OBJECT_SELECTION, 2}, {EVENT_OBJECT_FOCUS, 2}}));
  PressKey(VK_RETURN); // expands it (no action handler)
  EXPECT_EQ(listener.Take(wnd), (E{{EVENT_OBJECT_STATECHANGE, 2}}));
  EXPECT_EQ(AccessibleWalk(wnd)[1].State & (STATE_SYSTEM_EXPANDED | STATE_SYSTEM_COLLAPSED), STATE_SYSTEM_EXPANDED);
  PressKey(VK_END); // the last leaf, scrolled into view
  EXPECT_EQ(listener.Take(wnd), (E{{EVENT_OBJECT_SELECTION, 9}, {EVENT_OBJECT_FOCUS, 9}}));
  // One expanded zone at a time: expanding Alpha collapses Beta, whose state
  // change names its place after the expansion.
  View->MultiExpand = false;
  PressKey(VK_HOME);
  EXPECT_EQ(listener.Take(wnd), (E{{EVENT_OBJECT_SELECTION, 1}, {EVENT_OBJECT_FOCUS, 1}}));
  PressKey(VK_RIGHT);
  EXPECT_EQ(listener.Take(wnd), (E{{EVENT_OBJECT_STATECHANGE, 1}, {EVENT_OBJECT_STATECHANGE, 4}}));
  EXPECT_FALSE(Beta->Expanded());
}

// --- The popup menu.

enum : long { idOpen = 1, idLine, idWrap, idMore, idOff };

struct PopupMenuReaderTest : ::testing::Test {
  static void SetUpTestSuite() { ASSERT_TRUE(SkinMng().Loaded() || InitSkinEngineAtStartup()); }

  TForm* Form = nullptr;
  TSkinPopupMenu* Menu = nullptr;
  int Opened = 0;

  void SetUp() override {
    ParkPointer(); // no hover takes part
    Form = &ShownMenuForm();
    Menu = &TComponent::Create<TSkinPopupMenu>(*Form);
    TMenuItem& root = Menu->Items();
    root.Add(L"打开", [this](TMenuItem&) { ++Opened; });
    root.AddSeparator();
    TMenuItem& wrap = root.Add(L"自动换行");
    wrap.AutoCheck = true;
    wrap.Checked = true;
    TMenuItem& more = root.Add(L"更多选项");
    more.Add(L"子项一");
    more.Add(L"子项二");
    root.Add(L"不可用").Enabled = false;
  }
  void TearDown() override {
    if (Application().IsLiveForm(Form)) Application().FreeComponent(Form);
    Pump();
  }
  void Open() {
    Menu->Popup(100, 100);
    for (int i = 0; i < 10; ++i)
      Pump();
  }
  TSkinPopupLevel& Root() { return *Menu->RootLevel(); }
  TSkinPopupLevel& Sub() { return *Root().Child(idMore - 1); }
};

TEST_F(PopupMenuReaderTest, AnOpenLevelListsItsEntriesWithRolesAndStates) {
  Open();
  ASSERT_TRUE(Menu->IsOpen());
  EXPECT_EQ(WindowItem(Root().Handle()).Role, ROLE_SYSTEM_MENUPOPUP);
  IAccessible* level = ObjectOf(Root().Handle());
  ASSERT_NE(level, nullptr);
  PressKey(VK_DOWN); // highlights the first entry
  const std::vector<TAccItem> items = AccessibleWalk(Root().Handle());
  ASSERT_EQ(items.size(), 5u);
  struct {
    long Id;
    const wchar_t* Name;
    long Role, StateOn, StateOff;
  } rows[] = {
      {idOpen, L"打开", ROLE_SYSTEM_MENUITEM, STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_FOCUSABLE,
       STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE},
      {idLine, L"", ROLE_SYSTEM_SEPARATOR, 0, STATE_SYSTEM_FOCUSED},
      {idWrap, L"自动换行", ROLE_SYSTEM_MENUITEM, STATE_SYSTEM_CHECKED, STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HASPOPUP},
      {idMore, L"更多选项", ROLE_SYSTEM_MENUITEM, STATE_SYSTEM_HASPOPUP, STATE_SYSTEM_CHECKED},
      {idOff, L"不可用", ROLE_SYSTEM_MENUITEM, STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_FOCUSABLE},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "entry " << row.Id);
    const TAccItem& i = items[static_cast<std::size_t>(row.Id - 1)];
    EXPECT_EQ(i.Name, row.Name);
    EXPECT_EQ(i.Role, row.Role);
    EXPECT_EQ(i.State & row.StateOn, row.StateOn);
    EXPECT_EQ(i.State & row.StateOff, 0);
  }
  EXPECT_EQ(DefaultAction(*level, idOpen), L"Execute");
  EXPECT_EQ(DefaultAction(*level, idLine), L"");
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(IdOf(level->get_accFocus(&v), v), idOpen);
  // Where the entry lies on the screen.
  const TRect r = Root().GetItemRect(idWrap - 1);
  long x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(level->accLocation(&x, &y, &w, &h, Child(idWrap)), S_OK);
  EXPECT_EQ(x, Root().Left + r.Left);
  EXPECT_EQ(y, Root().Top + r.Top);
  EXPECT_EQ(h, RectHeight(r));

  // A reader's default action runs the entry as Enter does, and the menu closes.
  EXPECT_EQ(level->accDoDefaultAction(Child(idOpen)), S_OK);
  Pump();
  EXPECT_EQ(Opened, 1);
  EXPECT_FALSE(Menu->IsOpen());
  level->Release();
}

TEST_F(PopupMenuReaderTest, KeyboardUseRaisesPopupStartFocusAndPopupEndEvents) {
  TListener listener;
  Open();
  const HWND root = Root().Handle(), sub = Sub().Handle();
  using E = std::vector<std::pair<DWORD, LONG>>;
  EXPECT_EQ(listener.Take(root), (E{{EVENT_SYSTEM_MENUPOPUPSTART, CHILDID_SELF}}));
  for (WORD k : {VK_DOWN, VK_DOWN, VK_DOWN})
    PressKey(k);
  EXPECT_EQ(listener.Take(root),
            (E{{EVENT_OBJECT_FOCUS, idOpen}, {EVENT_OBJECT_FOCUS, idWrap}, {EVENT_OBJECT_FOCUS, idMore}}))
      << "past the separator";
  PressKey(VK_RIGHT); // opens the submenu on its first entry
  EXPECT_EQ(listener.Take(sub), (E{{EVENT_SYSTEM_MENUPOPUPSTART, CHILDID_SELF}, {EVENT_OBJECT_FOCUS, 1}}));
  const std::vector<TAccItem> entries = AccessibleWalk(sub);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Name, L"子项一");
  EXPECT_EQ(entries[0].State & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);
  EXPECT_EQ(WindowItem(sub).Name, L"更多选项") << "a submenu is named by its entry";
  PressKey(VK_ESCAPE);
  EXPECT_EQ(listener.Take(sub), (E{{EVENT_SYSTEM_MENUPOPUPEND, CHILDID_SELF}}));
  EXPECT_EQ(listener.Take(root), E{});
  PressKey(VK_ESCAPE);
  EXPECT_EQ(listener.Take(root), (E{{EVENT_SYSTEM_MENUPOPUPEND, CHILDID_SELF}}));
  EXPECT_FALSE(Menu->IsOpen());
}

} // namespace

#include "ui/Accessible.h"

#include <oleacc.h>

#include <atomic>

#include "ui/AccessibleItems.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/WinControl.h"
#include "winbase/Messages.h"

namespace qelvane {

namespace {

BSTR ToBstr(const std::wstring& AText) {
  return AText.empty() ? nullptr : SysAllocStringLen(AText.data(), static_cast<UINT>(AText.size()));
}

// The parts of a window a reader sees: its control (null for a window that
// is no control), its child controls and its items, as they are now.
struct TParts {
  TWinControl* Self = nullptr;
  TAccessibleItems* Items = nullptr;
  long Controls = 0, ItemCount = 0;
};

// What a child id names: the window itself (Control is its control, null for
// a window that is no control), a child control, or item Item.
struct TElement {
  TParts Parts;
  TControl* Control = nullptr;
  long Item = -1;
};

// The accessible object of one toolkit window, or of a window that is no
// control but describes its items (a menu level). It holds the window, never
// the control or the items: every call looks them up again, so a client that
// keeps the object after they have gone gets an error, not a dangling pointer.
class TControlAccessible final : public IAccessible {
public:
  TControlAccessible(HWND AWnd, TAccessibleItemsOf AItemsOf) : FWnd(AWnd), FItemsOf(AItemsOf) {}

  // IUnknown.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
      *ppv = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --FRefs;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: not offered (clients call the methods directly).
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override {
    if (pctinfo) *pctinfo = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** ppdispParent) override {
    if (!ppdispParent) return E_POINTER;
    *ppdispParent = nullptr;
    IAccessible* standard = Standard();
    return standard ? standard->get_accParent(ppdispParent) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* pcountChildren) override {
    if (!pcountChildren) return E_POINTER;
    TParts p;
    if (!Parts(p)) return RPC_E_DISCONNECTED;
    *pcountChildren = p.Controls + p.ItemCount;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT varChild, IDispatch** ppdispChild) override {
    if (!ppdispChild) return E_POINTER;
    *ppdispChild = nullptr;
    TElement e;
    if (!Resolve(varChild, e)) return E_INVALIDARG;
    auto* w = dynamic_cast<TWinControl*>(e.Control);
    // An item or a windowless control is a simple element: its id stands for it.
    if (!w || w == e.Parts.Self || !w->HandleAllocated()) return S_FALSE;
    return AccessibleObjectFromWindow(w->HandleIfAllocated(), static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                      reinterpret_cast<void**>(ppdispChild));
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT varChild, BSTR* pszName) override {
    return Text(varChild, pszName, [](const TAccessibleInfo& i) { return i.Name; });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT varChild, BSTR* pszValue) override {
    return Text(varChild, pszValue, [](const TAccessibleInfo& i) { return i.Value; });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT varChild, BSTR* pszDescription) override {
    return Text(varChild, pszDescription, [](const TAccessibleInfo&) { return std::wstring(); });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT varChild, VARIANT* pvarRole) override {
    if (!pvarRole) return E_POINTER;
    VariantInit(pvarRole);
    TAccessibleInfo info;
    if (!Info(varChild, info)) return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = info.Role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT varChild, VARIANT* pvarState) override {
    if (!pvarState) return E_POINTER;
    VariantInit(pvarState);
    TAccessibleInfo info;
    if (!Info(varChild, info)) return E_INVALIDARG;
    pvarState->vt = VT_I4;
    pvarState->lVal = info.State;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT varChild, BSTR* pszHelp) override {
    return Text(varChild, pszHelp, [](const TAccessibleInfo&) { return std::wstring(); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* pszHelpFile, VARIANT, long* pidTopic) override {
    if (pszHelpFile) *pszHelpFile = nullptr;
    if (pidTopic) *pidTopic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override {
    return Text(varChild, pszKeyboardShortcut, [](const TAccessibleInfo&) { return std::wstring(); });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* pvarChild) override {
    if (!pvarChild) return E_POINTER;
    VariantInit(pvarChild);
    TParts p;
    if (!Parts(p)) return RPC_E_DISCONNECTED;
    long found = -1;
    for (long id = 1; id <= p.Controls && found < 0; ++id)
      if (p.Self->Controls(static_cast<std::size_t>(id) - 1)->IsFocusedControl()) found = id;
    // The window's focused item stands for the window.
    if (const long item = p.Items ? p.Items->FocusedItem() : -1; found < 0 && item >= 0 && item < p.ItemCount)
      found = p.Controls + item + 1;
    if (found < 0 && p.Self && p.Self->IsFocusedControl()) found = CHILDID_SELF;
    if (found < 0) return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = found;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* pvarChildren) override {
    if (!pvarChildren) return E_POINTER;
    VariantInit(pvarChildren);
    TParts p;
    if (!Parts(p)) return RPC_E_DISCONNECTED;
    const long item = p.Items ? p.Items->SelectedItem() : -1;
    if (item < 0 || item >= p.ItemCount) return S_FALSE;
    pvarChildren->vt = VT_I4;
    pvarChildren->lVal = p.Controls + item + 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override {
    return Text(varChild, pszDefaultAction, [](const TAccessibleInfo& i) { return i.DefaultAction; });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flagsSelect, VARIANT varChild) override {
    TElement e;
    if (!Resolve(varChild, e)) return E_INVALIDARG;
    if (e.Item >= 0) return e.Parts.Items->SelectItem(static_cast<std::size_t>(e.Item), flagsSelect) ? S_OK : S_FALSE;
    TControl* c = e.Control;
    TCustomForm* form = c ? c->ParentForm() : nullptr;
    if (!(flagsSelect & SELFLAG_TAKEFOCUS) || !form || !c->CanFocus()) return S_FALSE;
    form->FocusControl(*c);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                        VARIANT varChild) override {
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight) return E_POINTER;
    TElement e;
    if (!Resolve(varChild, e)) return E_INVALIDARG;
    TRect r;
    if (e.Item >= 0) {
      if (!e.Parts.Items->ItemRect(static_cast<std::size_t>(e.Item), r)) return S_FALSE;
      if (e.Parts.Self) {
        r = e.Parts.Self->ClientRectToScreen(r);
      } else { // a window that is no control draws at its own pixels
        POINT origin{0, 0};
        ClientToScreen(FWnd, &origin);
        r = {origin.x + r.Left, origin.y + r.Top, origin.x + r.Right, origin.y + r.Bottom};
      }
    } else if (auto* w = dynamic_cast<TWinControl*>(e.Control); !e.Control || (w && w->HandleAllocated())) {
      RECT wr;
      GetWindowRect(w ? w->HandleIfAllocated() : FWnd, &wr);
      r = {wr.left, wr.top, wr.right, wr.bottom};
    } else {
      if (!e.Control->Parent()) return S_FALSE;
      r = e.Control->Parent()->ClientRectToScreen(e.Control->BoundsRect());
    }
    *pxLeft = r.Left;
    *pyTop = r.Top;
    *pcxWidth = r.Right - r.Left;
    *pcyHeight = r.Bottom - r.Top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override {
    if (!pvarEndUpAt) return E_POINTER;
    VariantInit(pvarEndUpAt);
    TParts p;
    if (!Parts(p)) return RPC_E_DISCONNECTED;
    const long id = varStart.vt == VT_I4 ? varStart.lVal : CHILDID_SELF;
    const long count = p.Controls + p.ItemCount;
    long to = 0;
    if (id == CHILDID_SELF) {
      if (navDir == NAVDIR_FIRSTCHILD)
        to = count > 0 ? 1 : 0;
      else if (navDir == NAVDIR_LASTCHILD)
        to = count;
      else if (IAccessible* standard = Standard())
        return standard->accNavigate(navDir, varStart, pvarEndUpAt);
    } else if (navDir == NAVDIR_NEXT || navDir == NAVDIR_DOWN || navDir == NAVDIR_RIGHT) {
      to = id < count ? id + 1 : 0;
    } else if (navDir == NAVDIR_PREVIOUS || navDir == NAVDIR_UP || navDir == NAVDIR_LEFT) {
      to = id > 1 ? id - 1 : 0;
    }
    if (to <= 0) return S_FALSE;
    pvarEndUpAt->vt = VT_I4;
    pvarEndUpAt->lVal = to;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override {
    if (!pvarChild) return E_POINTER;
    VariantInit(pvarChild);
    TParts p;
    if (!Parts(p)) return RPC_E_DISCONNECTED;
    RECT wr;
    GetWindowRect(FWnd, &wr);
    if (!PtInRect(&wr, POINT{xLeft, yTop})) return S_FALSE;
    long id = CHILDID_SELF;
    if (p.Self)
      if (TControl* c = p.Self->ControlAtPos(p.Self->ScreenToClient({xLeft, yTop}), true))
        id = AccessibleChildId(*p.Self, *c);
    // Items lie in the control's client coordinates (a window that is no
    // control: in its own pixels).
    POINT client{xLeft, yTop};
    if (p.Self) {
      const TPoint c = p.Self->ScreenToClient({xLeft, yTop});
      client = {c.X, c.Y};
    } else {
      ScreenToClient(FWnd, &client);
    }
    TRect r;
    for (long i = 0; id == CHILDID_SELF && i < p.ItemCount; ++i)
      if (p.Items->ItemRect(static_cast<std::size_t>(i), r) && PtInRect(r, {client.x, client.y}))
        id = p.Controls + i + 1;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = id;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT varChild) override {
    TAccessibleInfo info;
    if (!Info(varChild, info)) return E_INVALIDARG;
    if (info.DefaultAction.empty()) return DISP_E_MEMBERNOTFOUND;
    // The action may open a modal prompt: it runs from the message loop,
    // after the call has returned.
    PostMessageW(FWnd, CM_DEFAULTACTION, static_cast<WPARAM>(varChild.vt == VT_I4 ? varChild.lVal : 0), 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
  ~TControlAccessible() {
    if (FStandard) FStandard->Release();
  }
  bool Parts(TParts& AParts) const {
    if (FItemsOf) {
      AParts.Items = FItemsOf(FWnd);
      if (!AParts.Items) return false;
    } else {
      AParts.Self = TWinControl::FindControl(FWnd);
      if (!AParts.Self) return false;
      AParts.Items = AParts.Self->AccessibleItems();
      AParts.Controls = static_cast<long>(AParts.Self->ControlCount());
    }
    AParts.ItemCount = AParts.Items ? static_cast<long>(AParts.Items->ItemCount()) : 0;
    return true;
  }
  bool Resolve(const VARIANT& AChild, TElement& AElement) const {
    if (AChild.vt != VT_I4 && AChild.vt != VT_EMPTY) return false;
    if (!Parts(AElement.Parts)) return false;
    const TParts& p = AElement.Parts;
    const long id = AChild.vt == VT_I4 ? AChild.lVal : CHILDID_SELF;
    if (id == CHILDID_SELF)
      AElement.Control = p.Self;
    else if (id >= 1 && id <= p.Controls)
      AElement.Control = p.Self->Controls(static_cast<std::size_t>(id) - 1);
    else if (id > p.Controls && id <= p.Controls + p.ItemCount)
      AElement.Item = id - p.Controls - 1;
    else
      return false;
    return true;
  }
  // Everything a reader is told of the element, its states complete.
  bool Info(const VARIANT& AChild, TAccessibleInfo& AInfo) const {
    TElement e;
    if (!Resolve(AChild, e)) return false;
    if (e.Item >= 0) {
      e.Parts.Items->GetItemInfo(static_cast<std::size_t>(e.Item), AInfo);
      // Items are unavailable or hidden with their control.
      if (e.Parts.Self)
        AInfo.State |= ToolkitAccessibleState(*e.Parts.Self, 0) & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE);
    } else if (e.Control) {
      e.Control->GetAccessibleInfo(AInfo);
      AInfo.State = ToolkitAccessibleState(*e.Control, AInfo.State);
    } else {
      e.Parts.Items->GetWindowInfo(AInfo);
    }
    return true;
  }
  template <class F> HRESULT Text(const VARIANT& AChild, BSTR* AOut, F&& APick) const {
    if (!AOut) return E_POINTER;
    *AOut = nullptr;
    TAccessibleInfo info;
    if (!Info(AChild, info)) return E_INVALIDARG;
    *AOut = ToBstr(APick(info));
    return *AOut ? S_OK : S_FALSE;
  }
  IAccessible* Standard() {
    if (!FStandard)
      CreateStdAccessibleObject(FWnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&FStandard));
    return FStandard;
  }

  HWND FWnd;
  TAccessibleItemsOf FItemsOf; // null: the window of a toolkit control
  std::atomic<ULONG> FRefs{1};
  IAccessible* FStandard = nullptr;
};

LRESULT ObjectResult(HWND AWnd, WPARAM AWParam, TAccessibleItemsOf AItemsOf) {
  // A COM object owns itself through its reference count.
  auto* object = new TControlAccessible(AWnd, AItemsOf);
  const LRESULT result = LresultFromObject(__uuidof(IAccessible), AWParam, object);
  object->Release(); // the result holds its own reference
  return result < 0 ? 0 : result;
}

} // namespace

long AccessibleChildId(const TWinControl& AParent, const TControl& AChild) {
  for (std::size_t i = 0; i < AParent.ControlCount(); ++i)
    if (AParent.Controls(i) == &AChild) return static_cast<long>(i) + 1;
  return CHILDID_SELF;
}

long AccessibleItemId(const TWinControl& AControl, std::size_t AIndex) {
  return static_cast<long>(AControl.ControlCount() + AIndex) + 1;
}

TControl* AccessibleChild(TWinControl& AParent, long AId) {
  if (AId == CHILDID_SELF) return &AParent;
  if (AId < 1 || static_cast<std::size_t>(AId) > AParent.ControlCount()) return nullptr;
  return AParent.Controls(static_cast<std::size_t>(AId) - 1);
}

std::wstring DefaultActionOfRole(long ARole) {
  switch (ARole) {
  case ROLE_SYSTEM_PUSHBUTTON:
    return L"Press";
  case ROLE_SYSTEM_MENUITEM:
    return L"Execute";
  case ROLE_SYSTEM_LINK:
    return L"Jump";
  case ROLE_SYSTEM_PAGETAB:
    return L"Switch";
  default:
    return {};
  }
}

long ToolkitAccessibleState(const TControl& AControl, long AState) {
  if (!AControl.EffectivelyEnabled()) AState |= STATE_SYSTEM_UNAVAILABLE;
  if (!AControl.Showing()) AState |= STATE_SYSTEM_INVISIBLE;
  if (AControl.TabStop) AState |= STATE_SYSTEM_FOCUSABLE;
  if (AControl.IsFocusedControl()) AState |= STATE_SYSTEM_FOCUSED;
  return AState;
}

LRESULT AccessibleObjectResult(TWinControl& AControl, WPARAM AWParam, LPARAM ALParam) {
  if (static_cast<LONG>(ALParam) != OBJID_CLIENT || !AControl.HandleAllocated()) return 0;
  return ObjectResult(AControl.HandleIfAllocated(), AWParam, nullptr);
}

LRESULT AccessibleWindowResult(HWND AWnd, WPARAM AWParam, LPARAM ALParam, TAccessibleItemsOf AItemsOf) {
  if (static_cast<LONG>(ALParam) != OBJID_CLIENT || !AItemsOf || !AItemsOf(AWnd)) return 0;
  return ObjectResult(AWnd, AWParam, AItemsOf);
}

void RunAccessibleDefaultAction(TWinControl& AControl, long AId) {
  const auto controls = static_cast<long>(AControl.ControlCount());
  if (AId <= controls) {
    if (TControl* c = AccessibleChild(AControl, AId); c && c->EffectivelyEnabled()) c->Click();
    return;
  }
  TAccessibleItems* items = AControl.AccessibleItems();
  if (!items || !AControl.EffectivelyEnabled()) return;
  if (const auto index = static_cast<std::size_t>(AId - controls - 1); index < items->ItemCount())
    items->DoItemAction(index);
}

} // namespace qelvane

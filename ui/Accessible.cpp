#include "ui/Accessible.h"

#include <oleacc.h>

#include <atomic>

#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/WinControl.h"
#include "winbase/Messages.h"

namespace qelvane {

namespace {

BSTR ToBstr(const std::wstring& AText) {
  return AText.empty() ? nullptr : SysAllocStringLen(AText.data(), static_cast<UINT>(AText.size()));
}

// The accessible object of one toolkit window. It holds the window, never the
// control: every call looks the control up again, so a client that keeps the
// object after the control has gone gets an error, not a dangling pointer.
class TControlAccessible final : public IAccessible {
public:
  explicit TControlAccessible(HWND AWnd) : FWnd(AWnd) {}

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
    TWinControl* self = Self();
    if (!self) return RPC_E_DISCONNECTED;
    *pcountChildren = static_cast<long>(self->ControlCount());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT varChild, IDispatch** ppdispChild) override {
    if (!ppdispChild) return E_POINTER;
    *ppdispChild = nullptr;
    TControl* c = Target(varChild);
    if (!c) return E_INVALIDARG;
    auto* w = dynamic_cast<TWinControl*>(c);
    if (!w || c == Self()) return S_FALSE; // a simple element: its id stands for it
    if (!w->HandleAllocated()) return S_FALSE;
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
    TControl* c = Target(varChild);
    if (!c) return E_INVALIDARG;
    TAccessibleInfo info;
    c->GetAccessibleInfo(info);
    pvarState->vt = VT_I4;
    pvarState->lVal = ToolkitAccessibleState(*c, info.State);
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
    TWinControl* self = Self();
    if (!self) return RPC_E_DISCONNECTED;
    for (long id = 0; id <= static_cast<long>(self->ControlCount()); ++id) {
      TControl* c = AccessibleChild(*self, id);
      if (c && c->IsFocusedControl()) {
        pvarChild->vt = VT_I4;
        pvarChild->lVal = id;
        return S_OK;
      }
    }
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* pvarChildren) override {
    if (pvarChildren) VariantInit(pvarChildren);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override {
    return Text(varChild, pszDefaultAction, [](const TAccessibleInfo& i) { return i.DefaultAction; });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flagsSelect, VARIANT varChild) override {
    TControl* c = Target(varChild);
    if (!c) return E_INVALIDARG;
    TCustomForm* form = c->ParentForm();
    if (!(flagsSelect & SELFLAG_TAKEFOCUS) || !form || !c->CanFocus()) return S_FALSE;
    form->FocusControl(*c);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                        VARIANT varChild) override {
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight) return E_POINTER;
    TControl* c = Target(varChild);
    if (!c) return E_INVALIDARG;
    TRect r;
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->HandleAllocated()) {
      RECT wr;
      GetWindowRect(w->HandleIfAllocated(), &wr);
      r = {wr.left, wr.top, wr.right, wr.bottom};
    } else {
      if (!c->Parent()) return S_FALSE;
      const TRect b = c->BoundsRect();
      const TPoint tl = c->Parent()->ClientToScreen({b.Left, b.Top});
      const TPoint br = c->Parent()->ClientToScreen({b.Right, b.Bottom});
      r = {tl.X, tl.Y, br.X, br.Y};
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
    TWinControl* self = Self();
    if (!self) return RPC_E_DISCONNECTED;
    const long id = varStart.vt == VT_I4 ? varStart.lVal : CHILDID_SELF;
    const long count = static_cast<long>(self->ControlCount());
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
    TWinControl* self = Self();
    if (!self) return RPC_E_DISCONNECTED;
    RECT wr;
    GetWindowRect(FWnd, &wr);
    const POINT pt{xLeft, yTop};
    if (!PtInRect(&wr, pt)) return S_FALSE;
    const TPoint p = self->ScreenToClient({xLeft, yTop});
    TControl* c = self->ControlAtPos(p, true);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = c ? AccessibleChildId(*self, *c) : CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT varChild) override {
    TControl* c = Target(varChild);
    if (!c) return E_INVALIDARG;
    TAccessibleInfo info;
    c->GetAccessibleInfo(info);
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
  TWinControl* Self() const { return TWinControl::FindControl(FWnd); }
  TControl* Target(const VARIANT& AChild) const {
    TWinControl* self = Self();
    if (!self) return nullptr;
    if (AChild.vt != VT_I4) return AChild.vt == VT_EMPTY ? self : nullptr;
    return AccessibleChild(*self, AChild.lVal);
  }
  bool Info(const VARIANT& AChild, TAccessibleInfo& AInfo) const {
    TControl* c = Target(AChild);
    if (!c) return false;
    c->GetAccessibleInfo(AInfo);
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
  std::atomic<ULONG> FRefs{1};
  IAccessible* FStandard = nullptr;
};

} // namespace

long AccessibleChildId(const TWinControl& AParent, const TControl& AChild) {
  for (std::size_t i = 0; i < AParent.ControlCount(); ++i)
    if (AParent.Controls(i) == &AChild) return static_cast<long>(i) + 1;
  return CHILDID_SELF;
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
  // A COM object owns itself through its reference count.
  auto* object = new TControlAccessible(AControl.HandleIfAllocated());
  const LRESULT result = LresultFromObject(__uuidof(IAccessible), AWParam, object);
  object->Release(); // the result holds its own reference
  return result < 0 ? 0 : result;
}

} // namespace qelvane

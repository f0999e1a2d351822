#pragma once
// TControl: a rectangle of a form with a parent, bounds, visibility, enabled
// state, alignment, anchors, font, colour, cursor, caption and hint, mouse
// events and the control notices (enter, leave, font, text, enabled, focus,
// showing, dialog keys) as virtual operations.
//
// Windowed controls (TWinControl) own a window; graphic controls
// (TGraphicControl) have none and are painted, hit-tested and given mouse
// input by their parent window. Hover, capture and focus are tracked by the
// form that hosts the controls (THostTracker), never by the controls.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/Component.h"
#include "ui/Font.h"
#include "ui/Types.h"

namespace qelvane {

class TWinControl;
class TCustomForm;
class TAccessibleItems;

// What a screen reader is told about a control (oleacc's role and state
// numbers). The control fills it; the accessible object adds the states the
// toolkit knows (focusable, focused, unavailable, invisible).
struct TAccessibleInfo {
  std::wstring Name;
  long Role = 0;
  long State = 0;
  std::wstring DefaultAction;
  std::wstring Value;
};

class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  std::wstring_view ClassName() const override { return L"TControl"; }

  // --- Parent.
  TWinControl* Parent() const { return FParent; }
  // Moves the control into AParent's child list (and its window, if any, into
  // AParent's window); null takes it out.
  virtual void SetParent(TWinControl* AParent);
  // The form the control lies on (itself for a form), or null.
  TCustomForm* ParentForm() const;
  virtual bool IsWindowed() const { return false; }

  // --- Bounds, in the parent's client coordinates.
  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetLeft(int32_t Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int32_t Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int32_t Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int32_t Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  // The client area in the control's own coordinates.
  virtual TRect GetClientRect() const { return {0, 0, FWidth, FHeight}; }
  int32_t ClientWidth() const { return RectWidth(GetClientRect()); }
  int32_t ClientHeight() const { return RectHeight(GetClientRect()); }
  // Screen position of the client area's origin.
  virtual TPoint ClientOrigin() const;
  // Client coordinates (logical) to screen coordinates (device pixels) and back.
  virtual TPoint ClientToScreen(TPoint P) const;
  virtual TPoint ScreenToClient(TPoint P) const;
  // A rectangle by its corners.
  TRect ClientRectToScreen(const TRect& R) const;

  // --- Visibility. Showing: visible up the whole parent chain.
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  virtual bool Showing() const;

  // --- Enabled. A control is effectively enabled when it and every parent is.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool EffectivelyEnabled() const;

  // --- Layout.
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value) { FAnchors = Value; }

  // --- Look.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TCursor Cursor = crDefault;
  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(const std::wstring& Value);
  std::wstring Hint;
  bool ShowHint = false;

  // --- Keyboard. A tab stop takes the focus by Tab and Shift+Tab; windowless
  // ones too (their parent window holds the system focus for them). Siblings
  // are visited by TabOrder, then in child order.
  bool TabStop = false;
  int TabOrder = 0;
  virtual bool CanFocus() const;
  // The form's focused control is this one.
  bool IsFocusedControl() const;
  // A focused tab stop, and the form shows focus marks (after keyboard use).
  bool ShowsFocusMark() const;
  // A key for the focused control, before the form's own keys; true when
  // handled. By default Enter and Space click a control that has a click
  // handler (a picture used as a button, a link).
  virtual bool FocusKey(WORD Key, TShiftState Shift);
  // The focus moved into or out of the control.
  virtual void CMFocusChanged(bool AFocused);
  // The focus mark appeared or went: repaints where it is drawn (for a
  // windowless control, its parent's background too, where a mark went).
  virtual void FocusMarkChanged();

  // --- Screen readers. Empty name: the caption; role 0: the class's own.
  std::wstring AccessibleName;
  long AccessibleRole = 0;
  virtual void GetAccessibleInfo(TAccessibleInfo& AInfo) const;
  // Raises a WinEvent (EVENT_OBJECT_*) for the control's accessible object.
  void NotifyAccessible(DWORD AEvent) const;
  // The items a windowed control shows without controls of their own (null:
  // none); see ui/AccessibleItems.h.
  virtual TAccessibleItems* AccessibleItems() { return nullptr; }
  // Raises a WinEvent for item AIndex of the control's window.
  void NotifyAccessibleItem(DWORD AEvent, std::size_t AIndex) const;

  // True while the mouse is over the control (kept by the hosting form).
  bool MouseInClient() const { return FMouseInClient; }

  // --- Painting requests. Invalidate marks for a later paint; Update paints
  // what is marked now; Repaint does both.
  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();

  // --- Events.
  TNotifyEvent OnClick, OnDblClick, OnMouseEnter, OnMouseLeave, OnResize;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // --- Mouse, called by the hosting form with client coordinates.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  // A press and release of the left button over the control.
  virtual void Click();
  virtual void DblClick();

  // --- Control notices.
  virtual void CMMouseEnter();
  virtual void CMMouseLeave();
  virtual void CMFontChanged() { Invalidate(); }
  virtual void CMTextChanged() { Invalidate(); }
  virtual void CMEnabledChanged() { Invalidate(); }
  virtual void CMColorChanged() { Invalidate(); }
  virtual void CMVisibleChanged() {}
  // Keys the form offers every control before the focused one sees them;
  // true when handled. Alt accelerators arrive as dialog characters.
  virtual bool CMDialogKey(WORD /*Key*/, TShiftState /*Shift*/) { return false; }
  virtual bool CMDialogChar(wchar_t /*Char*/) { return false; }

  // Called by the hosting form when the mouse enters or leaves.
  void SetMouseInClient(bool Value);

protected:
  // The bounds changed (after the window, if any, moved).
  virtual void BoundsChanged(bool Moved, bool Resized);
  virtual void Resize();
  // Asks the parent to lay out its aligned children again.
  virtual void RequestAlign();
  // The parent's font changed and ParentFont is set.
  void ParentFontChanged();
  // Enabled changed for this control or a parent.
  virtual void EnabledChangedFromParent() { CMEnabledChanged(); }
  // Stores bounds without side effects (used when the window reports a move).
  void StoreBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  // Takes the control out of the hosting form's tracking (hover, capture, focus).
  void LeaveHostTracking();

  friend class TWinControl;
  TWinControl* FParent = nullptr;

private:
  void FontChanged();

  int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  TAlign FAlign = alNone;
  TAnchors FAnchors = DefaultAnchors;
  TFont FFont;
  bool FParentFont = true;
  bool FSettingParentFont = false;
  TColor FColor = 0xFF000000 | COLOR_BTNFACE;
  std::wstring FCaption;
  bool FMouseInClient = false;
};

} // namespace qelvane

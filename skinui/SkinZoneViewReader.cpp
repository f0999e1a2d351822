#include "skinui/SkinZoneViewReader.h"

#include <oleacc.h>

#include <string>

#include "skinui/SkinZoneView.h"
#include "ui/Form.h"
#include "ui/Scaling.h"

namespace qelvane {

std::size_t TZoneViewReaderItems::ItemCount() {
  FView.PrepareDisplay();
  return FView.VisibleZoneList().size();
}

TZone* TZoneViewReaderItems::Zone(std::size_t AIndex) {
  const std::vector<TZone*>& zones = FView.VisibleZoneList();
  return AIndex < zones.size() ? zones[AIndex] : nullptr;
}

void TZoneViewReaderItems::GetItemInfo(std::size_t AIndex, TAccessibleInfo& AInfo) {
  const TZone* z = Zone(AIndex);
  if (!z) return;
  AInfo.Name = z->ZoneName();
  AInfo.Role = ROLE_SYSTEM_OUTLINEITEM;
  AInfo.Value = std::to_wstring(z->Level() + 1);
  AInfo.DefaultAction = FView.ZoneActionName(*z);
  long state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  if (z->ChildZones().Count() > 0) state |= z->Expanded() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
  if (z->Selected()) state |= STATE_SYSTEM_SELECTED;
  if (z->Selected() && FView.IsFocusedControl()) state |= STATE_SYSTEM_FOCUSED;
  // Scrolled out of the viewport.
  const TRect r = FView.ZoneDrawRect(*z);
  if (r.Bottom <= 0 || r.Top >= FView.Scroll().ViewHeight) state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  AInfo.State = state;
}

bool TZoneViewReaderItems::ItemRect(std::size_t AIndex, TRect& ARect) {
  const TZone* z = Zone(AIndex);
  if (!z) return false;
  ARect = FView.ZoneDrawRect(*z); // client coordinates, turned into the screen's by the caller
  return true;
}

long TZoneViewReaderItems::FocusedItem() {
  return FView.IsFocusedControl() ? SelectedItem() : -1;
}

long TZoneViewReaderItems::SelectedItem() {
  const TZone* z = FView.GetSelected();
  return z ? z->DisplayIndex() : -1;
}

bool TZoneViewReaderItems::SelectItem(std::size_t AIndex, long AFlags) {
  TZone* z = Zone(AIndex);
  if (!z || !FView.EffectivelyEnabled()) return false;
  bool done = false;
  // Selected first: the focus then lands on the zone now selected.
  if (AFlags & (SELFLAG_TAKESELECTION | SELFLAG_ADDSELECTION)) {
    FView.SelectByKey(*z);
    done = true;
  }
  if (AFlags & SELFLAG_TAKEFOCUS) {
    if (TCustomForm* form = FView.ParentForm(); form && FView.CanFocus()) {
      form->FocusControl(FView);
      done = true;
    }
  }
  return done;
}

void TZoneViewReaderItems::DoItemAction(std::size_t AIndex) {
  if (TZone* z = Zone(AIndex)) FView.ActOnZone(*z);
}

} // namespace qelvane

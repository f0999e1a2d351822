#include "skinui/ParentImage.h"

#include "skinui/SkinControl.h"
#include "skinui/SkinFormBuffer.h"
#include "ui/GdiHandles.h"
#include "ui/Scaling.h"

namespace qelvane {

namespace {

// The bitmap a child copies its parent's pixels from (at device size); null
// when none fits.
const TGdiBitmap* ParentSource(TControl& ASelf, TWinControl& AParent) {
  const int32_t w = DeviceWidth(ASelf), h = DeviceHeight(ASelf);
  if (auto* form = dynamic_cast<ISkinFormBuffer*>(&AParent)) {
    const TGdiBitmap& buffer = form->FormBufferBitmap();
    // A buffer smaller than the child (before the form's first paint, during
    // a resize) is not copied from: the built background stands in, where it
    // is at the form's scale (it is built at logical size).
    if (!buffer.Empty() && buffer.Width() >= w && buffer.Height() >= h) return &buffer;
    return Scaled(ASelf) ? nullptr : form->BackgroundBufferBitmap();
  }
  if (auto* skinned = dynamic_cast<TSkinCustomControl*>(&AParent)) {
    const TGdiBitmap& buffer = skinned->BufferBitmap();
    if (!buffer.Empty() && buffer.Width() >= w && buffer.Height() >= h) return &buffer;
    skinned->PaintParentImageToBuffer();
    return skinned->ParentImageBufferBitmap();
  }
  return nullptr;
}

} // namespace

void DrawParentImage(TControl& ASelf, HDC ADC, int32_t ALeft, int32_t ATop) {
  TWinControl* parent = ASelf.Parent();
  if (!parent) return;
  const bool skinnedParent =
      dynamic_cast<ISkinFormBuffer*>(parent) != nullptr || dynamic_cast<TSkinCustomControl*>(parent) != nullptr;
  if (!skinnedParent) {
    DrawParentImageDefault(ASelf, ADC, ALeft, ATop);
    return;
  }
  const TGdiBitmap* source = ParentSource(ASelf, *parent);
  if (!source || source->Empty()) return;
  const TRect d = DeviceBounds(ASelf);
  if (ASelf.IsWindowed() || !Scaled(ASelf)) {
    // A windowed control's buffers are device pixels, as the parent's.
    BitBlt(ADC, ALeft, ATop, RectWidth(d) - ALeft, RectHeight(d) - ATop, source->DC(), d.Left + ALeft, d.Top + ATop,
           SRCCOPY);
    return;
  }
  // A windowless control draws on its parent's scaled device context, in
  // logical units: the parent's device pixels under it go there.
  const int32_t dl = ToDevice(ASelf, ALeft), dt = ToDevice(ASelf, ATop);
  StretchBlt(ADC, ALeft, ATop, ASelf.Width() - ALeft, ASelf.Height() - ATop, source->DC(), d.Left + dl, d.Top + dt,
             RectWidth(d) - dl, RectHeight(d) - dt, SRCCOPY);
}

void DrawParentImage(TControl& ASelf, TGdiBitmap& ABitmap, int32_t ALeft, int32_t ATop) {
  if (!ASelf.Parent() || ABitmap.Empty()) return;
  DrawParentImage(ASelf, ABitmap.DC(), ALeft, ATop);
}

void DrawParentImageDefault(TControl& ASelf, HDC ADC, int32_t ALeft, int32_t ATop) {
  TWinControl* parent = ASelf.Parent();
  if (!parent || !parent->HandleAllocated()) return;
  TSavedDC saved(ADC);
  if (ASelf.IsWindowed() || !Scaled(ASelf)) {
    // Device pixels: the parent paints at its device size.
    const TRect d = DeviceBounds(ASelf);
    POINT org;
    GetViewportOrgEx(ADC, &org);
    SetViewportOrgEx(ADC, org.x - d.Left - ALeft, org.y - d.Top - ATop, nullptr);
    IntersectClipRect(ADC, 0, 0, DeviceWidth(*parent), DeviceHeight(*parent));
  } else {
    OffsetLogicalOrigin(ADC, -ASelf.Left() - ALeft, -ASelf.Top() - ATop);
    IntersectClipRect(ADC, 0, 0, parent->Width(), parent->Height());
  }
  HWND h = parent->HandleIfAllocated();
  SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ADC), 0);
  SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(ADC), PRF_CLIENT);
}

namespace {

enum class TRepaintMode { Deferred, Immediate, ImmediateSkinnedOnly };

void RepaintTree(TWinControl& AParent, TRepaintMode AMode) {
  for (std::size_t i = 0; i < AParent.ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(AParent.Controls(i));
    if (!child || !child->Visible()) continue;
    if (auto* skinned = dynamic_cast<TSkinCustomControl*>(child)) {
      if (AMode == TRepaintMode::Deferred)
        skinned->RepaintParentImage();
      else
        skinned->RepaintParentImageImmediately();
    } else if (AMode != TRepaintMode::ImmediateSkinnedOnly) {
      child->TControl::Repaint();
    }
    RepaintTree(*child, AMode);
  }
}

} // namespace

void RePaintParentImageAll(TWinControl& AParent) {
  RepaintTree(AParent, TRepaintMode::Deferred);
}
void RePaintParentImageImmediatelyAll(TWinControl& AParent) {
  RepaintTree(AParent, TRepaintMode::Immediate);
}
void RePaintParentImageImmediatelyLocal(TWinControl& AParent) {
  RepaintTree(AParent, TRepaintMode::ImmediateSkinnedOnly);
}

} // namespace qelvane

#include "skinui/SkinControl.h"

#include <utility>

#include "core/gfx/PixelOps.h"
#include "core/layout/PaintPlan.h"
#include "drawing/DrawingTypes.h"
#include "drawing/ElementDefaults.h"
#include "drawing/GPBitmap.h"
#include "drawing/GdipBitmap.h"
#include "skin/SkinMng.h"
#include "skinui/ParentImage.h"
#include "ui/Colors.h"
#include "ui/GdiHandles.h"
#include "ui/Scaling.h"

namespace qelvane {

namespace {

IGPBitmap NewArgbBitmap(int32_t AWidth, int32_t AHeight) {
  return TGPBitmap::Create(AWidth, AHeight);
}

void ClearTo(Gdiplus::Graphics& G, uint32_t AArgb) {
  G.Clear(Gdiplus::Color(AArgb));
}

} // namespace

void AssignDefaultSkinFont(TFont& AFont) {
  AFont.SetName(DefaultSkinFontName());
  AFont.SetSize(DefaultSkinFontSize());
}

// --- TSkinCustomControl.

TSkinCustomControl::TSkinCustomControl(TComponent* AOwner) : TCustomControl(AOwner) {
  FParentImageBufferBitmap = std::make_unique<TGdiBitmap>();
  AssignDefaultSkinFont(Font());
}

TSkinCustomControl::~TSkinCustomControl() = default;

void TSkinCustomControl::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  if (!Value) FParentImageBufferBitmap.reset();
}

void TSkinCustomControl::SetEnableGdiPlusBuffer(bool Value) {
  if (Value == FEnableGdiPlusBuffer) return;
  FEnableGdiPlusBuffer = Value;
  if (!Value) {
    FSelfBufferGPGraphics.reset();
    FSelfBufferGPBitmap.reset();
  }
}

void TSkinCustomControl::Repaint() {
  FForceRepaintSelfImage = FForceRepaintParentImage = FForceRepaintSelfBuffer = FForceRepaintParentBuffer = true;
  Invalidate();
}

void TSkinCustomControl::RepaintParentImage() {
  FForceRepaintParentImage = FForceRepaintParentBuffer = true;
  Invalidate();
}

void TSkinCustomControl::RepaintParentImageImmediately() {
  FForceRepaintParentImage = FForceRepaintParentBuffer = true;
  PaintNow();
}

void TSkinCustomControl::RepaintSelfImage() {
  FForceRepaintSelfImage = FForceRepaintSelfBuffer = true;
  Invalidate();
}

std::unique_ptr<Gdiplus::Graphics> TSkinCustomControl::ToGPGraphics() {
  return CanvasToGPGraphics(Canvas().Handle());
}

void TSkinCustomControl::SkinClassChangeSkinFile() {
  FJustChangeSkinFile = true;
  ChangeSkinFile();
}

void TSkinCustomControl::SkinClassChangeSkinBackGround(TBaseSkinItem* AItem) {
  FJustChangeSkinBackGround = true;
  ChangeSkinBackGroundItem(AItem);
}

void TSkinCustomControl::ChangeSkinFile() {
  if (UseSkinFont && !IsDesigning()) Font().Assign(SkinMng().SkinFont());
}

void TSkinCustomControl::ChangeSkinBackGroundItem(TBaseSkinItem*) {}

void TSkinCustomControl::Loaded() {
  TCustomControl::Loaded();
  if (UseSkinFont && !IsDesigning()) Font().Assign(SkinMng().SkinFont());
}

void TSkinCustomControl::AlignControls(TControl* AControl, TRect& Rect) {
  if (ReSizeNotAlignControls) return;
  TCustomControl::AlignControls(AControl, Rect);
}

void TSkinCustomControl::RequestAlign() {
  if (ReSizeNotAlignControls) return;
  TCustomControl::RequestAlign();
}

void TSkinCustomControl::CMShowingChanged() {
  TCustomControl::CMShowingChanged();
  RepaintParentImage();
}

IGPBitmap TSkinCustomControl::CreateSelfBufferBitmap() {
  return NewArgbBitmap(DeviceWidth(*this), DeviceHeight(*this));
}

void TSkinCustomControl::CustomPaint(Gdiplus::Graphics& Graphics, const TGPRect&) {
  // A new own buffer is already all transparent black: clearing it again
  // would change no pixel (and a GDI+ clear of a large bitmap costs
  // milliseconds under Wine).
  if (std::exchange(FZeroedTarget, nullptr) != &Graphics) ClearTo(Graphics, 0x00000000);
}
void TSkinCustomControl::AppendPaint(Gdiplus::Graphics&, const TGPRect&) {}
void TSkinCustomControl::DesignPaint(Gdiplus::Graphics& Graphics, const TGPRect& ADrawRect) {
  ClearTo(Graphics, 0xFFFFFFFF);
  Gdiplus::Pen pen(Gdiplus::Color(0xFF00FFFF), 1);
  Graphics.DrawRectangle(&pen, ADrawRect.X, ADrawRect.Y, ADrawRect.Width - 1, ADrawRect.Height - 1);
}

bool TSkinCustomControl::FitsControl(const TGdiBitmap& ABitmap) const {
  return !ABitmap.Empty() && ABitmap.Width() == DeviceWidth(*this) && ABitmap.Height() == DeviceHeight(*this);
}

TPaintState TSkinCustomControl::PaintState() const {
  // The buffers hold the control's pixels at device size.
  TPaintState s;
  s.Width = DeviceWidth(*this);
  s.Height = DeviceHeight(*this);
  s.Transparent = FTransparent;
  s.EnableGdiPlusBuffer = FEnableGdiPlusBuffer;
  s.ParentBufferFits = FParentImageBufferBitmap && FitsControl(*FParentImageBufferBitmap);
  s.SelfBufferFits =
      FSelfBufferGPBitmap && FSelfBufferGPBitmap->Width() == s.Width && FSelfBufferGPBitmap->Height() == s.Height;
  s.BufferFits = FitsControl(FBufferBitmap);
  s.ForceRepaintSelfImage = FForceRepaintSelfImage;
  s.ForceRepaintParentImage = FForceRepaintParentImage;
  s.ForceRepaintSelfBuffer = FForceRepaintSelfBuffer;
  s.ForceRepaintParentBuffer = FForceRepaintParentBuffer;
  s.JustChangeSkinFile = FJustChangeSkinFile;
  s.JustChangeSkinBackGround = FJustChangeSkinBackGround;
  s.SelfBufferBlank = FSelfBufferBlank;
  return s;
}

void TSkinCustomControl::FetchParentImage() {
  if (!FParentImageBufferBitmap) FParentImageBufferBitmap = std::make_unique<TGdiBitmap>();
  FParentImageBufferBitmap->SetSize(DeviceWidth(*this), DeviceHeight(*this));
  DrawParentImage(*this, *FParentImageBufferBitmap, 0, 0);
  FForceRepaintParentBuffer = false;
}

void TSkinCustomControl::PaintParentImageToBuffer() {
  if (PlanPaint(PaintState()).FetchParentImage)
    FetchParentImage();
  else if (FParentImageBufferBitmap) // an empty control keeps none: a child asking gets no stale pixels
    FParentImageBufferBitmap->SetSize(DeviceWidth(*this), DeviceHeight(*this));
}

void TSkinCustomControl::DrawSelf(Gdiplus::Graphics& Graphics, const TGPRect& ADrawRect) {
  if (DesigningOrLoading())
    DesignPaint(Graphics, ADrawRect);
  else
    CustomPaint(Graphics, ADrawRect);
}

void TSkinCustomControl::DrawSelfBuffer(bool ANewBitmap, const TGPRect& ADrawRect) {
  if (ANewBitmap) {
    FSelfBufferGPGraphics.reset();
    FSelfBufferGPBitmap = CreateSelfBufferBitmap();
    FSelfBufferGPGraphics = NewGraphics(FSelfBufferGPBitmap);
    ScaleToDevice(*FSelfBufferGPGraphics);
    FZeroedTarget = FSelfBufferGPGraphics.get();
  }
  DrawSelf(*FSelfBufferGPGraphics, ADrawRect);
  FZeroedTarget = nullptr;
  FForceRepaintSelfBuffer = false;
  FSelfBufferGPGraphics->Flush(Gdiplus::FlushIntentionSync);
  FSelfBufferBlank = AllTransparent(TBitmapBits(FSelfBufferGPBitmap->Native(), Gdiplus::ImageLockModeRead).View());
}

void TSkinCustomControl::DropSelfBuffer() {
  // Even a new own image would have to be read whole to learn it is blank
  // (a window-sized one ~2 ms of fresh memory under Wine).
  FSelfBufferGPGraphics.reset();
  FSelfBufferGPBitmap.reset();
  FSelfBufferBlank = true;
  FForceRepaintSelfBuffer = false;
}

void TSkinCustomControl::ScaleToDevice(Gdiplus::Graphics& AGraphics) const {
  if (Scaled(*this)) AGraphics.ScaleTransform(DrawScale(*this), DrawScale(*this));
}

void TSkinCustomControl::Compose(const TPaintPlan& APlan, const TGPRect& ADrawRect) {
  const int32_t w = DeviceWidth(*this), h = DeviceHeight(*this);
  const bool parentImage = FTransparent && FParentImageBufferBitmap && !FParentImageBufferBitmap->Empty();
  // A first composition that adds nothing to the parent's pixels takes the
  // parent image itself as the buffer instead of filling a second bitmap of
  // the control's size (fresh memory, dear under Wine). The parent image is
  // fetched anew when it is next needed.
  if (FBufferBitmap.Empty() && parentImage && FitsControl(*FParentImageBufferBitmap) && !APlan.BlendSelfBuffer &&
      !APlan.DrawSelfDirect && !FIsNeedAppendPaint) {
    FBufferBitmap.Swap(*FParentImageBufferBitmap);
    return;
  }
  FBufferBitmap.SetSize(w, h);
  if (parentImage) {
    BitBlt(FBufferBitmap.DC(), 0, 0, w, h, FParentImageBufferBitmap->DC(), 0, 0, SRCCOPY);
  } else {
    TBrushHandle brush(CreateSolidBrush(ColorToRGB(Color())));
    RECT r{0, 0, w, h};
    FillRect(FBufferBitmap.DC(), &r, brush.Get());
  }
  if (APlan.BlendSelfBuffer && FSelfBufferGPBitmap->PixelWidth() == w && FSelfBufferGPBitmap->PixelHeight() == h) {
    // Pixel for pixel as GDI+ draws it onto the bitmap's device context,
    // without the converted copy of the whole image GDI+ makes for that.
    GdiFlush();
    BlendOver(TBitmapBits(FSelfBufferGPBitmap->Native(), Gdiplus::ImageLockModeRead).View(), FBufferBitmap.Pixels());
  } else if (APlan.BlendSelfBuffer || APlan.DrawSelfDirect) {
    // Flushed into the bitmap when it goes.
    auto g = CanvasToGPGraphics(FBufferBitmap.DC());
    if (APlan.BlendSelfBuffer) {
      g->DrawImage(FSelfBufferGPBitmap->Native(), 0, 0, w, h);
    } else {
      ScaleToDevice(*g);
      DrawSelf(*g, ADrawRect);
    }
  }
  if (FIsNeedAppendPaint) {
    auto g = CanvasToGPGraphics(FBufferBitmap.DC());
    ScaleToDevice(*g);
    AppendPaint(*g, ADrawRect);
  }
}

void TSkinCustomControl::Paint() {
  const TPaintState state = PaintState();
  TPaintPlan plan = PlanPaint(state);
  if (!plan.Paint) return;
  const TGPRect drawRect{0, 0, Width(), Height()};
  // The parent's image under the control.
  if (plan.FetchParentImage) FetchParentImage();
  // The control's own drawing, kept between paints.
  if (plan.DrawSelfBuffer) {
    if (DrawsNothing() && !DesigningOrLoading())
      DropSelfBuffer();
    else
      DrawSelfBuffer(!state.SelfBufferFits, drawRect);
    // Only the drawing tells whether the image is blank (and it may have asked
    // for more): the composition is planned from the state it left.
    plan = PlanPaint(PaintState());
  }
  if (plan.Compose) Compose(plan, drawRect);
  FForceRepaintSelfImage = FForceRepaintParentImage = FJustChangeSkinFile = FJustChangeSkinBackGround = false;
  // One block to the screen, pixel for pixel.
  TDevicePixels device(Canvas().Handle());
  BitBlt(Canvas().Handle(), 0, 0, DeviceWidth(*this), DeviceHeight(*this), FBufferBitmap.DC(), 0, 0, SRCCOPY);
  FFirstPainted = true;
}

void TSkinCustomControl::EraseBackground(HDC DC) {
  if (!Showing() || !FFirstPainted) return;
  // In device pixels, as the buffers. The parent shows where the last
  // buffer is too small for the control.
  RECT client{0, 0, 0, 0};
  ::GetClientRect(HandleIfAllocated(), &client);
  const int32_t w = DeviceWidth(*this), h = DeviceHeight(*this);
  for (const TEraseStrip& strip : EraseStrips(FBufferBitmap.Width(), FBufferBitmap.Height(), w, client.bottom))
    DrawParentImage(*this, DC, strip.X, strip.Y);
  BitBlt(DC, 0, 0, w, h, FBufferBitmap.DC(), 0, 0, SRCCOPY);
}

bool TSkinCustomControl::HasNoFrame() const {
  RECT window, client;
  HWND h = HandleIfAllocated();
  if (!h || !::GetWindowRect(h, &window) || !::GetClientRect(h, &client)) return false;
  return window.right - window.left == client.right && window.bottom - window.top == client.bottom;
}

void TSkinCustomControl::WndProc(TMessage& m) {
  switch (m.Msg) {
  case WM_SIZE:
    TCustomControl::WndProc(m);
    Repaint();
    return;
  case WM_MOVE:
    TCustomControl::WndProc(m);
    RepaintParentImage();
    return;
  case WM_ERASEBKGND:
    if (DesigningOrLoading()) break;
    EraseBackground(reinterpret_cast<HDC>(m.WParam));
    m.Result = 1;
    return;
  case WM_NCPAINT:
    if (HasNoFrame()) return; // nothing outside the client area to draw
    break;
  default:
    break;
  }
  TCustomControl::WndProc(m);
}

// --- TFormDrawSkinCustomControl.

TFormDrawSkinCustomControl::TFormDrawSkinCustomControl(TComponent* AOwner) : TGraphicControl(AOwner) {
  AssignDefaultSkinFont(Font());
}

void TFormDrawSkinCustomControl::PaintNormalImageToBuffer() {
  if (Width() <= 0 || Height() <= 0) return;
  bool made = false;
  if (!FNormalBufferGPBitmap || FNormalDrawGPRect.Width != Width() || FNormalDrawGPRect.Height != Height()) {
    FNormalBufferGPGraphics.reset();
    FNormalBufferGPBitmap = NewArgbBitmap(Width(), Height());
    FNormalBufferGPGraphics = NewGraphics(FNormalBufferGPBitmap);
    FNormalDrawGPRect = {0, 0, Width(), Height()};
    made = true;
  }
  if (made || IsNeedRepaintNormalImage()) {
    PaintNormalImage(*FNormalBufferGPGraphics, FNormalDrawGPRect);
    FForceRepaintNormalImage = false;
  }
  FNormalJustChangeSkinFile = FNormalJustChangeSkinBackGround = false;
}

void TFormDrawSkinCustomControl::PaintSelfImageToBuffer() {
  if (Width() <= 0 || Height() <= 0) return;
  bool made = false;
  if (!FSelfBufferGPBitmap || FSelfDrawGPRect.Width != Width() || FSelfDrawGPRect.Height != Height()) {
    FSelfBufferGPGraphics.reset();
    FSelfBufferGPBitmap = NewArgbBitmap(Width(), Height());
    FSelfBufferGPGraphics = NewGraphics(FSelfBufferGPBitmap);
    FSelfDrawGPRect = {0, 0, Width(), Height()};
    made = true;
  }
  if (made || IsNeedRepaintSelfImage()) {
    PaintSelfImage(*FSelfBufferGPGraphics, FSelfDrawGPRect);
    FForceRepaintSelfImage = false;
  }
  FSelfJustChangeSkinFile = FSelfJustChangeSkinBackGround = false;
}

void TFormDrawSkinCustomControl::Paint() {
  if (!FSelfPaint || Width() <= 0 || Height() <= 0) return;
  PaintSelfImageToBuffer();
  if (!FSelfBufferGPBitmap) return;
  HDC dc = Canvas().Handle();
  DrawParentImage(*this, dc, 0, 0);
  auto g = CanvasToGPGraphics(dc);
  g->DrawImage(FSelfBufferGPBitmap->Native(), 0, 0, Width(), Height());
}

void TFormDrawSkinCustomControl::Repaint() {
  FForceRepaintSelfImage = FForceRepaintNormalImage = true;
  TGraphicControl::Repaint();
}

void TFormDrawSkinCustomControl::RepaintSelfImage() {
  FForceRepaintSelfImage = true;
  Invalidate();
}

std::unique_ptr<Gdiplus::Graphics> TFormDrawSkinCustomControl::ToGPGraphics() {
  return CanvasToGPGraphics(Canvas().Handle());
}

void TFormDrawSkinCustomControl::SkinClassChangeSkinFile() {
  FSelfJustChangeSkinFile = FNormalJustChangeSkinFile = true;
  ChangeSkinFile();
}

void TFormDrawSkinCustomControl::SkinClassChangeSkinBackGround(TBaseSkinItem* AItem) {
  FSelfJustChangeSkinBackGround = FNormalJustChangeSkinBackGround = true;
  ChangeSkinBackGroundItem(AItem);
}

void TFormDrawSkinCustomControl::ChangeSkinFile() {
  if (UseSkinFont && !IsDesigning()) Font().Assign(SkinMng().SkinFont());
}
void TFormDrawSkinCustomControl::ChangeSkinBackGroundItem(TBaseSkinItem*) {}

void TFormDrawSkinCustomControl::Loaded() {
  TGraphicControl::Loaded();
  if (UseSkinFont && !IsDesigning()) Font().Assign(SkinMng().SkinFont());
}

bool TFormDrawSkinCustomControl::IsNeedRepaintSelfImage() {
  return FForceRepaintSelfImage || FSelfJustChangeSkinFile || FSelfJustChangeSkinBackGround;
}
bool TFormDrawSkinCustomControl::IsNeedRepaintNormalImage() {
  return FForceRepaintNormalImage || FNormalJustChangeSkinFile || FNormalJustChangeSkinBackGround;
}
void TFormDrawSkinCustomControl::PaintSelfImage(Gdiplus::Graphics& Graphics, const TGPRect&) {
  ClearTo(Graphics, 0x00000000);
}
void TFormDrawSkinCustomControl::PaintNormalImage(Gdiplus::Graphics& Graphics, const TGPRect&) {
  ClearTo(Graphics, 0x00000000);
}

void TFormDrawSkinCustomControl::CMMouseEnter() {
  TGraphicControl::CMMouseEnter();
  FSelfPaint = true;
  RepaintSelfImage();
}

void TFormDrawSkinCustomControl::CMMouseLeave() {
  TGraphicControl::CMMouseLeave();
  FSelfPaint = false;
  RepaintSelfImage();
}

} // namespace qelvane

/*
 * The skin manager: one process-wide instance owns the skin file, the user skin configuration, the
 * style collections and the popup menu skin. Changing the skin by resource or by file goes through
 * SkinLoaded. SkinLoaded reloads every style collection in the order the constructor added them,
 * notifies the registered skin classes, resets the item in use to the configuration's default
 * item, tells the listener windows and trims the working set. The typed readers forward to the
 * skin file. The layout readers split comma texts found at a skin path into margins, bounds,
 * anchors and image settings, and write one log line for a text that does not parse.
 */
#include "skin/SkinMng.h"

#include <windows.h>

#include "core/skinfile/CommaText.h"
#include "core/skinfile/Margin.h"
#include "core/text/TextConvert.h"
#include "skin/SkinClassMembers.h"
#include "winbase/WinText.h"

namespace qelvane {

namespace {

constexpr const wchar_t* MngClass = L"TSkinMng";

// Lowers the text in place with CharLowerBuffW so that resource and file names compare without
// regard to case. An empty text is returned as it is, without the API call.
std::wstring Lower(std::wstring_view AText) {
  std::wstring text(AText);
  if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// A text at a skin path that does not parse: one log line naming the operation.
void LogParseFailure(std::wstring_view AOperation, std::wstring_view APath) {
  // The error object only carries the message text for WriteExceptionLog; nothing is thrown.
  const EDrawingError error(L"Invalid number in the text at " + std::wstring(APath));
  WriteExceptionLog(ClassSubject(MngClass), &error, kSkinEngineLogFile, AOperation);
}

} // namespace

// A function-local static: it is built on the first call, its initialisation is thread-safe under
// C++11, and it is destroyed at program exit.
TSkinMng& SkinMng() {
  static TSkinMng manager;
  return manager;
}

// FStyleCollections owns the new collection. The typed raw pointer returned to the constructor
// stays valid as long as that list holds it, which is until the destructor clears it.
template <class T> T* TSkinMng::AddStyleCollection(const wchar_t* AStyleNodeName) {
  auto collection = std::make_unique<T>(*this);
  collection->SetStyleNodeName(AStyleNodeName);
  T* result = collection.get();
  FStyleCollections.push_back(std::move(collection));
  return result;
}

// The skin file and the user configuration exist before any collection is created. The typed
// members such as FSkinButtonStyles point into FStyleCollections, and three of them share the
// TButtonStyles type, differing only by the node name they read.
TSkinMng::TSkinMng() {
  SkinGuard(ClassSubject(MngClass), L"Create", [&] {
    FSkinFont.Name = FromWide(DefaultSkinFontName());
    FSkinFont.Size = DefaultSkinFontSize();
    FSkinFile = std::make_unique<TSkinFile>();
    FUserSkinConfig = std::make_unique<TUserSkinConfig>(*this);
    // The one list of the collections: this order is the load order.
    FSkinButtonStyles = AddStyleCollection<TButtonStyles>(L"Button");
    FSkinBitButtonStyles = AddStyleCollection<TButtonStyles>(L"BitButton");
    FSkinSpeedButtonStyles = AddStyleCollection<TButtonStyles>(L"SpeedButton");
    FSkinDropDownButtonStyles = AddStyleCollection<TDropDownButtonStyles>(L"DropDownButton");
    FHorzPageControlStyles = AddStyleCollection<TSkinPageControlStyles>(L"Horizontal");
    FSkinFormStyles = AddStyleCollection<TSkinFormStyles>(L"SkinForm");
    FSkinZoneViewStyles = AddStyleCollection<TSkinZoneViewStyles>(L"ZoneViewStyle");
    FSkinZoneViewItems = AddStyleCollection<TSkinZoneViewScrollBarStyles>(L"ZoneViewScrollBar");
    FSkinPanelStyles = AddStyleCollection<TSkinPanelStyles>(L"Panel");
    FSkinHeadFrameStyles = AddStyleCollection<TSkinHeadFrameStyles>(L"HeadFrame");
    // The popup menu skin is kept outside FStyleCollections. LoadAllSkinStyles loads it after all
    // the collections.
    FPopupMenuSkin = std::make_unique<TPopupMenuSkin>();
  });
}

TSkinMng::~TSkinMng() {
  SkinGuard(ClassSubject(MngClass), L"Destroy", [&] {
    // Items first: the in-use item may be one of the configuration's.
    FUserSkinConfig.reset();
    FSkinFile.reset();
    FStyleCollections.clear();
    FPopupMenuSkin.reset();
  });
}

// A name equal to the last resource (file) loaded is refused only while the
// skin in use came from that resource (file): after a file was loaded, the
// resource loaded before can be loaded again.
bool TSkinMng::ChangeSkinRes(std::wstring_view AResName, bool Reload) {
  // Example: after ChangeSkinRes(L"SKIN"), a call with L"skin" returns false without loading,
  // because the lowered names match and the source is a resource. With Reload true it loads again.
  // ResName is a UTF-16 string, so it is widened first.
  if (!Reload && FSkinSource == ssResource && Lower(AResName) == Lower(ToWide(FSkinFile->ResName()))) return false;
  // On failure FSkinSource is left as it was and SkinLoaded is not run, so nothing is reloaded and
  // no listener hears of it.
  if (!FSkinFile->LoadSkinRes(AResName)) return false;
  FSkinSource = ssResource;
  SkinLoaded();
  return true;
}

bool TSkinMng::ChangeSkinFile(std::wstring_view AFileName, bool Reload) {
  // Names compare as text only. A relative and an absolute spelling of the same file count as
  // different, and the file loads again.
  if (!Reload && FSkinSource == ssFile && Lower(AFileName) == Lower(ToWide(FSkinFile->FileName()))) return false;
  // A file that cannot be opened returns false while the skin file still reports Loaded, so the
  // old skin simply stays and nobody is told.
  if (!FSkinFile->LoadSkinFile(AFileName)) return false;
  FSkinSource = ssFile;
  SkinLoaded();
  return true;
}

// Styles are reloaded before the skin classes are notified and before ChangeSkinFileMsg is sent,
// so anything reacting to either sees the new styles. On every skin change the item in use is set
// to the newly loaded default item.
void TSkinMng::SkinLoaded() {
  LoadAllSkinStyles();
  TSkinClassRegistry::NotifySkinClasses();
  FUserSkinConfig->LoadDefaultSkinItem();
  FUserSkinConfig->SetAppUsedSkinItem(FUserSkinConfig->DefaultSkinItem());
  FSkinListeners.SendToAll(&TSkinListenerItem::ChangeSkinFileMsg, 0, 0);
  ClearMemory();
}

// The load order is the order in which the constructor added the collections.
void TSkinMng::LoadAllSkinStyles() {
  for (const auto& collection : FStyleCollections)
    collection->LoadStyles();
  LoadPopupMenuSkin();
}

void TSkinMng::LoadPopupMenuSkin() {
  FPopupMenuSkin->Load(*this);
}

// Frees the image of the item in use unless that item is the one being applied. The item is then
// dispatched by its dynamic type, with colour items split on IsCustom. An item of any other type
// only has the old image freed and sends nothing. This method does not change AppUsedSkinItem.
void TSkinMng::ChangeSkinBackGround(TBaseSkinItem* AItem) {
  TBaseSkinItem* used = FUserSkinConfig->AppUsedSkinItem();
  if (used && used != AItem) used->FreeImage();
  if (dynamic_cast<TSkinBackGroundFileItem*>(AItem)) {
    ChangeSkinBackGroundFile(AItem);
  } else if (auto* color = dynamic_cast<TSkinBackGroundColorItem*>(AItem)) {
    if (color->IsCustom())
      ChangeSkinBackGroundCustomColor(AItem);
    else
      ChangeSkinBackGroundColor(AItem);
  }
}

void TSkinMng::ChangeSkinBackGroundFile(TBaseSkinItem* AItem) {
  // Nothing is sent before a skin is loaded. The item pointer travels as the WPARAM, so it must
  // outlive the listeners' handling of the message.
  if (!Loaded()) return;
  FSkinListeners.SendToAll(&TSkinListenerItem::ChangeSkinBackGroundFileMsg, reinterpret_cast<WPARAM>(AItem), 0);
  ClearMemory();
}

void TSkinMng::ChangeSkinBackGroundColor(TBaseSkinItem* AItem) {
  if (!Loaded()) return;
  FSkinListeners.SendToAll(&TSkinListenerItem::ChangeSkinBackGroundColorMsg, reinterpret_cast<WPARAM>(AItem), 0);
  ClearMemory();
}

void TSkinMng::ChangeSkinBackGroundCustomColor(TBaseSkinItem* AItem) {
  if (!Loaded()) return;
  FSkinListeners.SendToAll(&TSkinListenerItem::ChangeSkinBackGroundCustomColorMsg, reinterpret_cast<WPARAM>(AItem), 0);
  ClearMemory();
}

int32_t TSkinMng::RegisterSkinListener(HWND hListenerWindow, UINT dwChangeSkinFileMsg,
                                       UINT dwChangeSkinBackGroundColorMsg, UINT dwChangeSkinBackGroundFileMsg,
                                       UINT dwChangeSkinBackGroundCustomColorMsg) {
  // Each window is stored with its four message ids, and each kind of change is sent with its own
  // id. The result is -1 when Register returns true and 0 otherwise.
  return FSkinListeners.Register({hListenerWindow, dwChangeSkinFileMsg, dwChangeSkinBackGroundColorMsg,
                                  dwChangeSkinBackGroundFileMsg, dwChangeSkinBackGroundCustomColorMsg})
             ? -1
             : 0;
}

void TSkinMng::UnRegisterSkinListener(HWND hListenerWindow) {
  FSkinListeners.UnRegister(hListenerWindow);
}

void TSkinMng::ClearMemory() {
  SkinGuard(L"ClearMemory", [] {
    // Passing (SIZE_T)-1 for both sizes asks Windows to remove as many pages as it can from the
    // process working set. A failure throws EDrawingError with the system message inside the
    // guard.
    if (!SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1)))
      throw EDrawingError(L"SetProcessWorkingSetSize: " + SysErrorMessage(GetLastError()));
  });
}

} // namespace qelvane

namespace qelvane {

// Reading the skin: forwarded to the skin file.

bool TSkinMng::GetSkinStringByName(std::wstring_view AName, std::wstring& AValue, const std::wstring& ADefault) const {
  return FSkinFile->GetSkinStringByName(AName, AValue, ADefault);
}
bool TSkinMng::GetSkinInt32ByName(std::wstring_view AName, int32_t& AValue, int32_t ADefault) const {
  return FSkinFile->GetSkinInt32ByName(AName, AValue, ADefault);
}
bool TSkinMng::GetSkinBoolByName(std::wstring_view AName, bool& AValue, bool ADefault) const {
  return FSkinFile->GetSkinBoolByName(AName, AValue, ADefault);
}
bool TSkinMng::GetSkinFloatByName(std::wstring_view AName, float& AValue, float ADefault) const {
  return FSkinFile->GetSkinFloatByName(AName, AValue, ADefault);
}
bool TSkinMng::GetSkinDoubleByName(std::wstring_view AName, double& AValue, double ADefault) const {
  return FSkinFile->GetSkinDoubleByName(AName, AValue, ADefault);
}
bool TSkinMng::GetSkinGuidByName(std::wstring_view AName, GUID& AValue) const {
  return FSkinFile->GetSkinGuidByName(AName, AValue);
}
bool TSkinMng::GetSkinStreamByName(std::wstring_view AName, std::vector<uint8_t>& AStream) const {
  return FSkinFile->GetSkinStreamByName(AName, AStream);
}
// The short forms start from the default (empty, 0, false or a value-initialised GUID), so a
// missing node returns that default; the found flag is dropped.
std::wstring TSkinMng::GetSkinStringByName(std::wstring_view AName) const {
  std::wstring value;
  GetSkinStringByName(AName, value, L"");
  return value;
}
int32_t TSkinMng::GetSkinInt32ByName(std::wstring_view AName) const {
  int32_t value = 0;
  GetSkinInt32ByName(AName, value, 0);
  return value;
}
bool TSkinMng::GetSkinBoolByName(std::wstring_view AName) const {
  bool value = false;
  GetSkinBoolByName(AName, value, false);
  return value;
}
float TSkinMng::GetSkinFloatByName(std::wstring_view AName) const {
  float value = 0;
  GetSkinFloatByName(AName, value, 0);
  return value;
}
double TSkinMng::GetSkinDoubleByName(std::wstring_view AName) const {
  double value = 0;
  GetSkinDoubleByName(AName, value, 0);
  return value;
}
GUID TSkinMng::GetSkinGuidByName(std::wstring_view AName) const {
  GUID value{};
  GetSkinGuidByName(AName, value);
  return value;
}
IGPBitmap TSkinMng::GetSkinImageByName(std::wstring_view AName) const {
  return FSkinFile->GetSkinImageByName(AName);
}
std::vector<std::wstring> TSkinMng::GetSkinNodesByName(std::wstring_view AName) const {
  return FSkinFile->GetSkinNodesByName(AName);
}

TStretchMode TSkinMng::GetStretchModeByString(std::wstring_view AString) const {
  // Only the low byte of the integer survives. Example: a node holding 300 gives 300 & 0xFF = 44
  // before the cast to TStretchMode. A missing node gives mode 0.
  return static_cast<TStretchMode>(static_cast<uint8_t>(GetSkinInt32ByName(AString)));
}

} // namespace qelvane

namespace qelvane {

void TSkinMng::GetMarginByString(std::wstring_view AString, int32_t& ALeftMargin, int32_t& ATopMargin,
                                 int32_t& ARightMargin, int32_t& ABottomMargin) const {
  // The text is converted to UTF-16 for the portable parser. A false result writes one log line
  // naming this method and the path.
  if (!ParseMarginText(FromWide(GetSkinStringByName(AString)), ALeftMargin, ATopMargin, ARightMargin, ABottomMargin))
    LogParseFailure(L"GetMarginByString", AString);
}

void TSkinMng::GetMarginByString(std::wstring_view AString, TMargin& AMargin) const {
  GetMarginByString(AString, AMargin.LeftMargin, AMargin.TopMargin, AMargin.RightMargin, AMargin.BottomMargin);
}

} // namespace qelvane

namespace qelvane {

// Layout values read from skin nodes.

void TSkinMng::GetBoundsByString(std::wstring_view AString, TSkinBounds& ABounds) const {
  // "left,top,width,height,mode"; the size travels in the right and bottom margins.
  TMargin& m = ABounds.AnchorMargin;
  // Example: "10,20,100,30,1" sets LeftMargin 10, TopMargin 20, RightMargin 100 (the width),
  // BottomMargin 30 (the height) and AnchorMarginType 1.
  int32_t* const targets[] = {&m.LeftMargin, &m.TopMargin, &m.RightMargin, &m.BottomMargin, &ABounds.AnchorMarginType};
  if (!ParseIntegerItems(FromWide(GetSkinStringByName(AString)), targets))
    LogParseFailure(L"GetBoundsByString", AString);
}

bool TSkinMng::GetAnchorsByString(std::wstring_view AString, TAnchors& AAnchors) const {
  const std::wstring text = GetSkinStringByName(AString);
  // A missing or empty node returns false and leaves AAnchors as it was. Otherwise AAnchors is
  // replaced as a whole.
  if (text.empty()) return false;
  TAnchors anchors = 0;
  for (const std::u16string& item : SplitCommaText(FromWide(text))) {
    // Names are matched in lower case, so "akLeft" and "AKLEFT" both count, and unknown names are
    // ignored. Example: "akLeft, akTop" gives akLeft | akTop. A text holding only unknown names
    // gives 0 and still returns true.
    const std::wstring name = Lower(ToWide(item));
    if (name == L"akleft") anchors |= akLeft;
    if (name == L"aktop") anchors |= akTop;
    if (name == L"akright") anchors |= akRight;
    if (name == L"akbottom") anchors |= akBottom;
  }
  AAnchors = anchors;
  return true;
}

void TSkinMng::GetImageSettingByString(std::wstring_view AString, TSkinImageSetting& ASetting) const {
  // "image,left,top,width,height,stretch mode": the first item is a name.
  const std::vector<std::u16string> items = SplitCommaText(FromWide(GetSkinStringByName(AString)));
  // With no items, ASetting stays untouched.
  if (items.empty()) return;
  ASetting.Image = ToWide(items[0]);
  int32_t* const targets[] = {&ASetting.Left, &ASetting.Top, &ASetting.Width, &ASetting.Height, &ASetting.StretchMode};
  // Items beyond the sixth are ignored, and fields without an item keep their values. Example:
  // "Back.png,0,0,16,16" sets the image and four numbers but leaves StretchMode. At the first bad
  // number the fields already written stay written and the rest are skipped.
  for (size_t i = 1; i < items.size() && i <= std::size(targets); ++i) {
    if (!TryStrToInt32(items[i], *targets[i - 1])) {
      LogParseFailure(L"GetImageSettingByString", AString);
      return;
    }
  }
}

IGPBitmap TSkinMng::GetPartOfImage(const IGPBitmap& ABitmap, int32_t ALeft, int32_t ATop, int32_t AWidth,
                                   int32_t AHeight) const {
  IGPBitmap part;
  // A null bitmap gives a null result without logging anything.
  if (!ABitmap) return part;
  SkinGuard(ClassSubject(MngClass), L"GetPartOfImage", [&] {
    part = CropImage(ABitmap, {ALeft, ATop, AWidth, AHeight});
  });
  return part;
}

} // namespace qelvane

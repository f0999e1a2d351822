; The peer a vendor would otherwise pick: the demo payload in the stock
; Modern UI 2 wizard (welcome, licence, folder, progress, finish) in
; Simplified Chinese, zlib-compressed. scripts/bench builds it with makensis
; for the start-up and install benchmarks:
;   makensis -DPAYLOAD=<folder> -DLICENSE=<file> -DOUT=<exe> [-DAMD64] Peer.nsi
Unicode true
!ifdef AMD64
Target amd64-unicode
!endif
SetCompressor zlib
RequestExecutionLevel admin

!include "MUI2.nsh"

Name "Qelvane 3.0"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES\Norventa"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "SimpChinese"

Section
  SetOutPath "$INSTDIR"
  File /r "${PAYLOAD}/*"
SectionEnd

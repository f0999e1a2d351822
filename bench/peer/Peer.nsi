; The peer a vendor would otherwise pick: the demo payload in the stock
; Modern UI 2 wizard (welcome, licence, folder, progress, finish) in
; Simplified Chinese, zlib-compressed. Its install does the work Install.exe
; does after the copy: the two components handed to regsvr32 (started, not
; waited for), the three shortcuts and the uninstall record's values.
; scripts/bench builds it with makensis for the start-up and install
; benchmarks (the file is UTF-8):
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

!define RECORD "Software\Microsoft\Windows\CurrentVersion\Uninstall\Qelvane3.0"
!define PRODUCT "$INSTDIR\Qelvane"

Section
  SetOutPath "$INSTDIR"
  File /r "${PAYLOAD}/*"
  Exec 'regsvr32 /s "ImageEx.ocx"'
  Exec 'regsvr32 /s "IMCopyScreen.dll"'
  CreateShortCut "$DESKTOP\Qelvane3.0.lnk" "${PRODUCT}\Lumox.exe"
  CreateDirectory "$SMPROGRAMS\Qelvane3.0"
  CreateShortCut "$SMPROGRAMS\Qelvane3.0\Qelvane3.0.lnk" "${PRODUCT}\Lumox.exe"
  CreateShortCut "$SMPROGRAMS\Qelvane3.0\卸载Qelvane3.0.lnk" "${PRODUCT}\Uninstall.exe"
  WriteRegStr HKLM "${RECORD}" "InstallLocation" "$INSTDIR\"
  WriteRegStr HKLM "${RECORD}" "DisplayName" "Qelvane V3.0"
  WriteRegStr HKLM "${RECORD}" "DisplayIcon" "${PRODUCT}\Lumox.exe"
  WriteRegStr HKLM "${RECORD}" "UninstallString" "${PRODUCT}\Uninstall.exe"
  WriteRegStr HKLM "${RECORD}" "Publisher" "Halcyra, Inc."
  WriteRegStr HKLM "${RECORD}" "URLInfoAbout" "https://www.qelvane.example/"
  WriteRegStr HKLM "${RECORD}" "HelpLink" "https://www.qelvane.example/"
  WriteRegStr HKLM "${RECORD}" "URLUpdateInfo" "https://www.qelvane.example/"
  WriteRegStr HKLM "${RECORD}" "InstallDate" "20261212"
  WriteRegStr HKLM "${RECORD}" "ShortcutFileName" "$DESKTOP\Qelvane3.0.lnk"
  WriteRegStr HKLM "${RECORD}" "ProgramsStartUpFileName" "$SMPROGRAMS\Qelvane3.0\Qelvane3.0.lnk"
  WriteRegStr HKLM "${RECORD}" "ProgramsStartUpUnInstallFileName" "$SMPROGRAMS\Qelvane3.0\卸载Qelvane3.0.lnk"
  WriteRegStr HKLM "${RECORD}" "IsSetStartPage" "false"
  WriteRegStr HKLM "${RECORD}" "IsCreateDeskTopShortCut" "true"
  WriteRegStr HKLM "${RECORD}" "IsCreateProgramsShortCut" "true"
  WriteRegStr HKLM "${RECORD}" "IsAutoRun" "false"
SectionEnd

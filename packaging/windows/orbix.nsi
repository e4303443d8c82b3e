; The orbix installer for 64-bit Windows, made with makensis by scripts/ports/windows-package.sh
; from the staged package folder. Defines it expects:
;   VERSION  the program's version       STAGE    the staged folder (what the zip holds)
;   OUTFILE  the installer to write      FILES    an include file listing the staged files
;   ICON     the program's icon (the build makes it beside orbix.exe)
Unicode true
; A 64-bit installer: it runs where orbix.exe does, and under a Wine without 32-bit support.
Target amd64-unicode
!include "MUI2.nsh"
!include "x64.nsh"

; The installer and the uninstaller wear the game's icon.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

Name "orbix ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\orbix"
InstallDirRegKey HKLM "Software\orbix" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\orbix"

!insertmacro MUI_PAGE_LICENSE "${STAGE}\COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "orbix needs 64-bit Windows."
    Abort
  ${EndIf}
  SetRegView 64
  ; Installed for every user of the machine: the Start-menu entry too.
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "orbix"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts in bin\; the game itself is read from share\orbix, and a run plays
  ; in the player's own copy of it, so the installed folder is never written.
  SetOutPath "$INSTDIR\bin"
  CreateDirectory "$SMPROGRAMS\orbix"
  CreateShortCut "$SMPROGRAMS\orbix\orbix.lnk" "$INSTDIR\bin\orbix.exe" "" "$INSTDIR\bin\orbix.exe" 0
  CreateShortCut "$SMPROGRAMS\orbix\Uninstall orbix.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "Software\orbix" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "orbix"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "the orbix developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\orbix.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there goes: the folder may have been chosen where other files
; live, and the player's copy of the game (in the application-data folder) is theirs.
Section "Uninstall"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\orbix\orbix.lnk"
  Delete "$SMPROGRAMS\orbix\Uninstall orbix.lnk"
  RMDir "$SMPROGRAMS\orbix"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\orbix"
SectionEnd

#pragma once

// The Win32 part of the dialog layer (DialogHost on the Windows API). It implements:
//  - each dialog as a real Win32 dialog: an extended dialog template built in
//    memory from the template table (dialogtemplatebuilder) and run with
//    DialogBoxIndirectParamW over its owner; Windows itself computes the
//    dialog units of the template's font;
//  - button clicks, OK and Cancel (Esc, the close box) as commands; Enter
//    in an edit box that the dialog maps is reported as kEnterPressed;
//    elsewhere Enter presses the focused or the default button, and without
//    either does nothing: it never ends a dialog that has no OK control;
//  - the default-button outline on the focused button, or the default one,
//    also where the focus is moved in code;
//  - a paste (WM_PASTE) into an edit box without its trailing line breaks;
//  - the context menu of an edit box its dialog adds items to: the box's own
//    items, then the dialog's (editmenu);
//  - the clipboard as CF_UNICODETEXT and "HTML Format" (clipboard);
//  - control text as UTF-16 in the controls and UTF-8 at the interface,
//    of any length, lines broken at CR LF in a box of many lines; focus and
//    enabling; drop-down lists filled from the template's lines;
//  - picture controls as owner-drawn statics, drawn with GDI (drawlistgdi)
//    at the screen's DPI, which also renders a PNG file (pngwriter);
//    GetSaveFileNameW to save, CreateFileW to write;
//  - the real system menu, and WM_SYSCOMMAND passed on to the dialog;
//  - icons from the program's resources sized for SM_CXICON and SM_CXSMICON,
//    and its string table (win32resources);
//  - the busy cursor (IDC_WAIT);
//  - Win32DialogPlatform, which the entry point installs: InitCommonControlsEx
//    for the controls, and a Win32 host for each dialog.
// No Windows header is included here: callers see only DialogHost.

#include "dialoghost.h"

class Win32DialogPlatform : public DialogPlatform {
public:
    void InitPlatformControls() override;
    std::unique_ptr<DialogHost> CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate) override;
};

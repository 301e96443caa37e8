#pragma once

// The Qt part of the dialog layer (DialogHost on Qt Widgets). It implements:
//  - a QDialog per dialog, its widgets made from the template in template
//    order (so the tab order is the template's), placed in dialog units of
//    the template's font (qtdialogwindow, controlfactory, dialogunits);
//  - the modal run (exec over the owner window) and its end (done);
//  - buttons and Enter in an edit box reported as commands; Esc and the close
//    box as Cancel; Enter pressing only a focused or default button;
//  - a paste, drop or middle click into an edit box without its trailing
//    line breaks;
//  - control text (QLineEdit, QPlainTextEdit for a box of many lines, QLabel;
//    UTF-8 at the interface), focus and enabling; drop-down lists (QComboBox,
//    a choice reported when the user makes it);
//  - picture controls (PictureWidget) drawn with QPainter (drawlistpainter),
//    which also renders a PNG file; QFileDialog to save, QSaveFile to write;
//  - the system menu as the dialog's context menu; an edit box's context
//    menu with the items its dialog adds after Qt's own;
//  - the clipboard as text, and HTML beside it;
//  - window icons and strings from the compiled-in resources (qtresources);
//    the busy cursor as an override cursor;
//  - QtDialogPlatform, which the entry point installs: Qt's widgets need no
//    set-up, and each dialog's host is a QtDialogHost.
// Tests reach the widgets through QtWindow.

#include "dialoghost.h"
#include "qtdialogwindow.h"

class QtDialogHost : public DialogHost {
public:
    QtDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate) : m_window(dialog, dialogTemplate) {}

    QtDialogWindow& Window() { return m_window; }

    int RunModal(DialogHost* owner) override;
    void End(int result) override;
    std::string GetControlText(int id) const override;
    void SetControlText(int id, const std::string& text) override;
    void FocusControl(int id) override;
    void SelectText(int id, int start, int end) override;
    void EnableControl(int id, bool enabled) override;
    int GetListSelection(int id) const override;
    void SetListSelection(int id, int index) override;
    void AppendListLine(int id, const std::string& line) override;
    void SetPicture(int id, const korvel::DrawList& picture) override;
    bool AskSaveFileName(const std::string& caption, std::span<const FileType> types, std::string& path, int& type) override;
    std::string RenderPng(const korvel::DrawList& picture, int scale) override;
    bool WriteFile(const std::string& path, const std::string& bytes) override;
    bool HasSystemMenu() const override { return true; }
    void AppendSystemMenuSeparator() override;
    void AppendSystemMenuItem(unsigned command, const std::string& text) override;
    void DefaultSysCommand(unsigned command, std::intptr_t param) override;
    void SetIcon(int id) override;
    std::string LoadResourceString(int id) const override;
    void StartTimer(int id, int milliseconds) override;
    void ShowWaitCursor(bool on) override;
    void SetClipboard(const std::string& text, const std::string& html) override;

private:
    QtDialogWindow m_window;
};

class QtDialogPlatform : public DialogPlatform {
public:
    void InitPlatformControls() override;
    std::unique_ptr<DialogHost> CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate) override;
};

// The window of `dialog`, or nullptr when it has none.
QtDialogWindow* QtWindow(const CDialog& dialog);

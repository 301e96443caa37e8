#pragma once

// The Qt part of the dialog layer (DialogHost on Qt Widgets). It implements:
//  - a QDialog per dialog, its widgets made from the template in template
//    order (so the tab order is the template's), placed in dialog units of
//    the template's font (controlfactory, dialogunits);
//  - the modal run (exec over the owner window) and its end (done);
//  - buttons and Enter in an edit box reported as commands; Esc and the close
//    box as Cancel; Enter pressing only a focused or default button;
//  - control text (QLineEdit, UTF-8 at the interface) and focus;
//  - the system menu as the dialog's context menu;
//  - window icons from the compiled-in resources; the busy cursor as
//    an override cursor.
// Tests reach the widgets through QtWindow.

#include <QDialog>
#include <QIcon>
#include <utility>
#include <vector>

#include "dialoghost.h"

class CDialog;
class QLineEdit;
class QMenu;
class QPushButton;
struct DialogTemplate;

// The window of one dialog.
class QtDialogWindow : public QDialog {
    Q_OBJECT

public:
    QtDialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate);

    CDialog& Dialog() const { return m_dialog; }
    // The control with this number (the first one, for kStaticId), or nullptr.
    QWidget* Control(int id) const;
    QLineEdit* Edit(int id) const;
    QPushButton* Button(int id) const;
    // The dialog's system menu, opened by a right click on the dialog.
    QMenu* SystemMenu() const { return m_systemMenu; }

    void setVisible(bool visible) override;
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildFromTemplate();
    void FocusFirstTabStop();

    CDialog& m_dialog;
    const DialogTemplate& m_template;
    std::vector<std::pair<int, QWidget*>> m_controls;   // template order
    QMenu* m_systemMenu;
    bool m_initialised = false;
};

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
    bool HasSystemMenu() const override { return true; }
    void AppendSystemMenuSeparator() override;
    void AppendSystemMenuItem(unsigned command, const std::string& text) override;
    void DefaultSysCommand(unsigned command, std::intptr_t param) override;
    void SetIcon(int id) override;
    void ShowWaitCursor(bool on) override;

private:
    QtDialogWindow m_window;
};

// The window of `dialog`, or nullptr when it has none.
QtDialogWindow* QtWindow(const CDialog& dialog);
// The dialog whose window `widget` is, or nullptr.
CDialog* DialogOf(QWidget* widget);

// The icon resource with this number; a null icon when there is none.
QIcon LoadResourceIcon(int id);

#pragma once

#include <QDialog>
#include <cstdint>
#include <utility>
#include <vector>

class DataExchange;
class QLineEdit;
class QMenu;
class QPushButton;
struct DialogTemplate;

// A modal dialog built from a dialog template: the widgets are made in
// template order (so the tab order is the template's), placed in dialog
// units, and addressed by control number. Text moves between controls and
// members only through UpdateData and DoDataExchange.
class TemplateDialog : public QDialog {
    Q_OBJECT

public:
    // Command numbers that end a dialog, and what DoModal gives when there is no dialog to run.
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kFailed = -1;

    explicit TemplateDialog(int templateId, QWidget* parent = nullptr);
    explicit TemplateDialog(const DialogTemplate* dialogTemplate, QWidget* parent = nullptr);

    // Shows the dialog and waits until it ends; gives the command that ended
    // it, or kFailed when its template does not exist.
    int DoModal();
    void EndDialog(int command);

    // true: copy every control into its member; false: every member into its control.
    bool UpdateData(bool save = true);

    // The control with this number (the first one, for kStaticId), or nullptr.
    QWidget* Control(int id) const;
    QLineEdit* Edit(int id) const;
    QPushButton* Button(int id) const;

    // Gives control `id` the focus; an edit box keeps its cursor and
    // selection, so typing goes on where it left off.
    void FocusControl(int id);
    // Selects `count` characters (code points) of edit box `id` from
    // character `first` (from 0) and gives it the focus.
    void SelectText(int id, int first, int count);

    // The dialog's own menu, opened by a right click on the dialog. Commands
    // appended to it arrive at OnSysCommand.
    QMenu* GetSystemMenu() const { return m_systemMenu; }
    static void AppendCommand(QMenu* menu, unsigned command, const QString& text);
    virtual void OnSysCommand(unsigned command, std::intptr_t param);

    // Dialogs run without a parent belong to this window while they are open.
    static void SetMainWindow(QWidget* window);

    void setVisible(bool visible) override;
    void accept() override;
    void reject() override;

protected:
    virtual void DoDataExchange(DataExchange& dx);
    // Runs once, just before the dialog is first shown; true puts the focus
    // on the first control with a tab stop.
    virtual bool OnInitDialog();
    // OK saves the controls into the members and ends the dialog; Cancel just ends it.
    virtual void OnOK();
    virtual void OnCancel();

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildFromTemplate();
    void FocusFirstTabStop();

    const DialogTemplate* m_template;
    std::vector<std::pair<int, QWidget*>> m_controls;   // template order
    QMenu* m_systemMenu;
    bool m_initialised = false;
};

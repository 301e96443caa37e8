#pragma once

#include <QDialog>
#include <utility>
#include <vector>

class CDialog;
class QLineEdit;
class QMenu;
class QPushButton;
struct DialogTemplate;

// The window of one dialog: a QDialog with the template's widgets, which
// reports clicks, Enter and Esc, the close box and system menu choices to
// its CDialog.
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
    // A dialog with a sizing frame: its controls follow their anchors.
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildFromTemplate();
    void FocusFirstTabStop();
    // Qt's own context menu of edit box `id`, then the items the dialog adds.
    void ShowEditMenu(QLineEdit* edit, int id, const QPoint& place);

    CDialog& m_dialog;
    const DialogTemplate& m_template;
    std::vector<std::pair<int, QWidget*>> m_controls;   // template order
    std::vector<QRect> m_laidOut;                       // where the template put them, in pixels
    QSize m_laidOutSize;
    QMenu* m_systemMenu;
    bool m_initialised = false;
};

// The dialog whose window `widget` is, or nullptr.
CDialog* DialogOf(QWidget* widget);

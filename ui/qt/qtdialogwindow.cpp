/*
 * Builds a dialog's widgets from its template and turns what the user does into CDialog commands.
 * Signals, menu choices, Esc and the close box all end in HandleCommand or HandleSysCommand, and
 * the window never closes itself on them: the dialog decides. The template's controls, m_controls
 * and m_laidOut run in parallel by index, which focus and resizing rely on.
 */
#include "qtdialogwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cstring>
#include <memory>

#include "controlfactory.h"
#include "dialog.h"
#include "dialogtemplate.h"
#include "dialogunits.h"

namespace {
// The templates' name for the system's dialog font.
constexpr char kShellDialogFace[] = "MS Shell Dlg";

// Starts from the application's font, so the shell face name keeps the system's family. A weight
// of zero or less likewise leaves the weight as it was.
QFont FontFor(const DialogFont& fontTemplate)
{
    QFont font = QApplication::font();
    if (std::strcmp(fontTemplate.face, kShellDialogFace) != 0)
        font.setFamily(QString::fromUtf8(fontTemplate.face));
    font.setPointSize(fontTemplate.pointSize);
    if (fontTemplate.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(fontTemplate.weight));
    font.setItalic(fontTemplate.italic);
    return font;
}
}   // namespace

// Only the dialog window itself qualifies; a control inside it gives nullptr.
CDialog* DialogOf(QWidget* widget)
{
    auto* window = qobject_cast<QtDialogWindow*>(widget);
    return window ? &window->Dialog() : nullptr;
}

QtDialogWindow::QtDialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate)
    : m_dialog(dialog), m_template(dialogTemplate), m_systemMenu(new QMenu(this))
{
    BuildFromTemplate();
}

void QtDialogWindow::BuildFromTemplate()
{
    // The template's position and kVisible go unused: a dialog opens centred
    // over its owner, and shows when it is run.
    setWindowTitle(QString::fromUtf8(m_template.caption));
    // CustomizeWindowHint switches off the default title bar buttons, so only those asked for
    // below are requested.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_template.style & style::kSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const bool sizing = (m_template.style & style::kSizingFrame) != 0;
    if (sizing && (m_template.style & style::kMaximizeBox))
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);

    // The font must be set before the units are measured and the controls made, since child
    // widgets inherit it. With base units 6 and 13, a template of 200 by 100 becomes 300 by 163
    // pixels.
    setFont(FontFor(m_template.font));
    const DialogUnits units(font());
    // The template gives the client area, and for a dialog that can be
    // resized its smallest size.
    m_laidOutSize = QSize(units.ToPixelsX(m_template.rect.cx), units.ToPixelsY(m_template.rect.cy));
    if (sizing) {
        setMinimumSize(m_laidOutSize);
        resize(m_laidOutSize);
    } else {
        setFixedSize(m_laidOutSize);
    }

    for (const ControlTemplate& control : m_template.controls) {
        QWidget* widget = CreateControl(control, units, this);
        // Both lists are filled before the static check below, so controls without commands still
        // keep their index and move on a resize.
        m_controls.emplace_back(control.id, widget);
        m_laidOut.push_back(widget->geometry());
        if (control.id == kStaticId)
            continue;
        const int id = control.id;
        if (auto* button = qobject_cast<QPushButton*>(widget))
            connect(button, &QPushButton::clicked, this, [this, id] { m_dialog.HandleCommand(id, CDialog::kClicked); });
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            connect(edit, &QLineEdit::returnPressed, this,
                    [this, id] { m_dialog.HandleCommand(id, CDialog::kEnterPressed); });
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            connect(list, &QComboBox::activated, this,
                    [this, id] { m_dialog.HandleCommand(id, CDialog::kSelectionChanged); });
        // Edit boxes without extra items keep Qt's own context menu.
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !ControlMenuItems(m_template, id).empty()) {
            edit->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(edit, &QWidget::customContextMenuRequested, this,
                    [this, edit, id](const QPoint& place) { ShowEditMenu(edit, id, place); });
        }
    }
}

void QtDialogWindow::ShowEditMenu(QLineEdit* edit, int id, const QPoint& place)
{
    // createStandardContextMenu hands the menu to its caller. exec blocks until the menu closes,
    // so the chosen command has been handled before the pointer deletes it. As the menu is built
    // on each opening, the enabled states are current.
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    menu->addSeparator();
    for (const MenuItemTemplate& item : ControlMenuItems(m_template, id)) {
        const int command = item.command;
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        action->setEnabled(m_dialog.IsCommandEnabled(command));
        connect(action, &QAction::triggered, this, [this, command] { m_dialog.HandleCommand(command, CDialog::kClicked); });
    }
    menu->exec(edit->mapToGlobal(place));
}

// If several controls share an id, the first in template order is returned.
QWidget* QtDialogWindow::Control(int id) const
{
    for (const auto& [controlId, widget] : m_controls) {
        if (controlId == id)
            return widget;
    }
    return nullptr;
}

QLineEdit* QtDialogWindow::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }

QPushButton* QtDialogWindow::Button(int id) const { return qobject_cast<QPushButton*>(Control(id)); }

// exec shows the window through here, so the dialog fills its controls before the window appears.
// The flag is set before the call, so the dialog is initialised once even if it is hidden and
// shown again. A true result leaves the first focus to the window.
void QtDialogWindow::setVisible(bool visible)
{
    if (visible && !m_initialised) {
        m_initialised = true;
        if (m_dialog.HandleInitDialog())
            FocusFirstTabStop();
    }
    QDialog::setVisible(visible);
}

// QDialog::accept is deliberately not called; the window stays open until the dialog ends it
// through its host.
void QtDialogWindow::accept() { m_dialog.HandleCommand(CDialog::kOk, CDialog::kClicked); }

// QDialog sends both Esc and the close box here. If the dialog's handler doesn't end it, the
// window stays open.
void QtDialogWindow::reject() { m_dialog.HandleCommand(CDialog::kCancel, CDialog::kClicked); }

void QtDialogWindow::FocusFirstTabStop()
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        QWidget* widget = m_controls[i].second;
        // isHidden is asked because the window isn't showing yet, so isVisible would be false for
        // every control.
        if ((m_template.controls[i].style & style::kTabStop) && !widget->isHidden() && widget->isEnabled()) {
            // The Tab reason makes an edit box select its whole text, so typing replaces it.
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void QtDialogWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!(m_template.style & style::kSizingFrame))
        return;
    // Growth is measured from the laid-out size, not the previous one, so repeated resizing adds
    // up no rounding errors. A window laid out 300 wide and now 340 passes 40 across, applied to
    // the original rectangles.
    const int across = width() - m_laidOutSize.width();
    const int down = height() - m_laidOutSize.height();
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const QRect& was = m_laidOut[i];
        const PixelRect place = AnchoredRect({was.x(), was.y(), was.width(), was.height()}, m_template.controls[i].anchors,
                                             across, down);
        m_controls[i].second->setGeometry(place.x, place.y, place.cx, place.cy);
    }
}

void QtDialogWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button; in an edit box that maps it, it does
    // what the dialog maps; anywhere else it presses the default
    // button if the dialog has one, and otherwise does nothing, so Enter never
    // ends a dialog by surprise. Esc cancels (QDialog's own handling).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so testing for no modifiers alone would miss it.
    const bool plain = event->modifiers() == Qt::NoModifier
                       || (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (enter && plain) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            if (button->isEnabled())
                button->click();
            // Returns even when the button is disabled, or QDialog would press the default button
            // instead.
            return;
        }
        // An edit box the dialog maps Enter for has reported it (returnPressed): that is all Enter does.
        for (const auto& [id, widget] : m_controls)
            if (widget == focusWidget() && qobject_cast<QLineEdit*>(widget)
                && m_dialog.HasCommand(id, CDialog::kEnterPressed))
                return;
    }
    QDialog::keyPressEvent(event);
}

// With no items added, the event takes QDialog's usual course. exec returns null if the menu is
// dismissed, and an entry without a command number is ignored.
void QtDialogWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_systemMenu->isEmpty()) {
        QDialog::contextMenuEvent(event);
        return;
    }
    const QAction* chosen = m_systemMenu->exec(event->globalPos());
    if (chosen && chosen->data().isValid())
        m_dialog.HandleSysCommand(chosen->data().toUInt(), 0);
}

#include "qtdialoghost.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cstring>

#include "controlfactory.h"
#include "dialog.h"
#include "dialogtemplate.h"
#include "dialogunits.h"
#include "resources.h"
#include "string_table.h"

namespace {
// The templates' name for the system's dialog font.
constexpr char kShellDialogFace[] = "MS Shell Dlg";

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
}  // namespace

std::unique_ptr<DialogHost> CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate)
{
    return std::make_unique<QtDialogHost>(dialog, dialogTemplate);
}

void InitPlatformControls()
{
    // Qt's widgets need no registration.
}

QIcon LoadResourceIcon(int id)
{
    // Icons are compiled in under their numbers.
    const QString path = QStringLiteral(":/icons/%1.png").arg(id);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

std::string LoadResourceString(int id)
{
    for (const res::StringResource& entry : res::kStringTable) {
        if (entry.id == id)
            return entry.text;
    }
    return {};
}

QtDialogWindow* QtWindow(const CDialog& dialog)
{
    auto* host = dynamic_cast<QtDialogHost*>(dialog.Host());
    return host ? &host->Window() : nullptr;
}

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
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_template.style & style::kSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);

    setFont(FontFor(m_template.font));
    const DialogUnits units(font());
    // The template gives the client area; none of our dialogs can be resized.
    setFixedSize(units.ToPixelsX(m_template.rect.cx), units.ToPixelsY(m_template.rect.cy));

    for (const ControlTemplate& control : m_template.controls) {
        QWidget* widget = CreateControl(control, units, this);
        m_controls.emplace_back(control.id, widget);
        if (control.id == kStaticId)
            continue;
        const int id = control.id;
        if (auto* button = qobject_cast<QPushButton*>(widget))
            connect(button, &QPushButton::clicked, this, [this, id] { m_dialog.HandleCommand(id, CDialog::kClicked); });
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            connect(edit, &QLineEdit::returnPressed, this, [this, id] { m_dialog.HandleCommand(id, CDialog::kEnterPressed); });
    }
}

QWidget* QtDialogWindow::Control(int id) const
{
    for (const auto& [controlId, widget] : m_controls) {
        if (controlId == id)
            return widget;
    }
    return nullptr;
}

QLineEdit* QtDialogWindow::Edit(int id) const
{
    return qobject_cast<QLineEdit*>(Control(id));
}

QPushButton* QtDialogWindow::Button(int id) const
{
    return qobject_cast<QPushButton*>(Control(id));
}

void QtDialogWindow::setVisible(bool visible)
{
    if (visible && !m_initialised) {
        m_initialised = true;
        if (m_dialog.HandleInitDialog())
            FocusFirstTabStop();
    }
    QDialog::setVisible(visible);
}

void QtDialogWindow::accept()
{
    m_dialog.HandleCommand(CDialog::kOk, CDialog::kClicked);
}

void QtDialogWindow::reject()
{
    m_dialog.HandleCommand(CDialog::kCancel, CDialog::kClicked);
}

void QtDialogWindow::FocusFirstTabStop()
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        QWidget* widget = m_controls[i].second;
        if ((m_template.controls[i].style & style::kTabStop) && !widget->isHidden() && widget->isEnabled()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void QtDialogWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button; anywhere else it presses the default
    // button if the dialog has one, and otherwise does nothing, so Enter never
    // ends a dialog by surprise. Esc cancels (QDialog's own handling).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = event->modifiers() == Qt::NoModifier
                       || (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (enter && plain) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            if (button->isEnabled())
                button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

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

int QtDialogHost::RunModal(DialogHost* owner)
{
    auto* ownerHost = static_cast<QtDialogHost*>(owner);
    if (ownerHost && !m_window.parentWidget() && ownerHost->m_window.isVisible())
        m_window.setParent(&ownerHost->m_window, m_window.windowFlags());
    return m_window.exec();
}

void QtDialogHost::End(int result)
{
    m_window.done(result);
}

std::string QtDialogHost::GetControlText(int id) const
{
    const QLineEdit* edit = m_window.Edit(id);
    if (!edit) {
        qWarning("GetControlText: control %d is not an edit box", id);
        return {};
    }
    return edit->text().toStdString();
}

void QtDialogHost::SetControlText(int id, const std::string& text)
{
    QLineEdit* edit = m_window.Edit(id);
    if (!edit) {
        qWarning("SetControlText: control %d is not an edit box", id);
        return;
    }
    edit->setText(QString::fromStdString(text));
    edit->setCursorPosition(0);
}

void QtDialogHost::FocusControl(int id)
{
    // Not the Tab key's reason: that would select the whole text of an edit box.
    if (QWidget* widget = m_window.Control(id))
        widget->setFocus(Qt::OtherFocusReason);
}

void QtDialogHost::SelectText(int id, int start, int end)
{
    if (QLineEdit* edit = m_window.Edit(id))
        edit->setSelection(start, end - start);
}

void QtDialogHost::AppendSystemMenuSeparator()
{
    m_window.SystemMenu()->addSeparator();
}

void QtDialogHost::AppendSystemMenuItem(unsigned command, const std::string& text)
{
    QAction* action = m_window.SystemMenu()->addAction(QString::fromStdString(text));
    action->setData(command);
}

void QtDialogHost::DefaultSysCommand(unsigned, std::intptr_t)
{
    // The window manager carries out its own window commands; none reach us.
}

void QtDialogHost::SetIcon(int id)
{
    m_window.setWindowIcon(LoadResourceIcon(id));
}

void QtDialogHost::ShowWaitCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

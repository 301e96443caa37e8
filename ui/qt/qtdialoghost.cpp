#include "qtdialoghost.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include "dialog.h"
#include "qtresources.h"

void QtDialogPlatform::InitPlatformControls()
{
    // Qt's widgets need no registration.
}

std::unique_ptr<DialogHost> QtDialogPlatform::CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate)
{
    return std::make_unique<QtDialogHost>(dialog, dialogTemplate);
}

QtDialogWindow* QtWindow(const CDialog& dialog)
{
    auto* host = dynamic_cast<QtDialogHost*>(dialog.Host());
    return host ? &host->Window() : nullptr;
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

std::string QtDialogHost::LoadResourceString(int id) const
{
    return ::LoadResourceString(id);
}

void QtDialogHost::ShowWaitCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtDialogHost::SetClipboard(const std::string& text, const std::string& html)
{
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    // Without a declared character set some programs read the HTML as Latin-1.
    if (!html.empty())
        data->setHtml(QStringLiteral("<meta charset=\"utf-8\">") + QString::fromStdString(html));
    QApplication::clipboard()->setMimeData(data);
}

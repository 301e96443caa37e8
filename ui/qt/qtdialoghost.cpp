/*
 * Carries out a dialog's requests on its QtDialogWindow. Control calls look the widget up by
 * template id and cast it to the kind they need, so an id with no widget or an unsuitable one
 * changes nothing; the text calls also log a warning. Input mostly travels the other way, from the
 * window's own signals to the CDialog, and here only the timers call back into it. RunModal blocks
 * until End supplies the result.
 */
#include "qtdialoghost.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTimer>

#include "dialog.h"
#include "drawlistpainter.h"
#include "pathlabel.h"
#include "picturewidget.h"
#include "qtresources.h"

void QtDialogPlatform::InitPlatformControls()
{
    // Qt's widgets need no registration.
}

std::unique_ptr<DialogHost> QtDialogPlatform::CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate)
{
    return std::make_unique<QtDialogHost>(dialog, dialogTemplate);
}

// A dialog without a host and one whose host is of another kind both give nullptr, as dynamic_cast
// passes null through.
QtDialogWindow* QtWindow(const CDialog& dialog)
{
    auto* host = dynamic_cast<QtDialogHost*>(dialog.Host());
    return host ? &host->Window() : nullptr;
}

// The owner must be a QtDialogHost, as the static_cast doesn't check. The flags are passed again
// because the one-argument setParent would clear them and embed the dialog in its owner. Once
// parented, this host must be destroyed before its owner's window: a Qt parent deletes its
// children, and m_window is a member, not a heap object.
int QtDialogHost::RunModal(DialogHost* owner)
{
    auto* ownerHost = static_cast<QtDialogHost*>(owner);
    if (ownerHost && !m_window.parentWidget() && ownerHost->m_window.isVisible())
        m_window.setParent(&ownerHost->m_window, m_window.windowFlags());
    return m_window.exec();
}

// Goes straight to done, which makes exec return the result. The window's accept and reject would
// only send the dialog another command.
void QtDialogHost::End(int result) { m_window.done(result); }

std::string QtDialogHost::GetControlText(int id) const
{
    QWidget* control = m_window.Control(id);
    if (const auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text().toStdString();
    if (const auto* box = qobject_cast<QPlainTextEdit*>(control))
        return box->toPlainText().toStdString();
    if (const auto* label = qobject_cast<QLabel*>(control))
        return label->text().toStdString();
    qWarning("GetControlText: control %d holds no text", id);
    return {};
}

void QtDialogHost::SetControlText(int id, const std::string& text)
{
    QWidget* control = m_window.Control(id);
    const QString shown = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(shown);
        // setText leaves the cursor at the end, which would scroll a long text's beginning out of
        // view.
        edit->setCursorPosition(0);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
        box->setPlainText(shown);   // the cursor at the start
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(shown);
        if (qobject_cast<PathLabel*>(label))
            label->setToolTip(shown);
    } else {
        qWarning("SetControlText: control %d holds no text", id);
    }
}

void QtDialogHost::FocusControl(int id)
{
    // Not the Tab key's reason: that would select the whole text of an edit box.
    if (QWidget* widget = m_window.Control(id))
        widget->setFocus(Qt::OtherFocusReason);
}

// The end is exclusive while Qt wants a length: 2 to 5 selects three characters. Only one-line
// edit boxes are served.
void QtDialogHost::SelectText(int id, int start, int end)
{
    if (QLineEdit* edit = m_window.Edit(id))
        edit->setSelection(start, end - start);
}

void QtDialogHost::EnableControl(int id, bool enabled)
{
    if (QWidget* control = m_window.Control(id))
        control->setEnabled(enabled);
}

int QtDialogHost::GetListSelection(int id) const
{
    const auto* list = qobject_cast<QComboBox*>(m_window.Control(id));
    return list ? list->currentIndex() : -1;
}

// Qt emits activated only for a user's choice, so a selection made here is not reported back as
// kSelectionChanged.
void QtDialogHost::SetListSelection(int id, int index)
{
    if (auto* list = qobject_cast<QComboBox*>(m_window.Control(id)))
        list->setCurrentIndex(index);
}

void QtDialogHost::AppendListLine(int id, const std::string& line)
{
    if (auto* list = qobject_cast<QComboBox*>(m_window.Control(id)))
        list->addItem(QString::fromStdString(line));
}

void QtDialogHost::SetPicture(int id, const korvel::DrawList& picture)
{
    if (auto* control = qobject_cast<PictureWidget*>(m_window.Control(id)))
        control->SetPicture(picture);
}

// On entry path is the suggested name. If the user cancels, false is returned and path and type
// keep their values. Otherwise type is the index into types of the filter chosen.
bool QtDialogHost::AskSaveFileName(const std::string& caption, std::span<const FileType> types, std::string& path, int& type)
{
    QStringList filters;
    for (const FileType& fileType : types)
        filters << QStringLiteral("%1 (*.%2)")
                       .arg(QString::fromStdString(fileType.description), QString::fromStdString(fileType.extension));
    QString chosenFilter = filters.value(0);
    // The dialog opens where the last file was saved, for as long as the program runs.
    static QString lastFolder;
    const QString suggested = QString::fromStdString(path);
    // The remembered folder applies only to a relative suggestion; an absolute one already names
    // its folder.
    const QString start = lastFolder.isEmpty() || QFileInfo(suggested).isAbsolute() ? suggested
                                                                                    : QDir(lastFolder).filePath(suggested);
    const QString chosen = QFileDialog::getSaveFileName(&m_window, QString::fromStdString(caption), start,
                                                        filters.join(QStringLiteral(";;")), &chosenFilter);
    if (chosen.isEmpty())
        return false;
    lastFolder = QFileInfo(chosen).absolutePath();
    path = chosen.toStdString();
    // indexOf gives -1 when the dialog reports a filter that isn't in the list; the first type is
    // then taken.
    type = std::max(0, static_cast<int>(filters.indexOf(chosenFilter)));
    return true;
}

// Returns the PNG file's bytes, or an empty string if the image can't be created, as with a zero
// size, or can't be encoded.
std::string QtDialogHost::RenderPng(const korvel::DrawList& picture, int scale)
{
    QImage image(ScaledSize(picture, scale), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    image.fill(QColor::fromRgb(korvel::kPaperColour));
    {
        // The inner block ends the painter before the image is saved, so all drawing has reached
        // the image by then.
        QPainter painter(&image);
        painter.scale(scale, scale);
        PaintDrawList(painter, picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes.toStdString();
}

// QSaveFile writes to a temporary file and puts it in place only on commit. If opening fails, a
// write is short or the commit fails, the result is false and an existing file keeps its contents.
bool QtDialogHost::WriteFile(const std::string& path, const std::string& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly)
           && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size())
           && file.commit();
}

void QtDialogHost::AppendSystemMenuSeparator() { m_window.SystemMenu()->addSeparator(); }

void QtDialogHost::AppendSystemMenuItem(unsigned command, const std::string& text)
{
    QAction* action = m_window.SystemMenu()->addAction(QString::fromStdString(text));
    // The window's contextMenuEvent reads this number back and passes it to HandleSysCommand.
    action->setData(command);
}

void QtDialogHost::DefaultSysCommand(unsigned, std::intptr_t)
{
    // The window manager carries out its own window commands; none reach us.
}

void QtDialogHost::SetIcon(int id) { m_window.setWindowIcon(LoadResourceIcon(id)); }

std::string QtDialogHost::LoadResourceString(int id) const { return ::LoadResourceString(id); }

// Starting an id that is still running restarts its countdown instead of adding a second timeout.
// Capturing this is sound because the timer belongs to m_window, which is a member of this host.
void QtDialogHost::StartTimer(int id, int milliseconds)
{
    // One single-shot timer per id, a child of the window, so none outlives it.
    const QString name = QStringLiteral("dialogTimer%1").arg(id);
    auto* timer = m_window.findChild<QTimer*>(name, Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(&m_window);
        timer->setObjectName(name);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, &m_window, [this, id] { m_window.Dialog().HandleTimer(id); });
    }
    timer->start(milliseconds);
}

// Qt keeps override cursors on a stack, so each call with true needs one with false.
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
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

/*
 * Builds a QDialog from a dialog template and runs it modally, with virtual handlers for a
 * subclass to override. The first show calls OnInitDialog, which copies members into controls; OK
 * copies them back and ends with kOk, while Cancel ends with kCancel and copies nothing. Both
 * directions go through the one DoDataExchange. An unknown template number leaves m_template null
 * and the dialog without controls, and DoModal then gives kFailed.
 */
#include "templatedialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <cstring>

#include "controlfactory.h"
#include "dataexchange.h"
#include "dialogtemplate.h"
#include "dialogunits.h"
#include "resources.h"

namespace {
// The templates' name for the system's dialog font.
constexpr char kShellDialogFace[] = "MS Shell Dlg";

// One window shared by all dialogs. QPointer turns null when that window is destroyed, so DoModal
// never sees a dangling owner.
QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

QFont FontFor(const DialogFont& fontTemplate)
{
    // Fields the template leaves open come from the application's font: the explain template, with
    // the shell face and weight 0, sets only 9 points and the slant.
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

TemplateDialog::TemplateDialog(int templateId, QWidget* parent)
    : TemplateDialog(FindDialogTemplate(templateId), parent)
{
}

TemplateDialog::TemplateDialog(const DialogTemplate* dialogTemplate, QWidget* parent)
    : QDialog(parent), m_template(dialogTemplate), m_systemMenu(new QMenu(this))
{
    // Without a template, Control finds nothing and setVisible skips the initialisation, so the
    // null pointer is not followed.
    if (m_template)
        BuildFromTemplate();
}

void TemplateDialog::BuildFromTemplate()
{
    // The template's position and kVisible go unused: a dialog opens centred
    // over its owner, and shows when it is run.
    setWindowTitle(QString::fromUtf8(m_template->caption));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_template->style & style::kSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);

    // Comes before the units, which are measured from this font and fix the window's size and each
    // control's place.
    setFont(FontFor(m_template->font));
    const DialogUnits units(font());
    // The template gives the client area; none of our dialogs can be resized.
    setFixedSize(units.ToPixelsX(m_template->rect.cx), units.ToPixelsY(m_template->rect.cy));

    for (const ControlTemplate& control : m_template->controls) {
        QWidget* widget = CreateControl(control, units, this);
        // Adds every control, numbered or static, to keep the indexes equal to the template's;
        // FocusFirstTabStop reads both lists with one index.
        m_controls.emplace_back(control.id, widget);
        // Only numbers 1 and 2 are connected here, so a subclass has to connect its other buttons
        // itself. The handlers are virtual, so a click reaches the subclass's override.
        if (control.id == kOk) {
            if (auto* button = qobject_cast<QPushButton*>(widget))
                connect(button, &QPushButton::clicked, this, &TemplateDialog::OnOK);
        } else if (control.id == kCancel) {
            if (auto* button = qobject_cast<QPushButton*>(widget))
                connect(button, &QPushButton::clicked, this, &TemplateDialog::OnCancel);
        }
    }
}

int TemplateDialog::DoModal()
{
    if (!m_template)
        return kFailed;
    QWidget* owner = MainWindow();
    // A dialog given no parent takes the main window, provided that is another window and visible.
    // The flags are passed again because setParent without them would make the dialog a plain
    // child widget.
    if (!parentWidget() && owner && owner != this && owner->isVisible())
        setParent(owner, windowFlags());
    return exec();
}

void TemplateDialog::EndDialog(int command)
{
    // Hides the dialog and makes exec return the command. done does not call accept or reject, so
    // OnOK and OnCancel can end the dialog here without being entered again.
    done(command);
}

bool TemplateDialog::UpdateData(bool save)
{
    // The exchange object carries the direction, so a subclass lists each control and member once.
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    return true;
}

QWidget* TemplateDialog::Control(int id) const
{
    for (const auto& [controlId, widget] : m_controls) {
        if (controlId == id)
            return widget;
    }
    return nullptr;
}

QLineEdit* TemplateDialog::Edit(int id) const
{
    return qobject_cast<QLineEdit*>(Control(id));
}

QPushButton* TemplateDialog::Button(int id) const
{
    return qobject_cast<QPushButton*>(Control(id));
}

void TemplateDialog::FocusControl(int id)
{
    // Not the Tab key's reason: that would select the whole text of an edit box.
    if (QWidget* control = Control(id))
        control->setFocus(Qt::OtherFocusReason);
}

void TemplateDialog::SelectText(int id, int first, int count)
{
    QLineEdit* edit = Edit(id);
    if (edit == nullptr)
        return;
    // Characters to UTF-16 units: one beyond the BMP takes two.
    const QString text = edit->text();
    // Walks from the start and stops at the end of the text, so a position that is too large is
    // clamped. If the second of three characters lies beyond the BMP, first 1 and count 1 give
    // units 1 and 3, a selection of length 2. An unpaired surrogate counts as one character.
    const auto unitOf = [&text](int character) {
        qsizetype unit = 0;
        for (int c = 0; c < character && unit < text.size(); ++c)
            unit += text.at(unit).isHighSurrogate() && unit + 1 < text.size() && text.at(unit + 1).isLowSurrogate() ? 2 : 1;
        return static_cast<int>(unit);
    };
    const int begin = unitOf(first);
    // Focus comes first, so the selection is the last thing set.
    edit->setFocus(Qt::OtherFocusReason);
    edit->setSelection(begin, unitOf(first + count) - begin);
}

void TemplateDialog::AppendCommand(QMenu* menu, unsigned command, const QString& text)
{
    QAction* action = menu->addAction(text);
    // contextMenuEvent reads the command back from this data; an action without it is ignored.
    action->setData(command);
}

void TemplateDialog::OnSysCommand(unsigned, std::intptr_t)
{
    // The window manager carries out its own window commands; none reach us.
}

void TemplateDialog::SetMainWindow(QWidget* window)
{
    MainWindow() = window;
}

void TemplateDialog::setVisible(bool visible)
{
    if (visible && !m_initialised && m_template) {
        // Set before OnInitDialog, so a nested or later show does not run it twice.
        m_initialised = true;
        if (OnInitDialog())
            FocusFirstTabStop();
    }
    QDialog::setVisible(visible);
}

// Closing is left to OnOK: an override that does not call EndDialog keeps the dialog open, for
// instance after bad input.
void TemplateDialog::accept()
{
    OnOK();
}

// Esc and the close box arrive here through QDialog, and so behave like the Cancel button.
void TemplateDialog::reject()
{
    OnCancel();
}

void TemplateDialog::DoDataExchange(DataExchange&)
{
}

// An override that neither calls this nor UpdateData(false) leaves the controls as the template
// made them.
bool TemplateDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void TemplateDialog::OnOK()
{
    // Copied before the end, so the members are current when DoModal returns.
    UpdateData(true);
    EndDialog(kOk);
}

void TemplateDialog::OnCancel()
{
    EndDialog(kCancel);
}

void TemplateDialog::FocusFirstTabStop()
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        QWidget* widget = m_controls[i].second;
        // isVisible would be false for every child before the first show, so isHidden is tested,
        // which is true only for a control hidden on its own account.
        if ((m_template->controls[i].style & style::kTabStop) && !widget->isHidden() && widget->isEnabled()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TemplateDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button; anywhere else it presses the default
    // button if the dialog has one, and otherwise does nothing, so Enter never
    // ends a dialog by surprise. Esc cancels (QDialog's own handling).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // KeypadModifier is part of an ordinary keypad Enter; any other modifier leaves the key to
    // QDialog.
    const bool plain = event->modifiers() == Qt::NoModifier
                       || (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (enter && plain) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            if (button->isEnabled())
                button->click();
            // A disabled focused button swallows Enter, which would otherwise go on to the default
            // button.
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TemplateDialog::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_systemMenu->isEmpty()) {
        QDialog::contextMenuEvent(event);
        return;
    }
    const QAction* chosen = m_systemMenu->exec(event->globalPos());
    // Nothing is sent when the menu was dismissed or the action has no data. The second argument
    // is 0 here.
    if (chosen && chosen->data().isValid())
        OnSysCommand(chosen->data().toUInt(), 0);
}

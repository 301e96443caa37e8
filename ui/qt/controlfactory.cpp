#include "controlfactory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>
#include <algorithm>
#include <string_view>

#include "dialogtemplate.h"
#include "dialogunits.h"
#include "pastedtext.h"
#include "pathlabel.h"
#include "picturewidget.h"
#include "qtresources.h"

namespace {
// The size icon resources are drawn at.
constexpr int kIconSize = 32;

bool Has(const ControlTemplate& control, std::uint32_t bits) { return (control.style & bits) == bits; }

// What a static text shows when "&" marks a mnemonic: "&&" is one "&" and a
// lone "&" is dropped. Labels here have no buddy to pass the mnemonic to.
QString ShownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An "&" is not shown itself; the character after it is, even another "&".
        if (text[i] == u'&' && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

// Drops the line breaks that end a piece of text put into the box, whether
// pasted, dropped or middle-clicked (WithoutTrailingLineBreaks). The inserted
// piece is what the new text has between the parts it shares with the text
// before.
class LineBreakFilter : public QValidator {
public:
    LineBreakFilter(const QString& text, QObject* parent) : QValidator(parent), m_before(text) {}

    State validate(QString& text, int& cursor) const override
    {
        const qsizetype shorter = std::min(text.size(), m_before.size());
        qsizetype head = 0;
        while (head < shorter && text[head] == m_before[head])
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head && text[text.size() - 1 - tail] == m_before[m_before.size() - 1 - tail])
            ++tail;
        const qsizetype end = text.size() - tail;
        const QStringView inserted = QStringView(text).sliced(head, end - head);
        const std::u16string_view units(inserted.utf16(), static_cast<std::size_t>(inserted.size()));
        const qsizetype breaks = inserted.size() - static_cast<qsizetype>(WithoutTrailingLineBreaks(units).size());
        if (breaks > 0) {
            text.remove(end - breaks, breaks);
            if (cursor > end - breaks)
                cursor = static_cast<int>(std::max(end - breaks, cursor - breaks));
        }
        m_before = text;
        return Acceptable;
    }

private:
    mutable QString m_before;   // the box's text after the last change
};

// A read-only box of many lines that scrolls up and down; Tab leaves it.
QWidget* CreateTextBox(const ControlTemplate& control, QWidget* parent)
{
    auto* box = new QPlainTextEdit(QString::fromUtf8(control.text), parent);
    box->setReadOnly(Has(control, style::kEditReadOnly));
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    if (!Has(control, style::kBorder))
        box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Has(control, style::kVScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    box->setFocusPolicy(Has(control, style::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    return box;
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget* parent)
{
    if (Has(control, style::kEditMultiLine | style::kEditAutoVScroll))
        return CreateTextBox(control, parent);

    // A multi-line edit without vertical scrolling, as the templates use it,
    // shows one line that scrolls sideways: that is a QLineEdit.
    auto* edit = new QLineEdit(QString::fromUtf8(control.text), parent);
    edit->setFrame(Has(control, style::kBorder));
    if (Has(control, style::kEditReadOnly)) {
        edit->setReadOnly(true);
        // A read-only box paints no background of its own: it shows the
        // dialog, and the whole frame of a group box it lies in.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        edit->setPalette(palette);
    } else {
        edit->setValidator(new LineBreakFilter(edit->text(), edit));
    }
    edit->setFocusPolicy(Has(control, style::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    return edit;
}

QWidget* CreateText(const ControlTemplate& control, QWidget* parent)
{
    const QString text = QString::fromUtf8(control.text);
    if (Has(control, style::kPathEllipsis)) {
        auto* path = new PathLabel(parent);
        path->setText(text);
        return path;
    }
    auto* label = new QLabel(Has(control, style::kNoPrefix) ? text : ShownText(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* CreateButton(const ControlTemplate& control, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(control.text), parent);
    // Only the template's default button answers Enter from elsewhere in the
    // dialog; the dialog itself lets a focused button answer Enter.
    button->setAutoDefault(false);
    button->setDefault(control.kind == ControlKind::DefaultButton);
    button->setFocusPolicy(Has(control, style::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    return button;
}

QWidget* CreateGroupBox(const ControlTemplate& control, QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromUtf8(control.text), parent);
    // A group box is a frame behind its sibling controls, never over them.
    box->lower();
    return box;
}

// The lines of the template's text are the items; the first is chosen.
QWidget* CreateDropDownList(const ControlTemplate& control, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    if (*control.text != '\0')
        list->addItems(QString::fromUtf8(control.text).split(u'\n'));
    list->setFocusPolicy(Has(control, style::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    return list;
}

QWidget* CreatePicture(const ControlTemplate& control, QWidget* parent)
{
    auto* picture = new PictureWidget(parent);
    if (Has(control, style::kBorder))
        picture->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return picture;
}

QWidget* CreateIcon(const ControlTemplate& control, const QRect& place, QWidget* parent)
{
    auto* label = new QLabel(parent);
    const int side = std::min({kIconSize, place.width(), place.height()});
    label->setPixmap(LoadResourceIcon(control.image).pixmap(side, side));
    label->setAlignment(Has(control, style::kCentreImage) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    return label;
}
}   // namespace

QWidget* CreateControl(const ControlTemplate& control, const DialogUnits& units, QWidget* parent)
{
    const QRect place = units.ToPixels(control.rect);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Edit: widget = CreateEdit(control, parent); break;
    case ControlKind::Text: widget = CreateText(control, parent); break;
    case ControlKind::Button:
    case ControlKind::DefaultButton: widget = CreateButton(control, parent); break;
    case ControlKind::GroupBox: widget = CreateGroupBox(control, parent); break;
    case ControlKind::Icon: widget = CreateIcon(control, place, parent); break;
    case ControlKind::DropDownList: widget = CreateDropDownList(control, parent); break;
    case ControlKind::Picture: widget = CreatePicture(control, parent); break;
    }
    widget->setGeometry(place);
    widget->setHidden(!Has(control, style::kVisible));
    // Static controls take no input, so disabling one would only grey it out.
    const bool isStatic = control.kind == ControlKind::Text || control.kind == ControlKind::Icon
                          || control.kind == ControlKind::GroupBox || control.kind == ControlKind::Picture;
    if (!isStatic && Has(control, style::kDisabled))
        widget->setEnabled(false);
    return widget;
}

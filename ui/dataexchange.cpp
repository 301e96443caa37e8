#include "dataexchange.h"

#include <QLineEdit>
#include <QtGlobal>

#include "templatedialog.h"

QWidget* DataExchange::Control(int id) const
{
    return m_dialog.Control(id);
}

void DDX_Text(DataExchange& dx, int id, QString& value)
{
    auto* edit = qobject_cast<QLineEdit*>(dx.Control(id));
    if (!edit) {
        qWarning("DDX_Text: control %d is not an edit box", id);
        return;
    }
    if (dx.IsSaving())
        value = edit->text();
    else if (edit->text() != value) {   // an unchanged box keeps its cursor and undo history
        edit->setText(value);
        // A box given new text shows it from its start, so the first terms of
        // a result too long for the box are the ones in view.
        edit->setCursorPosition(0);
    }
}

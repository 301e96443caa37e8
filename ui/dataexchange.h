#pragma once

#include <QString>

class TemplateDialog;
class QWidget;

// One pass of data exchange between a dialog's controls and its members, in
// the direction UpdateData chose.
class DataExchange {
public:
    DataExchange(const TemplateDialog& dialog, bool saving) : m_dialog(dialog), m_saving(saving) {}

    // True: controls into members. False: members into controls.
    bool IsSaving() const { return m_saving; }
    QWidget* Control(int id) const;

private:
    const TemplateDialog& m_dialog;
    bool m_saving;
};

// Moves the text of edit box `id` to or from `value`; a box given new text shows it from its start.
void DDX_Text(DataExchange& dx, int id, QString& value);

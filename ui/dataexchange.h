#pragma once

#include <string>

class DialogHost;

// One pass of data exchange between a dialog's controls and its members, in
// the direction UpdateData chose.
class DataExchange {
public:
    DataExchange(DialogHost& host, bool saving) : m_host(host), m_saving(saving) {}

    // True: controls into members. False: members into controls.
    bool IsSaving() const { return m_saving; }
    DialogHost& Host() const { return m_host; }

private:
    DialogHost& m_host;
    bool m_saving;
};

// Moves the text (UTF-8) of edit box `id` to or from `value`.
void DDX_Text(DataExchange& dx, int id, std::string& value);

// Moves the line chosen in drop-down list `id` to or from `index`.
void DDX_CBIndex(DataExchange& dx, int id, int& index);

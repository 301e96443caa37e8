#pragma once

#include <string>

struct DialogTemplate;

// The program's resources by number, as the dialogs ask for them. Icons are
// the platform's own (DialogHost::SetIcon).

// The dialog template with this number, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);
// The string with this number (UTF-8); empty when there is none. Each
// platform keeps its strings its own way (string_table.h, a string table resource).
std::string LoadResourceString(int id);

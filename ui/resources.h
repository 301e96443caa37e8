#pragma once

#include <QIcon>
#include <QString>

struct DialogTemplate;

// The program's resources by number, as the dialogs ask for them.

// The dialog template with this number, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);
// The string with this number; empty when there is none.
QString LoadResourceString(int id);
// The icon with this number; a null icon when there is none.
QIcon LoadResourceIcon(int id);

#pragma once

struct DialogTemplate;

// The program's dialog templates by number, as CDialog asks for them. Strings
// and icons are the platform's own (DialogHost).

// The dialog template with this number, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);

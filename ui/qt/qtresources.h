#pragma once

#include <QIcon>
#include <string>

// The program's resources as the Qt part keeps them: icons compiled in under
// their numbers, strings in string_table.h.

// The icon resource with this number; a null icon when there is none.
QIcon LoadResourceIcon(int id);
// The string resource with this number (UTF-8); empty when there is none.
std::string LoadResourceString(int id);

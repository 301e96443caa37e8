#pragma once

#include <windows.h>

#include <string>

// The program's resources as the Win32 part keeps them: in korvel.exe itself
// (res/program.rc, res/strings.rc).

// The icon resource `id` at the size of two system metrics (SM_CXICON and
// SM_CYICON, say); nullptr when there is none. The caller destroys it.
HICON LoadResourceIcon(int id, int widthMetric, int heightMetric);
// The string resource `id` (UTF-8); empty when there is none.
std::string LoadResourceString(int id);

#pragma once

#include <windows.h>

#include <string>

// Replaces the clipboard's content with `text` (CF_UNICODETEXT) and, unless
// it is empty, the HTML fragment `html` as "HTML Format", which Word and WPS
// paste with its formatting. false when the clipboard could not be opened.
bool PutOnClipboard(HWND owner, const std::string& text, const std::string& html);

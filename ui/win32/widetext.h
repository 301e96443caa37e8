#pragma once

#include <string>

// UTF-8 (the engine's and the dialog classes' text) to UTF-16 (the controls'
// and the templates') and back, of any length.
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

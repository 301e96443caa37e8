#pragma once

#include "resource.h"

// The program's strings, by number (UTF-8).
namespace res {
struct StringResource {
    int id;
    const char* text;
};

inline constexpr StringResource kStringTable[] = {
    {kAboutMenuText, "关于 KORVEL(&A)..."},
};
}  // namespace res

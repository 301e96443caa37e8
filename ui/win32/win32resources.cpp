/*
 * Both functions read from the running program's own module, which GetModuleHandleW(nullptr)
 * returns.
 */
#include "win32resources.h"

#include "widetext.h"

HICON LoadResourceIcon(int id, int widthMetric, int heightMetric)
{
    // Without LR_SHARED each call loads a new icon, so each handle needs its own DestroyIcon.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), 0));
}

std::string LoadResourceString(int id)
{
    // With no buffer, LoadStringW points at the resource itself: no length limit.
    const wchar_t* text = nullptr;
    // The text is not null-terminated, so the returned length must bound it.
    const int length = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? WideToUtf8(std::wstring(text, static_cast<size_t>(length))) : std::string();
}

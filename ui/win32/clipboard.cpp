#include "clipboard.h"

#include <cstring>

#include "widetext.h"

namespace {
// A copy of `size` bytes at `data` handed to the clipboard, which owns it from then on.
bool SetClipboardBytes(UINT format, const void* data, std::size_t size)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return false;
    void* bytes = GlobalLock(memory);
    if (!bytes) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(bytes, data, size);
    GlobalUnlock(memory);
    if (!SetClipboardData(format, memory)) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

// An offset of the header: always ten digits, so that the header's own
// length does not depend on the offsets it gives.
std::string TenDigits(std::size_t offset)
{
    const std::string digits = std::to_string(offset);
    return std::string(digits.size() < 10 ? 10 - digits.size() : 0, '0') + digits;
}

// `fragment` (UTF-8) wrapped as "HTML Format" wants it: a header of byte
// offsets to the document and to the fragment, then the document.
std::string HtmlClipboardData(const std::string& fragment)
{
    const std::string before = "<html><body>\r\n<!--StartFragment-->";
    const std::string after = "<!--EndFragment-->\r\n</body></html>";
    const auto header = [](std::size_t startHtml, std::size_t endHtml, std::size_t startFragment, std::size_t endFragment) {
        return "Version:0.9\r\nStartHTML:" + TenDigits(startHtml) + "\r\nEndHTML:" + TenDigits(endHtml)
               + "\r\nStartFragment:" + TenDigits(startFragment) + "\r\nEndFragment:" + TenDigits(endFragment) + "\r\n";
    };
    const std::size_t startHtml = header(0, 0, 0, 0).size();
    const std::size_t startFragment = startHtml + before.size();
    const std::size_t endFragment = startFragment + fragment.size();
    const std::size_t endHtml = endFragment + after.size();
    return header(startHtml, endHtml, startFragment, endFragment) + before + fragment + after;
}
}   // namespace

bool PutOnClipboard(HWND owner, const std::string& text, const std::string& html)
{
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    const std::wstring wide = Utf8ToWide(text);
    bool put = SetClipboardBytes(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    if (!html.empty()) {
        const std::string data = HtmlClipboardData(html);
        const UINT format = RegisterClipboardFormatW(L"HTML Format");
        put = format != 0 && SetClipboardBytes(format, data.c_str(), data.size() + 1) && put;
    }
    CloseClipboard();
    return put;
}

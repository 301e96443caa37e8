#include "dialogtemplatebuilder.h"

#include <windows.h>

#include <cstring>

#include "dialogtemplate.h"

namespace {
// Predefined window classes by atom, as a template names them.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// Appends 16-bit words and 32-bit values in template order, little-endian as Windows reads them.
class TemplateWriter {
public:
    void Word(WORD value)
    {
        m_bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        m_bytes.push_back(static_cast<unsigned char>(value >> 8));
    }
    void Dword(DWORD value)
    {
        Word(static_cast<WORD>(value & 0xFFFF));
        Word(static_cast<WORD>(value >> 16));
    }
    void Short(int value) { Word(static_cast<WORD>(static_cast<short>(value))); }
    void Byte(unsigned char value) { m_bytes.push_back(value); }
    // A zero-terminated UTF-16 string.
    void String(const char* utf8)
    {
        for (wchar_t c : Utf8ToWide(utf8 ? utf8 : ""))
            Word(static_cast<WORD>(c));
        Word(0);
    }
    // A resource or class given by number rather than by name.
    void Ordinal(WORD value)
    {
        Word(0xFFFF);
        Word(value);
    }
    void AlignToDword()
    {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }
    std::vector<std::uint32_t> Words() const
    {
        std::vector<std::uint32_t> words((m_bytes.size() + 3) / 4, 0);
        std::memcpy(words.data(), m_bytes.data(), m_bytes.size());
        return words;
    }

private:
    std::vector<unsigned char> m_bytes;
};

// The window class and the style bits that the control's kind adds to the template's.
void ClassAndStyle(ControlKind kind, WORD& windowClass, DWORD& kindStyle)
{
    switch (kind) {
    case ControlKind::Edit:
        windowClass = kEditClass;
        kindStyle = ES_LEFT;
        return;
    case ControlKind::Text:
        windowClass = kStaticClass;
        kindStyle = SS_LEFT;
        return;
    case ControlKind::Button:
        windowClass = kButtonClass;
        kindStyle = BS_PUSHBUTTON;
        return;
    case ControlKind::DefaultButton:
        windowClass = kButtonClass;
        kindStyle = BS_DEFPUSHBUTTON;
        return;
    case ControlKind::GroupBox:
        windowClass = kButtonClass;
        kindStyle = BS_GROUPBOX;
        return;
    case ControlKind::Icon:
        windowClass = kStaticClass;
        kindStyle = SS_ICON;
        return;
    }
}
}  // namespace

std::wstring Utf8ToWide(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string WideToUtf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialogTemplate)
{
    TemplateWriter out;
    out.Word(1);          // dlgVer
    out.Word(0xFFFF);     // signature: the extended format
    out.Dword(0);         // helpID
    out.Dword(dialogTemplate.exStyle);
    out.Dword(dialogTemplate.style);
    out.Word(static_cast<WORD>(dialogTemplate.controls.size()));
    out.Short(dialogTemplate.rect.x);
    out.Short(dialogTemplate.rect.y);
    out.Short(dialogTemplate.rect.cx);
    out.Short(dialogTemplate.rect.cy);
    out.Word(0);          // no menu
    out.Word(0);          // the predefined dialog class
    out.String(dialogTemplate.caption);
    if (dialogTemplate.style & DS_SETFONT) {
        out.Word(static_cast<WORD>(dialogTemplate.font.pointSize));
        out.Word(static_cast<WORD>(dialogTemplate.font.weight));
        out.Byte(dialogTemplate.font.italic ? 1 : 0);
        out.Byte(static_cast<unsigned char>(dialogTemplate.font.charset));
        out.String(dialogTemplate.font.face);
    }

    for (const ControlTemplate& control : dialogTemplate.controls) {
        WORD windowClass = kStaticClass;
        DWORD kindStyle = 0;
        ClassAndStyle(control.kind, windowClass, kindStyle);
        out.AlignToDword();
        out.Dword(0);     // helpID
        out.Dword(control.exStyle);
        out.Dword(control.style | kindStyle);
        out.Short(control.rect.x);
        out.Short(control.rect.y);
        out.Short(control.rect.cx);
        out.Short(control.rect.cy);
        out.Dword(static_cast<DWORD>(control.id));   // -1 stays 0xFFFFFFFF
        out.Ordinal(windowClass);
        if (control.kind == ControlKind::Icon)
            out.Ordinal(static_cast<WORD>(control.image));
        else
            out.String(control.text);
        out.Word(0);      // no creation data
    }
    return out.Words();
}

#include "dialogtemplatebuilder.h"

#include <windows.h>

#include <cstring>

#include "dialogtemplate.h"
#include "widetext.h"

namespace {
// Predefined window classes by atom, as a template names them.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kComboBoxClass = 0x0085;
// A drop-down list's template height is that of its open list: the closed
// box, which the font decides, and room for this many lines.
constexpr int kListLineHeight = 10;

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

// The window class of each kind of control, and the style bits the kind adds to the template's.
struct KindClass {
    ControlKind kind;
    WORD windowClass;
    DWORD style;
};
// clang-format off
constexpr KindClass kKindClasses[] = {
    {ControlKind::Edit, kEditClass, ES_LEFT},
    {ControlKind::Text, kStaticClass, SS_LEFT},
    {ControlKind::Button, kButtonClass, BS_PUSHBUTTON},
    {ControlKind::DefaultButton, kButtonClass, BS_DEFPUSHBUTTON},
    {ControlKind::GroupBox, kButtonClass, BS_GROUPBOX},
    {ControlKind::Icon, kStaticClass, SS_ICON},
    {ControlKind::DropDownList, kComboBoxClass, CBS_DROPDOWNLIST | WS_VSCROLL},
    // Drawn by the dialog's host on WM_DRAWITEM.
    {ControlKind::Picture, kStaticClass, SS_OWNERDRAW},
};
// clang-format on

// The lines of a drop-down list's text: its items.
int LineCount(const char* text)
{
    int lines = 1;
    for (const char* c = text; c && *c; ++c)
        lines += *c == '\n';
    return lines;
}

const KindClass& ClassOf(ControlKind kind)
{
    for (const KindClass& entry : kKindClasses) {
        if (entry.kind == kind)
            return entry;
    }
    return kKindClasses[1];   // a plain static text
}
}   // namespace

std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialogTemplate)
{
    TemplateWriter out;
    out.Word(1);        // dlgVer
    out.Word(0xFFFF);   // signature: the extended format
    out.Dword(0);       // helpID
    out.Dword(dialogTemplate.exStyle);
    out.Dword(dialogTemplate.style);
    out.Word(static_cast<WORD>(dialogTemplate.controls.size()));
    out.Short(dialogTemplate.rect.x);
    out.Short(dialogTemplate.rect.y);
    out.Short(dialogTemplate.rect.cx);
    out.Short(dialogTemplate.rect.cy);
    out.Word(0);   // no menu
    out.Word(0);   // the predefined dialog class
    out.String(dialogTemplate.caption);
    if (dialogTemplate.style & DS_SETFONT) {
        out.Word(static_cast<WORD>(dialogTemplate.font.pointSize));
        out.Word(static_cast<WORD>(dialogTemplate.font.weight));
        out.Byte(dialogTemplate.font.italic ? 1 : 0);
        out.Byte(static_cast<unsigned char>(dialogTemplate.font.charset));
        out.String(dialogTemplate.font.face);
    }

    for (const ControlTemplate& control : dialogTemplate.controls) {
        const KindClass& kind = ClassOf(control.kind);
        out.AlignToDword();
        out.Dword(0);   // helpID
        out.Dword(control.exStyle);
        out.Dword(control.style | kind.style);
        out.Short(control.rect.x);
        out.Short(control.rect.y);
        out.Short(control.rect.cx);
        const bool list = control.kind == ControlKind::DropDownList;
        out.Short(control.rect.cy + (list ? LineCount(control.text) * kListLineHeight : 0));
        out.Dword(static_cast<DWORD>(control.id));   // -1 stays 0xFFFFFFFF
        out.Ordinal(kind.windowClass);
        if (control.kind == ControlKind::Icon)
            out.Ordinal(static_cast<WORD>(control.image));
        else if (list || control.kind == ControlKind::Picture)
            out.String("");   // the host adds a list's items
        else
            out.String(control.text);
        out.Word(0);   // no creation data
    }
    return out.Words();
}

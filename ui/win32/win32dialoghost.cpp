#include "win32dialoghost.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "clipboard.h"
#include "dialog.h"
#include "dialogtemplate.h"
#include "dialogtemplatebuilder.h"
#include "draw/drawlist.h"
#include "drawlistgdi.h"
#include "editmenu.h"
#include "picturefit.h"
#include "pastedtext.h"
#include "savefiledialog.h"
#include "widetext.h"
#include "win32resources.h"

namespace {
// The subclass of the template's edit boxes (SetWindowSubclass's id).
constexpr UINT_PTR kEditSubclass = 1;

class Win32DialogHost : public DialogHost {
public:
    Win32DialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate) : m_dialog(dialog), m_template(dialogTemplate) {}
    ~Win32DialogHost() override;

    int RunModal(DialogHost* owner) override;
    void End(int result) override;
    std::string GetControlText(int id) const override;
    void SetControlText(int id, const std::string& text) override;
    void FocusControl(int id) override;
    void SelectText(int id, int start, int end) override;
    void EnableControl(int id, bool enabled) override;
    int GetListSelection(int id) const override;
    void SetListSelection(int id, int index) override;
    void AppendListLine(int id, const std::string& line) override;
    void SetPicture(int id, const korvel::DrawList& picture) override;
    bool AskSaveFileName(const std::string& caption, std::span<const FileType> types, std::string& path, int& type) override;
    std::string RenderPng(const korvel::DrawList& picture, int scale) override;
    bool WriteFile(const std::string& path, const std::string& bytes) override;
    bool HasSystemMenu() const override;
    void AppendSystemMenuSeparator() override;
    void AppendSystemMenuItem(unsigned command, const std::string& text) override;
    void DefaultSysCommand(unsigned command, std::intptr_t param) override;
    void SetIcon(int id) override;
    std::string LoadResourceString(int id) const override;
    void StartTimer(int id, int milliseconds) override;
    void ShowWaitCursor(bool on) override;
    void SetClipboard(const std::string& text, const std::string& html) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR host);

    BOOL OnInitDialog(HWND window);
    void DrawPicture(const DRAWITEMSTRUCT& item) const;
    bool IsTextBox(int id) const;
    void OnEnterAsOk();
    LONG DefaultButtonId() const;
    void Focus(HWND control);
    void UseFontWithGlyphsOf(HWND control, int id, const std::wstring& text);
    void RememberLayout();
    void FollowAnchors(int width, int height);
    void ShowEditMenu(HWND edit, LPARAM place);
    const ControlTemplate* FindControl(int id) const;
    static void PasteWithoutTrailingLineBreaks(HWND edit);

    CDialog& m_dialog;
    const DialogTemplate& m_template;
    HWND m_window = nullptr;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    HCURSOR m_cursorBeforeWait = nullptr;
    std::map<int, korvel::DrawList> m_pictures;   // by control
    std::map<int, HFONT> m_fallbackFonts;         // by control, where the dialog font lacks signs
    // A dialog with a sizing frame: its controls where the template put
    // them (template order), the client area then, and the window's size
    // then, the smallest it may be made.
    std::vector<std::pair<HWND, RECT>> m_laidOut;
    SIZE m_laidOutClient{};
    SIZE m_smallest{};
};

bool IsPushButton(const ControlTemplate& control)
{
    return control.kind == ControlKind::Button || control.kind == ControlKind::DefaultButton;
}

// A box of many lines breaks lines at CR LF; the dialogs break them at LF.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The way back from WithCrLf. Only a CR directly before an LF is dropped: "a\r\nb\rc" becomes
// "a\nb\rc".
std::string WithoutCr(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    }
    return out;
}

std::wstring WindowText(HWND window)
{
    // Sized from the control itself: nothing is ever cut off.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}
}   // namespace

void Win32DialogPlatform::InitPlatformControls()
{
    // The common control classes must be registered before a dialog that uses them is created.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

std::unique_ptr<DialogHost> Win32DialogPlatform::CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate)
{
    return std::make_unique<Win32DialogHost>(dialog, dialogTemplate);
}

Win32DialogHost::~Win32DialogHost()
{
    for (const auto& [id, font] : m_fallbackFonts)
        DeleteObject(font);
    // Icons loaded without LR_SHARED belong to us once the window is gone.
    if (m_bigIcon)
        DestroyIcon(m_bigIcon);
    if (m_smallIcon)
        DestroyIcon(m_smallIcon);
}

int Win32DialogHost::RunModal(DialogHost* owner)
{
    const std::vector<std::uint32_t> dialogTemplate = BuildDialogTemplate(m_template);
    HWND ownerWindow = owner ? static_cast<Win32DialogHost*>(owner)->m_window : nullptr;
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                   reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()), ownerWindow,
                                                   DialogProc, reinterpret_cast<LPARAM>(this));
    m_window = nullptr;
    return static_cast<int>(result);
}

void Win32DialogHost::End(int result)
{
    // EndDialog only marks the dialog as finished; the window goes once the current message has
    // been handled.
    if (m_window)
        EndDialog(m_window, result);
}

std::string Win32DialogHost::GetControlText(int id) const
{
    HWND control = m_window ? GetDlgItem(m_window, id) : nullptr;
    const std::string text = control ? WideToUtf8(WindowText(control)) : std::string();
    return IsTextBox(id) ? WithoutCr(text) : text;
}

// Whether line breaks need converting for this control. Both style bits are required: the main
// dialog's input box has kEditMultiLine without kEditAutoVScroll, so its text passes unconverted.
bool Win32DialogHost::IsTextBox(int id) const
{
    const ControlTemplate* control = FindControl(id);
    return control && control->kind == ControlKind::Edit
           && (control->style & (style::kEditMultiLine | style::kEditAutoVScroll))
                  == (style::kEditMultiLine | style::kEditAutoVScroll);
}

void Win32DialogHost::SetControlText(int id, const std::string& text)
{
    HWND control = m_window ? GetDlgItem(m_window, id) : nullptr;
    if (!control)
        return;
    const std::wstring wide = Utf8ToWide(IsTextBox(id) ? WithCrLf(text) : text);
    if (IsTextBox(id))
        UseFontWithGlyphsOf(control, id, wide);
    SetWindowTextW(control, wide.c_str());
    const ControlTemplate* controlTemplate = FindControl(id);
    if (controlTemplate && controlTemplate->kind == ControlKind::Edit) {
        // A long text shows from its start, however the box had been scrolled.
        SendMessageW(control, EM_SETSEL, 0, 0);
        SendMessageW(control, EM_SCROLLCARET, 0, 0);
    }
}

// An edit box draws in one font, and the dialog's (MS Shell Dlg) has no
// superscript signs: a box of many lines whose text needs signs its font
// lacks takes a face that has them, at the same height. Chinese characters
// are left to the system's font linking, as in the dialog font itself.
void Win32DialogHost::UseFontWithGlyphsOf(HWND control, int id, const std::wstring& text)
{
    HFONT current = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (!current)
        return;
    HDC dc = GetDC(control);
    std::wstring lacking;
    for (const wchar_t c : text) {
        const bool linked = (c >= 0x2E80 && c < 0xA000) || (c >= 0xFF00 && c < 0xFFF0) || (c >= 0xD800 && c < 0xE000);
        if (c >= 0x80 && !linked && lacking.find(c) == std::wstring::npos && !HasGlyph(dc, current, c))
            lacking += c;
    }
    if (!lacking.empty()) {
        LOGFONTW shown{};
        GetObjectW(current, sizeof shown, &shown);
        if (HFONT font = FontWithGlyphs(dc, lacking, std::abs(shown.lfHeight))) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
            if (const auto old = m_fallbackFonts.find(id); old != m_fallbackFonts.end())
                DeleteObject(old->second);
            m_fallbackFonts[id] = font;
        }
    }
    ReleaseDC(control, dc);
}

void Win32DialogHost::FocusControl(int id)
{
    if (HWND control = m_window ? GetDlgItem(m_window, id) : nullptr)
        Focus(control);
}

// SetFocus rather than WM_NEXTDLGCTL, which would select an edit box's whole
// text; but SetFocus leaves the default-button outline where it was. So it
// is put where the dialog manager puts it: on the focused push button, or
// else on the template's default button, if any.
void Win32DialogHost::Focus(HWND control)
{
    SetFocus(control);
    // Null for a control that the template does not list; it then counts as not being a button.
    const ControlTemplate* focused = FindControl(GetDlgCtrlID(control));
    const bool onButton = focused && IsPushButton(*focused);
    for (const ControlTemplate& button : m_template.controls) {
        // Controls with kStaticId share that id, so GetDlgItem could not tell them apart.
        HWND window = IsPushButton(button) && button.id != kStaticId ? GetDlgItem(m_window, button.id) : nullptr;
        if (!window)
            continue;
        // In a dialog without a DefaultButton, moving to an edit box thus takes the outline from
        // the push buttons, and moving to a button outlines that one alone.
        const bool outlined = onButton ? window == control : button.kind == ControlKind::DefaultButton;
        const LONG type = outlined ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // The other style bits are masked out of the comparison, and a button that already looks
        // right is not redrawn.
        if ((GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) != type)
            SendMessageW(window, BM_SETSTYLE, static_cast<WPARAM>(type), TRUE);
    }
}

void Win32DialogHost::SelectText(int id, int start, int end)
{
    if (HWND edit = m_window ? GetDlgItem(m_window, id) : nullptr) {
        // Positions are EM_SETSEL's, counted in the control's own UTF-16 text; 0 and -1 select
        // everything.
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(start), end);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    }
}

void Win32DialogHost::EnableControl(int id, bool enabled)
{
    if (HWND control = m_window ? GetDlgItem(m_window, id) : nullptr)
        EnableWindow(control, enabled ? TRUE : FALSE);
}

int Win32DialogHost::GetListSelection(int id) const
{
    HWND list = m_window ? GetDlgItem(m_window, id) : nullptr;
    // CB_GETCURSEL also gives -1 when nothing is selected, so a missing list looks the same as an
    // empty choice.
    return list ? static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0)) : -1;
}

void Win32DialogHost::SetListSelection(int id, int index)
{
    // An index of -1 clears the selection.
    if (HWND list = m_window ? GetDlgItem(m_window, id) : nullptr)
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void Win32DialogHost::AppendListLine(int id, const std::string& line)
{
    if (HWND list = m_window ? GetDlgItem(m_window, id) : nullptr)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(line).c_str()));
}

void Win32DialogHost::SetPicture(int id, const korvel::DrawList& picture)
{
    // Stored even when there is no window yet: the first WM_DRAWITEM will then find it.
    m_pictures[id] = picture;
    if (HWND control = m_window ? GetDlgItem(m_window, id) : nullptr)
        InvalidateRect(control, nullptr, TRUE);
}

// Scaled down to fit where need be, at most to the screen's resolution.
void Win32DialogHost::DrawPicture(const DRAWITEMSTRUCT& item) const
{
    // The paper fills the whole control first, so a control without a picture, or the margin
    // around a smaller one, shows white.
    HBRUSH paper = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    FillRect(item.hDC, &item.rcItem, paper);
    DeleteObject(paper);
    const auto found = m_pictures.find(static_cast<int>(item.CtlID));
    if (found == m_pictures.end())
        return;
    const korvel::DrawList& picture = found->second;
    // 96 pixels per inch counts as scale 1, so a screen at 144 gives 1.5.
    const double dpi = GetDeviceCaps(item.hDC, LOGPIXELSX) / 96.0;
    const RECT& box = item.rcItem;
    // The offsets it gives are relative to the control's box, hence the box's corner is added when
    // drawing.
    const PictureFit fit = FitPicture(picture.width, picture.height, box.right - box.left, box.bottom - box.top, dpi);
    // The context belongs to the control being drawn, so the clipping set next has to be undone
    // before returning.
    const int saved = SaveDC(item.hDC);
    IntersectClipRect(item.hDC, box.left, box.top, box.right, box.bottom);
    DrawDrawList(item.hDC, picture, fit.scale, box.left + fit.left, box.top + fit.top);
    RestoreDC(item.hDC, saved);
}

bool Win32DialogHost::AskSaveFileName(const std::string& caption, std::span<const FileType> types, std::string& path,
                                      int& type)
{
    // The dialog in which the extension follows the type; the older one where it is missing.
    if (const SaveAnswer answer = AskSaveFileNameModern(m_window, caption, types, path, type);
        answer != SaveAnswer::Unavailable)
        return answer == SaveAnswer::Chosen;
    // "PNG 图片 (*.png)\0*.png\0...\0\0"
    std::wstring filter;
    for (const FileType& fileType : types) {
        const std::wstring pattern = L"*." + Utf8ToWide(fileType.extension);
        filter += Utf8ToWide(fileType.description) + L" (" + pattern + L")";
        filter += L'\0';
        filter += pattern;
        filter += L'\0';
    }
    filter += L'\0';
    std::wstring name = Utf8ToWide(path);
    name.resize(32768, L'\0');
    const std::wstring title = Utf8ToWide(caption);
    const std::wstring extension = types.empty() ? std::wstring() : Utf8ToWide(types.front().extension);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = m_window;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = extension.c_str();   // the chosen type's extension where none is typed
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&dialog))
        return false;
    path = WideToUtf8(name.c_str());
    type = dialog.nFilterIndex > 0 ? static_cast<int>(dialog.nFilterIndex) - 1 : 0;
    return true;
}

std::string Win32DialogHost::RenderPng(const korvel::DrawList& picture, int scale) { return DrawListPng(picture, scale); }

bool Win32DialogHost::WriteFile(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    return CloseHandle(file) && ok && written == bytes.size();
}

bool Win32DialogHost::HasSystemMenu() const { return m_window && GetSystemMenu(m_window, FALSE); }

void Win32DialogHost::AppendSystemMenuSeparator()
{
    if (HMENU menu = m_window ? GetSystemMenu(m_window, FALSE) : nullptr)
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
}

void Win32DialogHost::AppendSystemMenuItem(unsigned command, const std::string& text)
{
    if (HMENU menu = m_window ? GetSystemMenu(m_window, FALSE) : nullptr)
        AppendMenuW(menu, MF_STRING, command, Utf8ToWide(text).c_str());
}

void Win32DialogHost::DefaultSysCommand(unsigned command, std::intptr_t param)
{
    // DialogProc reports every WM_SYSCOMMAND as handled, so moving, closing and the like happen
    // only if the dialog passes them on to here.
    if (m_window)
        DefWindowProcW(m_window, WM_SYSCOMMAND, command, param);
}

void Win32DialogHost::SetIcon(int id)
{
    if (!m_window)
        return;
    HICON big = LoadResourceIcon(id, SM_CXICON, SM_CYICON);
    HICON small = LoadResourceIcon(id, SM_CXSMICON, SM_CYSMICON);
    // The window gets the new icons before the old ones are destroyed, so it never refers to a
    // destroyed icon.
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (m_bigIcon)
        DestroyIcon(m_bigIcon);
    if (m_smallIcon)
        DestroyIcon(m_smallIcon);
    m_bigIcon = big;
    m_smallIcon = small;
}

std::string Win32DialogHost::LoadResourceString(int id) const { return ::LoadResourceString(id); }

void Win32DialogHost::StartTimer(int id, int milliseconds)
{
    if (m_window)
        SetTimer(m_window, static_cast<UINT_PTR>(id), static_cast<UINT>(milliseconds), nullptr);
}

void Win32DialogHost::ShowWaitCursor(bool on)
{
    // Nothing is dispatched while the dialog is busy, so the cursor set here
    // stays until it is put back.
    if (on)
        m_cursorBeforeWait = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    else
        SetCursor(m_cursorBeforeWait);
}

void Win32DialogHost::SetClipboard(const std::string& text, const std::string& html)
{
    // Windows programs expect CR LF in clipboard text; the HTML goes as it is.
    PutOnClipboard(m_window, WithCrLf(text), html);
}

// Enter reaches the dialog as OK when the focus is neither on an outlined
// button nor in an edit box that takes Enter itself, and the dialog has no
// default button (DefaultButtonId). Rather than end the dialog, as OK would,
// Enter presses the focused button, if any, and otherwise does nothing, as
// on Qt: a reflex must not close the program and lose the equation typed.
void Win32DialogHost::OnEnterAsOk()
{
    HWND focus = GetFocus();
    // The parent check keeps a window that is not a direct child of this dialog from being looked
    // up by an id that happens to match.
    const ControlTemplate* control = focus && GetParent(focus) == m_window ? FindControl(GetDlgCtrlID(focus)) : nullptr;
    // Enter here bypasses the button itself, so its disabled state has to be respected by hand.
    if (control && IsPushButton(*control) && IsWindowEnabled(focus))
        m_dialog.HandleCommand(control->id, CDialog::kClicked);
}

// The button Enter presses when the focus is not on a button: the template's
// default button, whatever button the outline was left on; 0 for none.
LONG Win32DialogHost::DefaultButtonId() const
{
    for (const ControlTemplate& control : m_template.controls) {
        // DC_HASDEFID in the high word tells the dialog manager that the low word is a valid id.
        // With 0 it sends IDOK instead, which DialogProc catches.
        if (control.kind == ControlKind::DefaultButton)
            return MAKELONG(control.id, DC_HASDEFID);
    }
    return 0;
}

// Gives the first match, so for the shared kStaticId it is merely one of several; null when the
// template has no such id.
const ControlTemplate* Win32DialogHost::FindControl(int id) const
{
    for (const ControlTemplate& control : m_template.controls) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

BOOL Win32DialogHost::OnInitDialog(HWND window)
{
    m_window = window;
    // A drop-down list's lines are its items; the first is chosen. An empty text gives none.
    for (const ControlTemplate& control : m_template.controls) {
        HWND list = control.kind == ControlKind::DropDownList ? GetDlgItem(window, control.id) : nullptr;
        if (!list || *control.text == '\0')
            continue;
        const std::wstring lines = Utf8ToWide(control.text);
        for (std::size_t at = 0; at <= lines.size();) {
            const std::size_t end = std::min(lines.find(L'\n', at), lines.size());
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lines.substr(at, end - at).c_str()));
            at = end + 1;
        }
        SendMessageW(list, CB_SETCURSEL, 0, 0);
    }
    for (const ControlTemplate& control : m_template.controls) {
        if (control.kind != ControlKind::Edit || control.id == kStaticId)
            continue;
        if (HWND edit = GetDlgItem(window, control.id))
            SetWindowSubclass(edit, EditProc, kEditSubclass, reinterpret_cast<DWORD_PTR>(this));
    }
    if (m_template.style & style::kSizingFrame)
        RememberLayout();
    // TRUE lets Windows focus the first control with a tab stop.
    return m_dialog.HandleInitDialog() ? TRUE : FALSE;
}

// The dialog's children come in creation order, the template's.
void Win32DialogHost::RememberLayout()
{
    RECT client{};
    GetClientRect(m_window, &client);
    m_laidOutClient = {client.right, client.bottom};
    RECT frame{};
    GetWindowRect(m_window, &frame);
    m_smallest = {frame.right - frame.left, frame.bottom - frame.top};
    for (HWND child = GetWindow(m_window, GW_CHILD); child && m_laidOut.size() < m_template.controls.size();
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&place), 2);
        m_laidOut.emplace_back(child, place);
    }
}

void Win32DialogHost::FollowAnchors(int width, int height)
{
    if (m_laidOut.empty())
        return;
    HDWP moves = BeginDeferWindowPos(static_cast<int>(m_laidOut.size()));
    for (std::size_t i = 0; i < m_laidOut.size() && moves; ++i) {
        const RECT& was = m_laidOut[i].second;
        const PixelRect place = AnchoredRect({was.left, was.top, was.right - was.left, was.bottom - was.top},
                                             m_template.controls[i].anchors, width - m_laidOutClient.cx,
                                             height - m_laidOutClient.cy);
        moves = DeferWindowPos(moves, m_laidOut[i].first, nullptr, place.x, place.y, place.cx, place.cy,
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves)
        EndDeferWindowPos(moves);
    // The picture is drawn by the dialog, whole: all of it again at its new size.
    RedrawWindow(m_window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

INT_PTR CALLBACK Win32DialogHost::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        return reinterpret_cast<Win32DialogHost*>(lParam)->OnInitDialog(window);
    }
    auto* host = reinterpret_cast<Win32DialogHost*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!host)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && !host->FindControl(IDOK)) {
            host->OnEnterAsOk();
            return TRUE;
        }
        return host->m_dialog.HandleCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: host->DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case DM_GETDEFID: SetWindowLongPtrW(window, DWLP_MSGRESULT, host->DefaultButtonId()); return TRUE;
    case WM_SYSCOMMAND: host->m_dialog.HandleSysCommand(static_cast<unsigned>(wParam), lParam); return TRUE;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            host->FollowAnchors(LOWORD(lParam), HIWORD(lParam));
        return FALSE;
    case WM_GETMINMAXINFO:
        if (host->m_smallest.cx > 0) {
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {host->m_smallest.cx, host->m_smallest.cy};
            return TRUE;
        }
        return FALSE;
    case WM_TIMER:
        KillTimer(window, wParam);
        host->m_dialog.HandleTimer(static_cast<int>(wParam));
        return TRUE;
    case WM_NCDESTROY: SetWindowLongPtrW(window, DWLP_USER, 0); return FALSE;
    default: return FALSE;
    }
}

LRESULT CALLBACK Win32DialogHost::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR hostData)
{
    auto* host = reinterpret_cast<Win32DialogHost*>(hostData);
    const int id = GetDlgCtrlID(edit);
    const bool mapsEnter = host->m_dialog.HasCommand(id, CDialog::kEnterPressed);
    switch (message) {
    case WM_GETDLGCODE:
        // Keep Enter from the dialog manager, which would send it on as OK.
        if (mapsEnter && lParam) {
            const MSG* pending = reinterpret_cast<const MSG*>(lParam);
            if ((pending->message == WM_KEYDOWN || pending->message == WM_CHAR) && pending->wParam == VK_RETURN)
                return DLGC_WANTALLKEYS | DefSubclassProc(edit, message, wParam, lParam);
        }
        break;
    case WM_KEYDOWN:
        if (mapsEnter && wParam == VK_RETURN) {
            SendMessageW(GetParent(edit), WM_COMMAND, MAKEWPARAM(id, CDialog::kEnterPressed),
                         reinterpret_cast<LPARAM>(edit));
            return 0;
        }
        break;
    case WM_CHAR:
        if (mapsEnter && wParam == L'\r')
            return 0;   // already handled as a key; no line break, no beep
        break;
    case WM_CONTEXTMENU:
        if (!ControlMenuItems(host->m_template, id).empty()) {
            host->ShowEditMenu(edit, lParam);
            return 0;
        }
        break;
    case WM_PASTE:
        if (!(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY)) {
            PasteWithoutTrailingLineBreaks(edit);
            return 0;
        }
        break;
    case WM_NCDESTROY: RemoveWindowSubclass(edit, EditProc, kEditSubclass); break;
    default: break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

void Win32DialogHost::ShowEditMenu(HWND edit, LPARAM place)
{
    // As the box's own menu does, a right click gives the box the focus.
    Focus(edit);
    // The box's own items have already been carried out when this returns, and give 0.
    const int command = TrackEditMenu(edit, place, ControlMenuItems(m_template, GetDlgCtrlID(edit)),
                                      [this](int id) { return m_dialog.IsCommandEnabled(id); });
    // The dialog's items come as menu commands do: WM_COMMAND, code 0, no control.
    if (command != 0 && m_window)
        SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void Win32DialogHost::PasteWithoutTrailingLineBreaks(HWND edit)
{
    if (!OpenClipboard(edit))
        return;
    std::wstring text;
    // The handle stays the clipboard's property: the text is copied while the clipboard is open,
    // and the handle is unlocked but not freed.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    // The helper returns a leading part of the text, so its length is enough to cut the copy in
    // place.
    text.resize(WithoutTrailingLineBreaks(std::wstring_view(text)).size());
    // Inserts at the caret or replaces the selection, as a normal paste does; TRUE keeps the
    // change undoable.
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

#include "win32dialoghost.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <string_view>
#include <vector>

#include "clipboard.h"
#include "dialog.h"
#include "dialogtemplate.h"
#include "dialogtemplatebuilder.h"
#include "editmenu.h"
#include "pastedtext.h"
#include "widetext.h"
#include "win32resources.h"

namespace {
// The subclass of the template's edit boxes (SetWindowSubclass's id).
constexpr UINT_PTR kEditSubclass = 1;

class Win32DialogHost : public DialogHost {
public:
    Win32DialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate)
        : m_dialog(dialog), m_template(dialogTemplate)
    {
    }
    ~Win32DialogHost() override;

    int RunModal(DialogHost* owner) override;
    void End(int result) override;
    std::string GetControlText(int id) const override;
    void SetControlText(int id, const std::string& text) override;
    void FocusControl(int id) override;
    void SelectText(int id, int start, int end) override;
    bool HasSystemMenu() const override;
    void AppendSystemMenuSeparator() override;
    void AppendSystemMenuItem(unsigned command, const std::string& text) override;
    void DefaultSysCommand(unsigned command, std::intptr_t param) override;
    void SetIcon(int id) override;
    std::string LoadResourceString(int id) const override;
    void ShowWaitCursor(bool on) override;
    void SetClipboard(const std::string& text, const std::string& html) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR host);

    BOOL OnInitDialog(HWND window);
    void OnEnterAsOk();
    LONG DefaultButtonId() const;
    void Focus(HWND control);
    void ShowEditMenu(HWND edit, LPARAM place);
    const ControlTemplate* FindControl(int id) const;
    static void PasteWithoutTrailingLineBreaks(HWND edit);

    CDialog& m_dialog;
    const DialogTemplate& m_template;
    HWND m_window = nullptr;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    HCURSOR m_cursorBeforeWait = nullptr;
};

bool IsPushButton(const ControlTemplate& control)
{
    return control.kind == ControlKind::Button || control.kind == ControlKind::DefaultButton;
}

std::wstring WindowText(HWND window)
{
    // Sized from the control itself: nothing is ever cut off.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}
}  // namespace

void Win32DialogPlatform::InitPlatformControls()
{
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

std::unique_ptr<DialogHost> Win32DialogPlatform::CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate)
{
    return std::make_unique<Win32DialogHost>(dialog, dialogTemplate);
}

Win32DialogHost::~Win32DialogHost()
{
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
                                                   reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()),
                                                   ownerWindow, DialogProc, reinterpret_cast<LPARAM>(this));
    m_window = nullptr;
    return static_cast<int>(result);
}

void Win32DialogHost::End(int result)
{
    if (m_window)
        EndDialog(m_window, result);
}

std::string Win32DialogHost::GetControlText(int id) const
{
    HWND control = m_window ? GetDlgItem(m_window, id) : nullptr;
    return control ? WideToUtf8(WindowText(control)) : std::string();
}

void Win32DialogHost::SetControlText(int id, const std::string& text)
{
    HWND control = m_window ? GetDlgItem(m_window, id) : nullptr;
    if (!control)
        return;
    SetWindowTextW(control, Utf8ToWide(text).c_str());
    const ControlTemplate* controlTemplate = FindControl(id);
    if (controlTemplate && controlTemplate->kind == ControlKind::Edit) {
        // A long text shows from its start, however the box had been scrolled.
        SendMessageW(control, EM_SETSEL, 0, 0);
        SendMessageW(control, EM_SCROLLCARET, 0, 0);
    }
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
    const ControlTemplate* focused = FindControl(GetDlgCtrlID(control));
    const bool onButton = focused && IsPushButton(*focused);
    for (const ControlTemplate& button : m_template.controls) {
        HWND window = IsPushButton(button) && button.id != kStaticId ? GetDlgItem(m_window, button.id) : nullptr;
        if (!window)
            continue;
        const bool outlined = onButton ? window == control : button.kind == ControlKind::DefaultButton;
        const LONG type = outlined ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) != type)
            SendMessageW(window, BM_SETSTYLE, static_cast<WPARAM>(type), TRUE);
    }
}

void Win32DialogHost::SelectText(int id, int start, int end)
{
    if (HWND edit = m_window ? GetDlgItem(m_window, id) : nullptr) {
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(start), end);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    }
}

bool Win32DialogHost::HasSystemMenu() const
{
    return m_window && GetSystemMenu(m_window, FALSE);
}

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
    if (m_window)
        DefWindowProcW(m_window, WM_SYSCOMMAND, command, param);
}

void Win32DialogHost::SetIcon(int id)
{
    if (!m_window)
        return;
    HICON big = LoadResourceIcon(id, SM_CXICON, SM_CYICON);
    HICON small = LoadResourceIcon(id, SM_CXSMICON, SM_CYSMICON);
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (m_bigIcon)
        DestroyIcon(m_bigIcon);
    if (m_smallIcon)
        DestroyIcon(m_smallIcon);
    m_bigIcon = big;
    m_smallIcon = small;
}

std::string Win32DialogHost::LoadResourceString(int id) const
{
    return ::LoadResourceString(id);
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
    PutOnClipboard(m_window, text, html);
}

// Enter reaches the dialog as OK when the focus is neither on an outlined
// button nor in an edit box that takes Enter itself, and the dialog has no
// default button (DefaultButtonId). Rather than end the dialog, as OK would,
// Enter presses the focused button, if any, and otherwise does nothing, as
// on Qt: a reflex must not close the program and lose the equation typed.
void Win32DialogHost::OnEnterAsOk()
{
    HWND focus = GetFocus();
    const ControlTemplate* control = focus && GetParent(focus) == m_window ? FindControl(GetDlgCtrlID(focus)) : nullptr;
    if (control && IsPushButton(*control) && IsWindowEnabled(focus))
        m_dialog.HandleCommand(control->id, CDialog::kClicked);
}

// The button Enter presses when the focus is not on a button: the template's
// default button, whatever button the outline was left on; 0 for none.
LONG Win32DialogHost::DefaultButtonId() const
{
    for (const ControlTemplate& control : m_template.controls) {
        if (control.kind == ControlKind::DefaultButton)
            return MAKELONG(control.id, DC_HASDEFID);
    }
    return 0;
}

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
    for (const ControlTemplate& control : m_template.controls) {
        if (control.kind != ControlKind::Edit || control.id == kStaticId)
            continue;
        if (HWND edit = GetDlgItem(window, control.id))
            SetWindowSubclass(edit, EditProc, kEditSubclass, reinterpret_cast<DWORD_PTR>(this));
    }
    // TRUE lets Windows focus the first control with a tab stop.
    return m_dialog.HandleInitDialog() ? TRUE : FALSE;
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
    case DM_GETDEFID:
        SetWindowLongPtrW(window, DWLP_MSGRESULT, host->DefaultButtonId());
        return TRUE;
    case WM_SYSCOMMAND:
        host->m_dialog.HandleSysCommand(static_cast<unsigned>(wParam), lParam);
        return TRUE;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, DWLP_USER, 0);
        return FALSE;
    default:
        return FALSE;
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
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, EditProc, kEditSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

void Win32DialogHost::ShowEditMenu(HWND edit, LPARAM place)
{
    // As the box's own menu does, a right click gives the box the focus.
    Focus(edit);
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
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    text.resize(WithoutTrailingLineBreaks(std::wstring_view(text)).size());
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

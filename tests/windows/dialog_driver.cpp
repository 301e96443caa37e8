// Drives korvel.exe's dialogs from outside, as a user's input would reach
// them: real window messages to the real windows under wine (or Windows).
// The system menu and the window icons cannot be read from another process
// under wine, so the driver also runs the dialog code on a thread of its own
// (linked in, with korvel.exe's resources) and reads them there.
// Prints one line per failed check, then "N passed, M failed"; exits
// non-zero on any failure.
//   dialog_driver KORVEL.exe                 the checks
//   dialog_driver KORVEL.exe --shots DIR     also saves the main dialog and
//                                            the about box as DIR/*.bmp
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "balancerapp.h"
#include "dialog_cases.h"
#include "resource.h"
#include "widetext.h"
#include "win32dialoghost.h"

namespace {
namespace cases = dialog_cases;
using Clock = std::chrono::steady_clock;

// How long a window or a text may take to appear; wine on a busy machine is slow.
constexpr auto kPatience = std::chrono::seconds(60);

int g_passed = 0;
int g_failed = 0;

void Check(bool ok, const std::string& what)
{
    if (ok) {
        ++g_passed;
    } else {
        ++g_failed;
        std::printf("FAIL: %s\n", what.c_str());
        std::fflush(stdout);
    }
}

void CheckText(const std::string& actual, const std::string& expected, const std::string& what)
{
    Check(actual == expected, what + ": \"" + actual + "\", expected \"" + expected + "\"");
}

// Polls until `ready` holds or the patience runs out; gives whether it held.
bool WaitFor(const std::function<bool()>& ready)
{
    const auto deadline = Clock::now() + kPatience;
    while (!ready()) {
        if (Clock::now() > deadline)
            return false;
        Sleep(10);
    }
    return true;
}

std::string Text(HWND window)
{
    // WM_GETTEXT across processes: ask for the length first, nothing is cut off.
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return WideToUtf8(text);
}

void SetText(HWND window, const std::string& text)
{
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Utf8ToWide(text).c_str()));
}

// A top-level dialog of this process with this caption, other than `except`.
HWND FindDialog(DWORD process, const std::string& caption, HWND except = nullptr)
{
    const std::wstring wanted = Utf8ToWide(caption);
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"#32770", wanted.c_str()))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process && window != except && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

HWND WaitForDialog(DWORD process, const std::string& caption, HWND except = nullptr)
{
    HWND found = nullptr;
    WaitFor([&] { return (found = FindDialog(process, caption, except)) != nullptr; });
    return found;
}

bool WaitUntilGone(HWND window)
{
    return WaitFor([window] { return !IsWindow(window); });
}

std::vector<std::string> ChildTexts(HWND dialog)
{
    std::vector<std::string> texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        texts.push_back(Text(child));
    return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& wanted)
{
    for (const std::string& text : texts) {
        if (text == wanted)
            return true;
    }
    return false;
}

HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// A key pressed in `control`, through the dialog's own message loop.
void PressKey(HWND control, WPARAM key)
{
    PostMessageW(control, WM_KEYDOWN, key, 1);
    PostMessageW(control, WM_KEYUP, key, 0xC0000001);
}

// What the screen shows of `window`, frame and all, as bottom-up 24-bit rows.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

BITMAPINFOHEADER HeaderOf(const Screenshot& shot)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = shot.width;
    header.biHeight = shot.height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    return header;
}

Screenshot Capture(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    Screenshot shot;
    shot.width = rect.right - rect.left;
    shot.height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, shot.width, shot.height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, previous);
    BITMAPINFOHEADER header = HeaderOf(shot);
    const DWORD stride = (static_cast<DWORD>(shot.width) * 3 + 3) & ~3u;
    shot.pixels.resize(stride * static_cast<DWORD>(shot.height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(shot.height), shot.pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

// Saves `window` as a BMP once it is drawn: repainted now, and the screen
// unchanged over ten looks in a row (wine hands paintings to X a little later).
bool SaveWindowBitmap(HWND window, const std::string& path)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Screenshot shot = Capture(window);
    int unchanged = 0;
    WaitFor([&] {
        Screenshot next = Capture(window);
        unchanged = next.pixels == shot.pixels ? unchanged + 1 : 0;
        shot = std::move(next);
        return unchanged >= 10;
    });

    const BITMAPINFOHEADER header = HeaderOf(shot);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;   // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(shot.pixels.size());
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&header, sizeof header, 1, out) == 1
                         && std::fwrite(shot.pixels.data(), shot.pixels.size(), 1, out) == 1;
    return std::fclose(out) == 0 && written;
}

struct MainDialog {
    DWORD process;
    HWND window;
    HWND input;
    HWND result;
    HWND balance;
    HWND reset;
    HWND advice;
};

const std::string kExample = cases::kExample;
const std::string kExampleBalanced = cases::kExampleBalanced;

void Balance(const MainDialog& main, const std::string& input)
{
    SetText(main.input, input);
    SendMessageW(main.balance, BM_CLICK, 0, 0);
}

void CheckBalancing(const MainDialog& main)
{
    for (const cases::BalanceCase& row : cases::kBalanceCases) {
        Balance(main, row.input);
        CheckText(Text(main.result), row.shown, std::string("配平, ") + row.name);
        CheckText(Text(main.input), row.input, std::string("input box keeps its text, ") + row.name);
    }

    Balance(main, "H2+O2=H2O");
    const std::string first = Text(main.result);
    SendMessageW(main.balance, BM_CLICK, 0, 0);
    CheckText(first, "2H2+O2=2H2O", "first press");
    CheckText(Text(main.result), first, "second press gives the same text");
    Check(FocusOf(main.window) == main.input, "focus back in the input box after 配平");
    DWORD selStart = 0;
    DWORD selEnd = 0;
    SendMessageW(main.input, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    Check(selStart == selEnd, "the equation is not selected: typing goes on where it left off");

    // Longer than the box: its start is what shows.
    const std::string longInput = "C2H5OH+C2H5OH+C2H5OH+C2H5OH+C2H5OH+C2H5OH+O2=CO2+H2O";
    Balance(main, longInput);
    DWORD start = 0;
    SendMessageW(main.result, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    const LRESULT firstChar = SendMessageW(main.result, EM_POSFROMCHAR, 0, 0);
    Check(start == 0 && firstChar != -1 && static_cast<short>(LOWORD(firstChar)) >= 0,
          "a long result shows from its start");
}

// A refusal that points at a place in the equation selects it, counted in UTF-16 units.
void CheckRefusalSelectsThePlace(const MainDialog& main)
{
    for (const cases::RefusalCase& row : cases::kRefusalCases) {
        Balance(main, row.input);
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(main.input, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const DWORD wantedEnd = static_cast<DWORD>(row.start) + static_cast<DWORD>(Utf8ToWide(row.selected).size());
        Check(start == static_cast<DWORD>(row.start) && end == wantedEnd,
              std::string("refusal selects the place, ") + row.name + ": " + std::to_string(start) + "-"
                  + std::to_string(end));
        Check(FocusOf(main.window) == main.input, std::string("focus in the input box, ") + row.name);
    }
}

void CheckReset(const MainDialog& main)
{
    Balance(main, kExample);
    SetText(main.input, kExample + "+O2");   // typed after balancing, never pulled
    SendMessageW(main.reset, BM_CLICK, 0, 0);
    CheckText(Text(main.input), "", "重置 empties the input box");
    CheckText(Text(main.result), "", "重置 empties the result box");
    Check(FocusOf(main.window) == main.input, "focus back in the input box after 重置");
    SendMessageW(main.balance, BM_CLICK, 0, 0);
    CheckText(Text(main.result), cases::kEmptyMessage, "配平 after 重置");
}

void CheckEnterBalances(const MainDialog& main)
{
    SendMessageW(main.reset, BM_CLICK, 0, 0);
    SetText(main.input, kExample);
    PressKey(main.input, VK_RETURN);
    Check(WaitFor([&] { return Text(main.result) == kExampleBalanced; }), "Enter in the input box balances");
    CheckText(Text(main.input), kExample, "Enter adds no line break");
    Check(IsWindowVisible(main.window) != FALSE, "Enter leaves the dialog open");
}

bool PutOnClipboard(const std::string& text)
{
    const std::wstring wide = Utf8ToWide(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!memory)
        return false;
    std::memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!put)
        GlobalFree(memory);
    CloseClipboard();
    return put;
}

// Ctrl+V and the edit box's own menu both reach the box as WM_PASTE. A text
// that keeps a line break inside would take a second line, which the input
// box (multi-line, without vertical scrolling) refuses whole: such rows show
// Qt's one-line box alone.
void CheckPasteDropsTrailingLineBreaks(const MainDialog& main)
{
    for (const cases::PasteCase& row : cases::kPasteCases) {
        if (std::strchr(row.after, '\n'))
            continue;
        const std::string name = row.name;
        SendMessageW(main.reset, BM_CLICK, 0, 0);
        SetText(main.input, row.before);
        // Nothing selected: the cursor at the end, where typing would have left it.
        const int from = row.selectFrom >= 0 ? row.selectFrom : static_cast<int>(Utf8ToWide(row.before).size());
        SendMessageW(main.input, EM_SETSEL, static_cast<WPARAM>(from), from + (row.selectFrom >= 0 ? row.selectLength : 0));
        Check(PutOnClipboard(row.pasted), "text on the clipboard, " + name);
        SendMessageW(main.input, WM_PASTE, 0, 0);
        CheckText(Text(main.input), row.after, "paste, " + name);
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(main.input, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        Check(start == end && start == static_cast<DWORD>(row.cursor),
              "cursor after the paste, " + name + ": " + std::to_string(start) + "-" + std::to_string(end));
        if (row.after == kExample) {
            SendMessageW(main.balance, BM_CLICK, 0, 0);
            CheckText(Text(main.result), kExampleBalanced, "the pasted equation balances, " + name);
        }
    }
}

DWORD WINAPI RunProgram(void*)
{
    Win32DialogPlatform platform;
    SetDialogPlatform(&platform);
    theApp.InitInstance();
    return 0;
}

// The main dialog run by this process, on a thread of its own.
void CheckSystemMenuAndIcons()
{
    HANDLE thread = CreateThread(nullptr, 0, RunProgram, nullptr, 0, nullptr);
    HWND window = WaitForDialog(GetCurrentProcessId(), cases::kMainCaption);
    Check(window != nullptr, "the main dialog appears in this process");
    if (!window)
        return;
    Check(SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0, "big window icon");
    Check(SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0, "small window icon");
    HMENU menu = GetSystemMenu(window, FALSE);
    const int count = menu ? GetMenuItemCount(menu) : -1;
    Check(count >= 2, "system menu has items (" + std::to_string(count) + ")");
    if (count >= 2) {
        const UINT last = static_cast<UINT>(count - 1);
        std::wstring text(static_cast<size_t>(GetMenuStringW(menu, last, nullptr, 0, MF_BYPOSITION)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetMenuStringW(menu, last, text.data(), static_cast<int>(text.size()), MF_BYPOSITION)));
        CheckText(WideToUtf8(text), cases::kAboutMenuItem, "last system menu item");
        Check(GetMenuItemID(menu, static_cast<int>(last)) == res::kAboutCommand, "about item's command is 16");
        MENUITEMINFOW separator{};
        separator.cbSize = sizeof separator;
        separator.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(menu, last - 1, TRUE, &separator);
        Check((separator.fType & MFT_SEPARATOR) != 0, "a separator before the about item");
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    Check(WaitForSingleObject(thread, 60000) == WAIT_OBJECT_0, "the close box ends the dialog");
    CloseHandle(thread);
}

// Opens the about box with system command `command`, checks it and closes it with `key`.
void CheckAboutBox(const MainDialog& main, WPARAM command, WPARAM key, const std::string& shotsFolder)
{
    const std::string how = " (command " + std::to_string(command) + ")";
    PostMessageW(main.window, WM_SYSCOMMAND, command, 0);
    HWND about = WaitForDialog(main.process, cases::kAboutCaption);
    Check(about != nullptr, "about box opens" + how);
    if (!about)
        return;
    const std::vector<std::string> texts = ChildTexts(about);
    Check(Contains(texts, cases::kAboutVersionLine), "about box: name and version");
    Check(Contains(texts, cases::kAboutAuthorLine), "about box: author line");
    HWND ok = GetDlgItem(about, IDOK);
    CheckText(ok ? Text(ok) : "", cases::kOkText, "about box: OK button");
    Check(ok && (SendMessageW(ok, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON), "about box: OK is the default button");
    bool iconShown = false;
    for (HWND child = GetWindow(about, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            iconShown = SendMessageW(child, STM_GETICON, 0, 0) != 0;
    }
    Check(iconShown, "about box: the program icon");
    Check(!IsWindowEnabled(main.window), "the main dialog waits while the about box is open");
    if (!shotsFolder.empty())
        Check(SaveWindowBitmap(about, shotsFolder + "/windows-about-box.bmp"), "screenshot of the about box");
    PressKey(FocusOf(about) ? FocusOf(about) : about, key);
    Check(WaitUntilGone(about), "about box closes" + how);
    Check(WaitFor([&] { return IsWindowEnabled(main.window) != FALSE; }), "main dialog usable again" + how);
}

void CheckSysCommands(const MainDialog& main, const std::string& shotsFolder)
{
    int opened = 0;
    for (const cases::SysCommandCase& row : cases::kSysCommandCases) {
        if (row.opensAbout) {
            // The first about box is closed by Enter (and photographed), the others by Esc.
            const bool first = opened++ == 0;
            CheckAboutBox(main, row.command, first ? VK_RETURN : VK_ESCAPE, first ? shotsFolder : std::string());
        } else {
            // Sent, not posted: when it returns the command has been handled.
            SendMessageW(main.window, WM_SYSCOMMAND, row.command, 0);
            Check(FindDialog(main.process, cases::kAboutCaption) == nullptr, std::string(row.name) + ": no about box");
        }
    }
}

void CheckAdviceDialog(const MainDialog& main, bool byEsc)
{
    const std::string how = byEsc ? " (Esc)" : " (确定)";
    Balance(main, kExample);
    SetText(main.input, kExample + "+O2");
    PostMessageW(main.advice, BM_CLICK, 0, 0);
    HWND advice = WaitForDialog(main.process, cases::kAdviceCaption, main.window);
    Check(advice != nullptr, "advice dialog opens" + how);
    if (!advice)
        return;
    const std::vector<std::string> texts = ChildTexts(advice);
    Check(Contains(texts, cases::kAdviceVersionLine), "advice dialog: version line");
    Check(Contains(texts, cases::kAdviceExample), "advice dialog: the example");
    HWND ok = GetDlgItem(advice, IDCANCEL);
    CheckText(ok ? Text(ok) : "", cases::kOkText, "advice dialog: its button");
    if (byEsc)
        PressKey(FocusOf(advice) ? FocusOf(advice) : advice, VK_ESCAPE);
    else
        PostMessageW(ok, BM_CLICK, 0, 0);
    Check(WaitUntilGone(advice), "advice dialog closes" + how);
    Check(WaitFor([&] { return IsWindowEnabled(main.window) != FALSE; }), "main dialog usable again" + how);
    CheckText(Text(main.input), kExample + "+O2", "input box unchanged by the advice dialog" + how);
    CheckText(Text(main.result), kExampleBalanced, "result box unchanged by the advice dialog" + how);
}

void CheckLayout(const MainDialog& main)
{
    CheckText(Text(main.window), cases::kMainCaption, "main dialog caption");
    CheckText(Text(main.balance), cases::kBalanceText, "balance button");
    CheckText(Text(main.reset), cases::kResetText, "reset button");
    CheckText(Text(main.advice), "问题&&建议", "advice button text (shown with one &)");
    Check((GetWindowLongW(main.result, GWL_STYLE) & ES_READONLY) != 0, "result box is read-only");
    Check((GetWindowLongW(main.input, GWL_STYLE) & (ES_MULTILINE | ES_WANTRETURN)) == ES_MULTILINE,
          "input box: multi-line without want-return, as the template has it");
    RECT input, balance, reset, advice;
    GetWindowRect(main.input, &input);
    GetWindowRect(main.balance, &balance);
    GetWindowRect(main.reset, &reset);
    GetWindowRect(main.advice, &advice);
    Check(input.bottom < balance.top && reset.right < balance.left && balance.right < advice.left
              && reset.top == balance.top && advice.top == balance.top,
          "input box above one row of 重置, 配平, 问题&&建议");
}
}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && !(argc == 4 && std::wstring(argv[2]) == L"--shots")) {
        std::fprintf(stderr, "usage: dialog_driver KORVEL.exe [--shots DIR]\n");
        return 2;
    }
    const std::string shotsFolder = argc == 4 ? WideToUtf8(argv[3]) : std::string();
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const auto started = Clock::now();
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("FAIL: cannot start %s (error %lu)\n0 passed, 1 failed\n", WideToUtf8(argv[1]).c_str(), GetLastError());
        return 1;
    }
    MainDialog main{process.dwProcessId, WaitForDialog(process.dwProcessId, cases::kMainCaption), {}, {}, {}, {}, {}};
    const auto shown = Clock::now();
    Check(main.window != nullptr, "the main dialog appears");
    if (main.window) {
        std::printf("start-up: %lld ms until the main dialog exists\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(shown - started).count()));
        main.input = GetDlgItem(main.window, res::kInputBox);
        main.result = GetDlgItem(main.window, res::kResultBox);
        main.balance = GetDlgItem(main.window, res::kBalanceButton);
        main.reset = GetDlgItem(main.window, res::kResetButton);
        main.advice = GetDlgItem(main.window, res::kAdviceButton);
        Check(WaitFor([&] { return FocusOf(main.window) == main.input; }), "the input box has the focus at start");

        CheckLayout(main);
        CheckBalancing(main);
        CheckRefusalSelectsThePlace(main);
        CheckReset(main);
        CheckEnterBalances(main);
        CheckPasteDropsTrailingLineBreaks(main);
        if (!shotsFolder.empty()) {
            Balance(main, kExample);
            Check(SaveWindowBitmap(main.window, shotsFolder + "/windows-main-dialog.bmp"), "screenshot of the main dialog");
        }
        CheckSysCommands(main, shotsFolder);
        CheckAdviceDialog(main, false);
        CheckAdviceDialog(main, true);

        PressKey(main.input, VK_ESCAPE);
        Check(WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0, "Esc ends the program");
    }
    DWORD exitCode = 1;
    if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    else
        GetExitCodeProcess(process.hProcess, &exitCode);
    Check(exitCode == 0, "exit code 0");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CheckSystemMenuAndIcons();
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}

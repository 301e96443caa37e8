// Drives korvel.exe's dialogs from outside, as a user's input would reach
// them: real window messages to the real windows under wine (or Windows).
// Menus (the system menu, the result box's context menu) and the window
// icons cannot be read from another process under wine, so the driver also
// runs the dialog code on a thread of its own (linked in, with korvel.exe's
// resources) and reads them there; it chooses menu items with keys, as a
// user does, and reads the clipboard back.
// Prints one line per failed check, then "N passed, M failed"; exits
// non-zero on any failure.
//   dialog_driver KORVEL.exe                 the checks
//   dialog_driver KORVEL.exe --shots DIR     also saves the main dialog, the
//                                            about box and the 讲解 dialog
//                                            as DIR/*.bmp
//   dialog_driver KORVEL.exe --fit           only whether the texts fit, and
//                                            the picture is drawn (another DPI)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "balancerapp.h"
#include "draw/bridgelayout.h"
#include "balance/chemequation.h"
#include "clipboard.h"
#include "dialog.h"
#include "dialog_cases.h"
#include "draw/drawlist.h"
#include "drawlistgdi.h"
#include "resource.h"
#include "widetext.h"
#include "win32dialoghost.h"

namespace {
namespace cases = dialog_cases;
using Clock = std::chrono::steady_clock;

// How long a window or a text may take to appear; wine on a busy machine is slow.
constexpr auto kPatience = std::chrono::seconds(60);

// Totals of the whole run: the checks on the started program and those on the dialog run in this
// process add to the same two counters. Check is called from the driver's main thread, so plain
// ints do.
int g_passed = 0;
int g_failed = 0;

void Check(bool ok, const std::string& what)
{
    if (ok) {
        ++g_passed;
    } else {
        ++g_failed;
        std::printf("FAIL: %s\n", what.c_str());
        // Flushed at once, so that the line is out even if a later step hangs or the driver is
        // killed.
        std::fflush(stdout);
    }
}

// Compares UTF-8 byte for byte and puts both texts into the name, so that a failed check shows
// what was found beside what was expected.
void CheckText(const std::string& actual, const std::string& expected, const std::string& what)
{
    Check(actual == expected, what + ": \"" + actual + "\", expected \"" + expected + "\"");
}

// Polls until `ready` holds or the patience runs out; gives whether it held.
bool WaitFor(const std::function<bool()>& ready, Clock::duration patience = kPatience)
{
    const auto deadline = Clock::now() + patience;
    // The condition is asked before the clock: it is tried at least once, and one that comes true
    // during the last 10 ms sleep still counts. A condition that takes long itself, such as a
    // screen capture, can run past the deadline, which is looked at between calls.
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
    // One unit more than the length, for the terminating zero that WM_GETTEXT writes: for "H2" the
    // length is 2, the buffer 3 and the count copied 2, to which the string is then cut back.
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
    // Starting after the last match walks on through the other dialogs with this caption; "#32770"
    // is the class Windows gives to dialogs. Those of other processes, hidden ones and `except`
    // are passed over, so a like-named dialog of another program cannot be taken for ours.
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

// GetFocus sees the calling thread's windows alone, so the thread that owns `window` is asked
// instead, which works across processes. The answer is that thread's focus, possibly in another of
// its dialogs, or null when there is none.
HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// A key pressed in `control`, through the dialog's own message loop.
void PressKey(HWND control, WPARAM key)
{
    // Posted, not sent: a sent key would go straight to the control's window procedure and miss
    // the dialog manager, which turns Enter and Esc into commands. This returns before the key is
    // handled, so callers wait for its effect.
    PostMessageW(control, WM_KEYDOWN, key, 1);
    PostMessageW(control, WM_KEYUP, key, 0xC0000001);
}

// What the screen shows of `window`, frame and all, as bottom-up 24-bit rows.
struct Screenshot {
    int width = 0;
    int height = 0;
    // Three bytes a pixel, in the order blue, green, red, each row padded to a multiple of four
    // bytes as the BMP format wants it.
    std::vector<unsigned char> pixels;
};

// Serves both GetDIBits and the saved file, so the rows in memory and those the file header
// describes have the same layout. The positive height is what makes them bottom-up.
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
    // Copied from the screen, not asked of the window: this works for a window of another process
    // and shows what has really been painted, but also whatever lies over the window.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, shot.width, shot.height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, rect.left, rect.top, SRCCOPY);
    // GetDIBits wants the bitmap selected into no device context, so it is taken out first.
    SelectObject(memory, previous);
    BITMAPINFOHEADER header = HeaderOf(shot);
    // Row length rounded up to four bytes: 5 pixels take 15 bytes, and 15 + 3 with the two low
    // bits cleared gives 16. PixelsOf computes the same to find its rows.
    const DWORD stride = (static_cast<DWORD>(shot.width) * 3 + 3) & ~3u;
    shot.pixels.resize(stride * static_cast<DWORD>(shot.height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(shot.height), shot.pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
              DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

// `window` once it is drawn: repainted now, and the screen unchanged over
// `looks` looks in a row (wine hands paintings to X a little later).
Screenshot DrawnCapture(HWND window, int looks)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Screenshot shot = Capture(window);
    int unchanged = 0;
    WaitFor([&] {
        Screenshot next = Capture(window);
        // A difference starts the count again. With `looks` 5, five comparisons in a row must
        // agree, with a 10 ms sleep between them; if the picture does not settle within the
        // patience, the last capture is returned all the same.
        unchanged = next.pixels == shot.pixels ? unchanged + 1 : 0;
        shot = std::move(next);
        return unchanged >= looks;
    });
    return shot;
}

// Saves `window` as a BMP once it is drawn.
bool SaveWindowBitmap(HWND window, const std::string& path)
{
    const Screenshot shot = DrawnCapture(window, 10);

    const BITMAPINFOHEADER header = HeaderOf(shot);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;   // "BM"
    // The pixels follow the two headers directly: 14 + 40 bytes, so they begin at byte 54.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(shot.pixels.size());
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&header, sizeof header, 1, out) == 1
                         && std::fwrite(shot.pixels.data(), shot.pixels.size(), 1, out) == 1;
    // Closed first, whether or not the writing went well, and the result counts: buffered bytes
    // may reach the disk just here, so a full disk can show up this late.
    return std::fclose(out) == 0 && written;
}

// How many pixels of `window`, as the screen shows it once drawn, are of colour 0xRRGGBB.
int PixelsOf(HWND window, std::uint32_t rgb)
{
    const Screenshot shot = DrawnCapture(window, 5);
    const DWORD stride = (static_cast<DWORD>(shot.width) * 3 + 3) & ~3u;
    int count = 0;
    for (int y = 0; y < shot.height; ++y) {
        const unsigned char* row = shot.pixels.data() + stride * static_cast<DWORD>(y);
        for (int x = 0; x < shot.width; ++x) {
            const unsigned char* pixel = row + 3 * x;   // blue, green, red
            // Each comparison adds 1 or 0; for 0x112233 the pixel must hold 0x33, 0x22, 0x11 in
            // memory. The match is exact, so edge pixels blended with the paper would not count,
            // and callers ask for more than 20 or for none at all.
            count += pixel[2] == ((rgb >> 16) & 0xFF) && pixel[1] == ((rgb >> 8) & 0xFF) && pixel[0] == (rgb & 0xFF);
        }
    }
    return count;
}

// The main dialog's handles, looked up once and good for as long as the window lives. `process`
// goes with them so that dialogs opened over it are looked for in the right process: the started
// program's, or this driver's own in CheckInProcess.
struct MainDialog {
    DWORD process;
    HWND window;
    HWND input;
    HWND result;
    HWND balance;
    HWND reset;
    HWND advice;
    HWND explain;
    HWND medium;
    HWND check;
    HWND rightAnswer;
};

// Filled by position: the lookups must stand in the order of MainDialog's members. These are
// window handles but for the first, so the compiler would not notice two that had changed places.
MainDialog MainDialogOf(DWORD process, HWND window)
{
    return {process,
            window,
            GetDlgItem(window, res::kInputBox),
            GetDlgItem(window, res::kResultBox),
            GetDlgItem(window, res::kBalanceButton),
            GetDlgItem(window, res::kResetButton),
            GetDlgItem(window, res::kAdviceButton),
            GetDlgItem(window, res::kExplainButton),
            GetDlgItem(window, res::kMediumList),
            GetDlgItem(window, res::kCheckButton),
            GetDlgItem(window, res::kRightAnswerBox)};
}

// The 讲解 dialog's controls.
struct ExplainDialog {
    HWND window;
    HWND equation;
    HWND kind;
    HWND picture;
    HWND explanation;
    HWND copy;
    HWND save;
    HWND close;
    HWND note;
};

// By position again, in the order of ExplainDialog's members. The 关闭 button has the id IDCANCEL,
// the command Esc also sends.
ExplainDialog ExplainDialogOf(HWND window)
{
    return {window,
            GetDlgItem(window, res::kExplainEquation),
            GetDlgItem(window, res::kBridgeKindList),
            GetDlgItem(window, res::kBridgePicture),
            GetDlgItem(window, res::kExplanationBox),
            GetDlgItem(window, res::kCopyTextButton),
            GetDlgItem(window, res::kSavePictureButton),
            GetDlgItem(window, IDCANCEL),
            GetDlgItem(window, res::kExplainNote)};
}

// Asked twice: without a buffer for the length, then with one that has room for the terminating
// zero, which the second count cuts off. A mnemonic's "&" stays in the text, as in "撤消(&U)".
std::string MenuText(HMENU menu, UINT position)
{
    std::wstring text(static_cast<size_t>(GetMenuStringW(menu, position, nullptr, 0, MF_BYPOSITION)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetMenuStringW(menu, position, text.data(), static_cast<int>(text.size()), MF_BYPOSITION)));
    return WideToUtf8(text);
}

bool IsSeparator(HMENU menu, UINT position)
{
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE;
    return GetMenuItemInfoW(menu, position, TRUE, &item) && (item.fType & MFT_SEPARATOR) != 0;
}

// Held as std::string so that checks can append to them, and so that comparing with a table's
// `const char*` compares characters, not addresses.
const std::string kExample = cases::kExample;
const std::string kExampleBalanced = cases::kExampleBalanced;

// The click is sent, not posted: the handler has finished when this returns, and the result box
// can be read on the next line. What the input box held before is replaced.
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
    // Pressed again with the input box untouched: the answer must come out the same, with nothing
    // left over from the first press.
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
    // EM_POSFROMCHAR packs the x of character 0 into the low word as a signed number: it is
    // negative once the text has scrolled left. Without the cast to short, -5 would read as 65531
    // and pass.
    Check(start == 0 && firstChar != -1 && static_cast<short>(LOWORD(firstChar)) >= 0, "a long result shows from its start");
}

// A refusal that points at a place in the equation selects it, counted in UTF-16 units.
void CheckRefusalSelectsThePlace(const MainDialog& main)
{
    for (const cases::RefusalCase& row : cases::kRefusalCases) {
        Balance(main, row.input);
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(main.input, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // The table gives the selected text in UTF-8, the edit box counts UTF-16 units: a
        // character such as 方 is three bytes but one unit, so a selection of it at 3 ends at 4,
        // not 6.
        const DWORD wantedEnd = static_cast<DWORD>(row.start) + static_cast<DWORD>(Utf8ToWide(row.selected).size());
        Check(start == static_cast<DWORD>(row.start) && end == wantedEnd, std::string("refusal selects the place, ")
                                                                              + row.name + ": " + std::to_string(start) + "-"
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
    // An empty box gets the empty message; an equation still held from before 重置 would show up as
    // its answer here.
    SendMessageW(main.balance, BM_CLICK, 0, 0);
    CheckText(Text(main.result), cases::kEmptyMessage, "配平 after 重置");
}

// Waits until the dialog has handled what was posted to it so far: a
// message posted after it shows its effect once it is handled. Gives
// false when the dialog went away instead.
bool WaitForPosted(const MainDialog& main)
{
    // Static and counted up, so that a limit left by an earlier call cannot be taken for this one:
    // the first call uses 100001, the next 100002.
    static WPARAM marker = 100000;
    const WPARAM mine = ++marker;
    // The result box's text limit serves as the sign. The new limit is posted and so waits behind
    // earlier posted messages; the reading below is sent, gets ahead of the queue and gives the
    // old limit until the posted one has been handled.
    PostMessageW(main.result, EM_SETLIMITTEXT, mine, 0);
    WaitFor([&] {
        return !IsWindow(main.window) || static_cast<WPARAM>(SendMessageW(main.result, EM_GETLIMITTEXT, 0, 0)) == mine;
    });
    // False says just that the dialog is gone; if the patience ran out with the window still
    // there, this is true.
    return IsWindow(main.window) != FALSE;
}

// Moves the focus as the Tab key does, through the dialog manager.
void TabTo(const MainDialog& main, HWND control)
{
    // With TRUE the message takes a handle, and the dialog manager moves the default-button
    // outline along with the focus, which SetFocus would leave alone. CheckDefaultOutline depends
    // on that.
    SendMessageW(main.window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

// A mouse click into `control`, which takes the focus itself.
void ClickInto(HWND control)
{
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// Whether `button` shows the default-button outline, which Enter presses.
bool IsDefaultButton(HWND button) { return (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0; }

// Closes the dialog over the main dialog captioned `caption` with Esc once
// it shows; false when it does not show.
bool CloseDialogOver(const MainDialog& main, const char* caption)
{
    HWND dialog = WaitForDialog(main.process, caption, main.window);
    if (!dialog)
        return false;
    PressKey(FocusOf(dialog) ? FocusOf(dialog) : dialog, VK_ESCAPE);
    WaitUntilGone(dialog);
    // A modal dialog's owner is disabled while it is open. The next step acts on the main dialog
    // as a user would, so it has to be enabled again first.
    WaitFor([&] { return IsWindowEnabled(main.window) != FALSE; });
    return true;
}

bool CloseAdviceDialog(const MainDialog& main) { return CloseDialogOver(main, cases::kAdviceCaption); }

// Chooses line `line` of drop-down list `list` with the arrow keys, as a user does.
void ChooseLine(HWND dialog, HWND list, int line)
{
    // Arrow keys, not CB_SETCURSEL: that message moves the selection without telling the dialog,
    // while keys bring the CBN_SELCHANGE that a user's choice brings. The list needs the focus
    // first.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    const int now = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    // Counts from the line chosen now: from 0 to 2 two Down keys, from 3 to 1 two Up keys, and
    // none when it is already there. The lines in between are chosen in passing. `line` must be in
    // the list, or the wait below runs its full time.
    for (int i = now; i != line; i += line > now ? 1 : -1)
        PressKey(list, line > now ? VK_DOWN : VK_UP);
    WaitFor([&] { return static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0)) == line; });
}

// Splits at LF and drops a CR before it, so "a\r\nb" gives a and b. Because of the `<=`, an empty
// text gives one empty line, and a text that ends in a line break gives an empty last line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// The lines of a box of many lines, each ending in '\n'.
std::string ShownLines(HWND box)
{
    // Brings the box's CR LF to the bare LF the tables use, and closes the last line too: "a\r\nb"
    // becomes "a\nb\n", and an empty box gives "\n".
    std::string text;
    for (const std::string& line : Lines(Text(box)))
        text += line + '\n';
    return text;
}

// Line `line` of drop-down list `list`.
std::string ListLine(HWND list, int line)
{
    // Exactly as long as the line: the terminating zero that CB_GETLBTEXT adds lands on the one a
    // std::wstring keeps after its last character.
    std::wstring text(static_cast<size_t>(SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(line), 0)), L'\0');
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text.data()));
    return WideToUtf8(text);
}

void CheckMedium(const MainDialog& main)
{
    Check(SendMessageW(main.medium, CB_GETCOUNT, 0, 0) == 4, "the medium list has four lines");
    std::string lines;
    for (int i = 0; i < 4; ++i) {
        // Appended piece by piece: GCC 12's -Wrestrict misreads "..." + string at -O3.
        if (i > 0)
            lines += '\n';
        lines += ListLine(main.medium, i);
    }
    CheckText(lines, cases::kMediumLines, "the medium list's lines");
    for (const cases::MediumCase& row : cases::kMediumCases) {
        ChooseLine(main.window, main.medium, row.medium);
        Balance(main, row.input);
        CheckText(Text(main.result), row.shown, std::string("配平 in a medium, ") + row.name);
    }
    // Back to the first line: later checks balance without choosing a medium and count on it.
    ChooseLine(main.window, main.medium, 0);
}

// 讲解 with `input` in medium `medium`; runs `step` on the 讲解 dialog and
// closes it with Esc. false when it did not open.
bool WithExplainDialog(const MainDialog& main, const std::string& input, int medium,
                       const std::function<void(const ExplainDialog&)>& step)
{
    ChooseLine(main.window, main.medium, medium);
    SetText(main.input, input);
    // Posted, because the handler runs the modal dialog's loop: a sent click would not return
    // until the dialog closed, and nobody would be left to close it.
    PostMessageW(main.explain, BM_CLICK, 0, 0);
    HWND window = WaitForDialog(main.process, cases::kExplainCaption, main.window);
    if (!window)
        return false;
    // Runs on the driver's thread while the dialog waits for input. The step may close the dialog
    // itself, as the 关闭 check in CheckExplain does; then no Esc is sent.
    step(ExplainDialogOf(window));
    // A key posted to a control just as the focus leaves it is lost: Esc is
    // pressed again, a few times, before the dialog is called stuck open
    // and closed another way, so that the next case does not open inside it.
    bool closed = !IsWindow(window);
    for (int attempt = 0; attempt < 5 && !closed; ++attempt) {
        PressKey(FocusOf(window) ? FocusOf(window) : window, VK_ESCAPE);
        // Two seconds for each of up to five keys, so a lost key costs little compared with the
        // full patience.
        closed = WaitFor([window] { return !IsWindow(window); }, std::chrono::seconds(2));
    }
    Check(closed, "Esc closes 讲解, " + input);
    if (!closed) {
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        WaitUntilGone(window);
    }
    WaitFor([&] { return IsWindowEnabled(main.window) != FALSE; });
    Check(WaitFor([&] { return FocusOf(main.window) == main.input; }), "the focus back in the input box after 讲解");
    ChooseLine(main.window, main.medium, 0);
    return true;
}

std::string ClipboardData(UINT format);

// 讲解: the equation, the explanation, the picture or the reason there is
// none, the switch to 单线桥, copy, the keyboard; a refusal opens nothing.
void CheckExplain(const MainDialog& main, const std::string& shotsFolder)
{
    // The colours come from the drawing code itself, so a changed palette does not break the pixel
    // counts.
    const std::uint32_t loss = korvel::InkColour(korvel::Ink::Loss);
    const std::uint32_t gain = korvel::InkColour(korvel::Ink::Gain);
    const std::uint32_t transfer = korvel::InkColour(korvel::Ink::Transfer);
    for (const cases::ExplainCase& row : cases::kExplainCases) {
        const std::string name = row.name;
        const bool opened = WithExplainDialog(main, row.input, row.medium, [&](const ExplainDialog& explain) {
            CheckText(Text(explain.equation), row.equation, "讲解, equation, " + name);
            const std::vector<std::string> shown = Lines(Text(explain.explanation));
            for (const char* line : row.lines)
                Check(Contains(shown, line), "讲解 explains \"" + std::string(line) + "\", " + name);
            // A row without a note is one with a picture; this one flag then decides what both
            // controls and both pixel counts must be.
            const bool drawn = row.note == nullptr;
            Check((IsWindowEnabled(explain.save) != FALSE) == drawn, "保存图片 enabled only for a picture, " + name);
            Check((IsWindowEnabled(explain.kind) != FALSE) == drawn, "the bridge list enabled only for a picture, " + name);
            const int lossPixels = PixelsOf(explain.picture, loss);
            const int gainPixels = PixelsOf(explain.picture, gain);
            Check(drawn ? lossPixels > 20 && gainPixels > 20 : lossPixels == 0 && gainPixels == 0,
                  "the 双线桥 drawn in its colours, or none, " + name + ": " + std::to_string(lossPixels) + " and "
                      + std::to_string(gainPixels) + " pixels");
            Check(FocusOf(explain.window) == explain.equation, "the focus first in the equation box, " + name);
        });
        Check(opened, "讲解 opens its dialog, " + name);
        CheckText(Text(main.result), row.result ? row.result : row.equation,
                  "讲解 shows the answer in the result box too, " + name);
    }

    // The ionic list: the ionic equation with its steps, or the 电离方程式, after any cell's lines.
    for (const cases::IonicCase& row : cases::kIonicCases) {
        const std::string name = row.name;
        WithExplainDialog(main, row.input, 0, [&](const ExplainDialog& explain) {
            HWND ionic = GetDlgItem(explain.window, res::kIonicKindList);
            Check(SendMessageW(ionic, CB_GETCOUNT, 0, 0) == 3, "the ionic list has three lines, " + name);
            const std::string rest = ShownLines(explain.explanation);
            ChooseLine(explain.window, ionic, row.ionic);
            // ChooseLine waits for the selection alone; the rewritten explanation can come a
            // moment later, hence a wait of its own.
            Check(WaitFor([&] { return ShownLines(explain.explanation) == row.opening + rest; }),
                  "讲解 opens with the ionic lines, " + name + ": " + ShownLines(explain.explanation));
            ChooseLine(explain.window, ionic, 0);
            Check(WaitFor([&] { return ShownLines(explain.explanation) == rest; }), "不写 takes them away, " + name);
        });
    }

    // 计算: the 已知 lists hold the terms; the steps or the refusal end the explanation.
    for (const cases::CalculationCase& row : cases::kCalculationCases) {
        const std::string name = row.name;
        WithExplainDialog(main, row.input, 0, [&](const ExplainDialog& explain) {
            HWND term = GetDlgItem(explain.window, res::kGivenTermList);
            HWND quantity = GetDlgItem(explain.window, res::kGivenQuantityBox);
            HWND second = GetDlgItem(explain.window, res::kSecondTermList);
            if (std::string_view(row.input) == cases::kCalculationInput) {
                std::string lines;
                for (int i = 0; i < static_cast<int>(SendMessageW(term, CB_GETCOUNT, 0, 0)); ++i) {
                    if (i > 0)
                        lines += '\n';
                    lines += ListLine(term, i);
                }
                CheckText(lines, cases::kCalculationTerms, "the 已知 list's lines");
                Check(ListLine(second, 0) == "无" && ListLine(second, 1) == ListLine(term, 0),
                      "the second 已知 list: 无, then the terms");
            }
            const std::string rest = ShownLines(explain.explanation);
            ChooseLine(explain.window, term, row.term);
            ChooseLine(explain.window, second, row.second);
            SetText(GetDlgItem(explain.window, res::kSecondQuantityBox), row.secondQuantity);
            SetText(quantity, row.quantity);
            // The row says how the calculation starts: Enter in the quantity box, which needs the
            // focus there first, or a click on the button. Both are posted, so the answer is
            // waited for.
            if (row.byEnter) {
                SendMessageW(explain.window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(quantity), TRUE);
                PressKey(quantity, VK_RETURN);
            } else {
                PostMessageW(GetDlgItem(explain.window, res::kCalculateButton), BM_CLICK, 0, 0);
            }
            const std::string last = std::string(row.last) + '\n';
            Check(WaitFor([&] {
                      const std::string shown = ShownLines(explain.explanation);
                      // The length comes first so that start and end cannot share characters: if
                      // the old text and the last line were both "a\n", an unchanged box would
                      // pass both other tests, but 2 is less than 2 + 2.
                      return shown.size() >= rest.size() + last.size() && shown.starts_with(rest) && shown.ends_with(last);
                  }),
                  "计算 ends the explanation with its answer, " + name + ": " + ShownLines(explain.explanation));
            Check(IsWindow(explain.window) != FALSE, "Enter in the quantity box leaves the 讲解 dialog open, " + name);
        });
    }

    // 比例: enabled for several balances only; a ratio rebalances, a refusal says why.
    WithExplainDialog(main, cases::kRedox, 0, [&](const ExplainDialog& explain) {
        Check(IsWindowEnabled(GetDlgItem(explain.window, res::kRatioBox)) == FALSE
                  && IsWindowEnabled(GetDlgItem(explain.window, res::kRatioButton)) == FALSE,
              "the 比例 row is disabled for one balance");
    });
    for (const cases::RatioCase& row : cases::kRatioCases) {
        const std::string name = row.name;
        WithExplainDialog(main, cases::kSeveralBalances, 0, [&](const ExplainDialog& explain) {
            HWND ratio = GetDlgItem(explain.window, res::kRatioBox);
            HWND rebalance = GetDlgItem(explain.window, res::kRatioButton);
            CheckText(Text(explain.equation), cases::kFirstBalance, "several balances: the first, " + name);
            // Kept to compare with twice: a refusal must stand in front of it, and a blank ratio
            // must bring it back.
            const std::string first = ShownLines(explain.explanation);
            SetText(ratio, row.ratio);
            if (row.byEnter) {
                SendMessageW(explain.window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ratio), TRUE);
                PressKey(ratio, VK_RETURN);
            } else {
                PostMessageW(rebalance, BM_CLICK, 0, 0);
            }
            if (row.refusal) {
                Check(WaitFor([&] { return ShownLines(explain.explanation) == std::string(row.refusal) + '\n' + first; }),
                      "a ratio refused says why, " + name);
            } else {
                Check(WaitFor([&] { return Text(explain.equation) == row.equation; }), "the ratio rebalances, " + name);
                Check(Contains(Lines(Text(explain.explanation)), "   转移电子数：16"), "the new answer explained, " + name);
            }
            CheckText(Text(explain.equation), row.equation, "the equation box after the ratio, " + name);
            Check(IsWindow(explain.window) != FALSE, "the ratio leaves the 讲解 dialog open, " + name);
            SetText(ratio, "");
            PostMessageW(rebalance, BM_CLICK, 0, 0);
            Check(WaitFor([&] { return ShownLines(explain.explanation) == first; }), "a blank ratio goes back, " + name);
            CheckText(Text(explain.equation), cases::kFirstBalance, "back to the first balance, " + name);
        });
    }

    WithExplainDialog(main, cases::kRedox, 0, [&](const ExplainDialog& explain) {
        ChooseLine(explain.window, explain.kind, 1);
        const int transferPixels = PixelsOf(explain.picture, transfer);
        // The picture is replaced, not added to: the single bridge has its own colour, and the
        // loss colour of the double one must be gone altogether.
        Check(transferPixels > 20 && PixelsOf(explain.picture, loss) == 0,
              "单线桥 replaces the 双线桥: " + std::to_string(transferPixels) + " pixels");
        ChooseLine(explain.window, explain.kind, 0);
        Check(PixelsOf(explain.picture, loss) > 20, "back to the 双线桥");
        if (!shotsFolder.empty())
            Check(SaveWindowBitmap(explain.window, shotsFolder + "/windows-explain-dialog.bmp"),
                  "screenshot of the 讲解 dialog");

        // 复制文字 from the keyboard: the equation first, then the explanation.
        const DWORD before = GetClipboardSequenceNumber();
        SendMessageW(explain.window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(explain.copy), TRUE);
        PressKey(explain.copy, VK_RETURN);
        // The number was read before the key, so a copy made at once is not missed. Another
        // program's copying would end the wait too; the text compared below decides.
        WaitFor([before] { return GetClipboardSequenceNumber() != before; });
        CheckText(ClipboardData(CF_UNICODETEXT), Text(explain.equation) + "\r\n" + Text(explain.explanation) + "\r\n",
                  "复制文字 copies the equation and the explanation");
        Check(IsWindow(explain.window) != FALSE, "Enter on 复制文字 leaves the 讲解 dialog open");
        Check(WaitFor([&] { return Text(explain.note) == cases::kCopiedNote; }), "复制文字 says 已复制");
        Check(WaitFor([&] { return Text(explain.note).empty(); }), "已复制 goes after a moment");

        // Enter in the explanation presses 关闭.
        SendMessageW(explain.window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(explain.explanation), TRUE);
        PressKey(explain.explanation, VK_RETURN);
        Check(WaitUntilGone(explain.window), "Enter in the explanation closes the 讲解 dialog");
    });
    Check(IsWindow(main.window) != FALSE, "the main dialog stays after the 讲解 dialog");
    CheckText(Text(main.input), cases::kRedox, "the equation kept after the 讲解 dialog");

    // The save dialog itself: choosing SVG makes the suggested "双线桥.png" "双线桥.svg".
    WithExplainDialog(main, cases::kRedox, 0, [&](const ExplainDialog& explain) {
        PostMessageW(explain.save, BM_CLICK, 0, 0);
        HWND save = WaitForDialog(main.process, "保存线桥图");
        Check(save != nullptr, "保存图片 opens the save dialog");
        if (!save)
            return;
        std::vector<HWND> combos;
        std::vector<HWND> edits;
        // The callback is a plain function without captures, so both lists travel through the one
        // LPARAM as a pair of pointers.
        std::pair<std::vector<HWND>*, std::vector<HWND>*> found(&combos, &edits);
        EnumChildWindows(
            save,
            [](HWND child, LPARAM found) {
                wchar_t kind[32] = {};
                GetClassNameW(child, kind, 32);
                auto& [combos, edits] = *reinterpret_cast<std::pair<std::vector<HWND>*, std::vector<HWND>*>*>(found);
                // The file-type list is told from the save dialog's other combo boxes by its two
                // lines, PNG and SVG; the check below wants exactly one such list.
                if (lstrcmpiW(kind, L"ComboBox") == 0 && SendMessageW(child, CB_GETCOUNT, 0, 0) == 2)
                    combos->push_back(child);
                if (lstrcmpiW(kind, L"Edit") == 0)
                    edits->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        const auto named = [&](const std::string& name) {
            return std::any_of(edits.begin(), edits.end(), [&](HWND edit) { return Text(edit) == name; });
        };
        Check(combos.size() == 1 && named("双线桥.png"), "the save dialog suggests 双线桥.png, PNG first");
        if (combos.size() == 1) {
            SendMessageW(combos[0], CB_SETCURSEL, 1, 0);
            // CB_SETCURSEL tells the parent nothing, so the notification that a user's choice
            // would bring is sent by hand; the change of the file name's ending hangs on it.
            SendMessageW(GetParent(combos[0]), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combos[0]), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combos[0]));
            Check(WaitFor([&] { return named("双线桥.svg"); }), "choosing SVG makes the name 双线桥.svg");
        }
        PostMessageW(save, WM_COMMAND, IDCANCEL, 0);
        Check(WaitUntilGone(save), "the save dialog cancels");
    });

    // A long equation: the dialog can be made larger and maximised, the picture growing with it.
    const char* longEquation = "K4Fe(CN)6+KMnO4+H2SO4=K2SO4+MnSO4+Fe2(SO4)3+HNO3+CO2+H2O";
    WithExplainDialog(main, longEquation, 0, [&](const ExplainDialog& explain) {
        const LONG frame = GetWindowLongW(explain.window, GWL_STYLE);
        Check((frame & WS_THICKFRAME) && (frame & WS_MAXIMIZEBOX), "the 讲解 dialog has a sizing frame and a maximise box");
        // Places in the dialog's client area, so that they can be compared whatever the dialog's
        // position on the screen.
        const auto rectOf = [&](HWND control) {
            RECT place{};
            GetWindowRect(control, &place);
            MapWindowPoints(nullptr, explain.window, reinterpret_cast<POINT*>(&place), 2);
            return place;
        };
        const RECT picture = rectOf(explain.picture);
        const RECT close = rectOf(explain.close);
        RECT window{};
        GetWindowRect(explain.window, &window);
        // SetWindowPos returns after the dialog has been resized, so the controls' new places can
        // be read at once.
        SetWindowPos(explain.window, nullptr, 0, 0, window.right - window.left + 400, window.bottom - window.top + 200,
                     SWP_NOMOVE | SWP_NOZORDER);
        const RECT grown = rectOf(explain.picture);
        const RECT moved = rectOf(explain.close);
        // All 400 pixels of added width go to the picture, but 120 of the 200 added height; a
        // change of the layout's shares has to be made here too.
        Check(grown.right - grown.left == picture.right - picture.left + 400
                  && grown.bottom - grown.top == picture.bottom - picture.top + 120,
              "the picture grows with the dialog: " + std::to_string(grown.right - grown.left) + " x "
                  + std::to_string(grown.bottom - grown.top));
        Check(moved.left == close.left + 400 && moved.top == close.top + 200, "关闭 keeps to the corner");
        if (!shotsFolder.empty())
            Check(SaveWindowBitmap(explain.window, shotsFolder + "/windows-explain-larger.bmp"),
                  "screenshot of the larger 讲解 dialog");
        // Far below the smallest size allowed: the dialog must stop at its template size, where
        // the picture has its first width again.
        SetWindowPos(explain.window, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
        GetWindowRect(explain.window, &window);
        Check(rectOf(explain.picture).right - rectOf(explain.picture).left == picture.right - picture.left,
              "no smaller than the template");
        ShowWindow(explain.window, SW_MAXIMIZE);
        Check(WaitFor([&] { return IsZoomed(explain.window) != FALSE; }), "the 讲解 dialog maximises");
        const RECT maximised = rectOf(explain.picture);
        // The screen's size is not known here, so the test is modest: the grown width less 400 is
        // the first width, and the maximised picture has to be wider than that.
        Check(maximised.right - maximised.left > grown.right - grown.left - 400, "the picture fills the maximised dialog");
    });

    WithExplainDialog(main, cases::kHalfReaction, cases::kHalfReactionMedium, [&](const ExplainDialog& explain) {
        Check(IsWindowEnabled(explain.save) != FALSE, "a half-reaction's 双线桥 can be saved");
        // The first line gives a picture, the second none, so saving is switched off while the
        // list is not, unlike an answer without a picture of either kind, where both are off.
        ChooseLine(explain.window, explain.kind, 1);
        Check(IsWindowEnabled(explain.save) == FALSE, "a half-reaction has no 单线桥 to save");
        Check(IsWindowEnabled(explain.kind) != FALSE, "the way back to the 双线桥 stays open");
        Check(PixelsOf(explain.picture, gain) == 0, "no arrows where no 单线桥 can be drawn");
    });

    // A cell chosen: its electrode equations, or its refusal, before the explanation; 不是电池 takes them away.
    for (const cases::CellCase& row : cases::kCellCases) {
        const std::string name = row.name;
        WithExplainDialog(main, row.input, row.medium, [&](const ExplainDialog& explain) {
            HWND cells = GetDlgItem(explain.window, res::kCellKindList);
            Check(SendMessageW(cells, CB_GETCOUNT, 0, 0) == 3, "the cell list has three lines, " + name);
            const auto shown = [&] { return ShownLines(explain.explanation); };
            const std::string rest = shown();
            ChooseLine(explain.window, cells, row.cell);
            Check(WaitFor([&] { return shown() == row.opening + rest; }), "讲解 opens with the cell's lines, " + name);
            ChooseLine(explain.window, cells, 0);
            Check(WaitFor([&] { return shown() == rest; }), "不是电池 leaves the explanation alone, " + name);
        });
    }

    const cases::RefusalCase& refusal = cases::kRefusalCases[0];
    SetText(main.input, refusal.input);
    // Sent: a refusal runs no dialog, so the click returns once handled, and a dialog missing
    // right afterwards was really not opened.
    SendMessageW(main.explain, BM_CLICK, 0, 0);
    Check(FindDialog(main.process, cases::kExplainCaption, main.window) == nullptr, "讲解 on a refusal opens no dialog");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(main.input, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // strlen counts bytes: this row's text has to be ASCII, where bytes and UTF-16 units are equal
    // in number.
    Check(start == static_cast<DWORD>(refusal.start) && end == start + std::strlen(refusal.selected),
          "讲解 on a refusal selects the place");
    Check(FocusOf(main.window) == main.input, "讲解 on a refusal puts the focus in the input box");
}

// 检查: the result's two lines, and the first wrong element selected.
void CheckCheck(const MainDialog& main, const std::string& shotsFolder)
{
    for (const cases::CheckCase& row : cases::kCheckCases) {
        const std::string name = row.name;
        SetText(main.input, row.input);
        SendMessageW(main.check, BM_CLICK, 0, 0);
        CheckText(Text(main.result), row.first, "检查, first line, " + name);
        CheckText(Text(main.rightAnswer), row.second, "检查, second line, " + name);
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(main.input, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // A negative start marks a row without a stated selection; the focus is checked all the
        // same.
        if (row.start >= 0)
            Check(start == static_cast<DWORD>(row.start) && end == start + Utf8ToWide(row.selected).size(),
                  "检查 selects the first wrong place, " + name);
        Check(FocusOf(main.window) == main.input, "检查 puts the focus in the input box, " + name);
    }
    if (!shotsFolder.empty()) {
        // The loop has left its last row on the screen; row 1 is checked again for the picture.
        SetText(main.input, cases::kCheckCases[1].input);
        SendMessageW(main.check, BM_CLICK, 0, 0);
        Check(SaveWindowBitmap(main.window, shotsFolder + "/windows-check.bmp"), "screenshot of 检查");
    }
    Balance(main, kExample);
    CheckText(Text(main.rightAnswer), "", "配平 empties the second line");
    // An answer that is one of several balances says so there.
    Balance(main, "Cl2+NaOH=NaCl+NaClO+NaClO3+H2O");
    CheckText(Text(main.result), "4Cl2+8NaOH=6NaCl+NaClO+NaClO3+4H2O", "配平 of several balances, first line");
    CheckText(Text(main.rightAnswer), "有多组配平，见讲解", "配平 of several balances, second line");
    Balance(main, kExample);
    CheckText(Text(main.rightAnswer), "", "one balance empties the second line");
}

// Enter anywhere: never the end of the program.
void CheckEnter(const MainDialog& main)
{
    for (const cases::EnterCase& row : cases::kEnterCases) {
        const std::string name = std::string("Enter ") + row.name;
        // 重置 first, so that the result box is empty and an answer in it afterwards can come from
        // this Enter alone.
        SendMessageW(main.reset, BM_CLICK, 0, 0);
        SetText(main.input, kExample);
        HWND focus = GetDlgItem(main.window, row.focus);
        TabTo(main, focus);
        PressKey(focus, VK_RETURN);
        // Here and in the next case a modal dialog opens and disables the main one; it has to be
        // closed before the main dialog's boxes are looked at.
        if (row.does == cases::EnterDoes::OpenAdvice)
            Check(CloseAdviceDialog(main), name + " opens the advice dialog");
        if (row.does == cases::EnterDoes::Explain)
            Check(CloseDialogOver(main, cases::kExplainCaption), name + " opens the 讲解 dialog");
        Check(WaitForPosted(main), name + " leaves the dialog open");
        if (!IsWindow(main.window))
            return;
        CheckText(Text(main.input), row.does == cases::EnterDoes::Reset ? "" : kExample, name + ", input box");
        // 讲解 balances on its way, so the answer stands in the result box after it too.
        const bool balances = row.does == cases::EnterDoes::Balance || row.does == cases::EnterDoes::Explain;
        CheckText(Text(main.result), balances ? kExampleBalanced : "", name + ", result box");
    }
}

// When the advice dialog closes, the focus goes back to its button, which
// the dialog manager does not outline: Enter there presses it all the same.
void CheckEnterAfterAdvice(const MainDialog& main)
{
    SendMessageW(main.reset, BM_CLICK, 0, 0);
    SetText(main.input, kExample);
    PostMessageW(main.advice, BM_CLICK, 0, 0);
    Check(CloseAdviceDialog(main), "问题&建议 opens the advice dialog");
    Check(FocusOf(main.window) == main.advice, "the focus back on 问题&建议");
    // Straight to the button: TabTo would outline it and so hide the case under test.
    PressKey(main.advice, VK_RETURN);
    Check(CloseAdviceDialog(main), "Enter on 问题&建议 after the advice dialog closed opens it again");
    Check(WaitForPosted(main), "Enter after the advice dialog closed leaves the dialog open");
    CheckText(Text(main.input), kExample, "the equation kept after the advice dialog");
}

// The default-button outline follows the focus: on 重置 while it has the
// focus, on no button once 重置 has sent the focus back to the input box.
// Enter presses an outlined button from anywhere.
void CheckDefaultOutline(const MainDialog& main)
{
    SetText(main.input, kExample);
    TabTo(main, main.reset);
    Check(IsDefaultButton(main.reset), "重置 outlined while it has the focus");
    PressKey(main.reset, VK_RETURN);
    Check(WaitForPosted(main), "Enter on 重置 leaves the dialog open");
    CheckText(Text(main.input), "", "Enter on 重置 resets");
    Check(FocusOf(main.window) == main.input, "the focus back in the input box after Enter on 重置");
    // An outline left on 重置 would make the next Enter in a box empty the dialog; the click and the
    // Enter below try just that.
    for (HWND button : {main.balance, main.reset, main.advice})
        Check(!IsDefaultButton(button), Text(button) + " not outlined once the focus is in the input box");

    SetText(main.input, kExample);
    // A click, not TabTo, so that the dialog manager has no part in the move.
    ClickInto(main.result);
    Check(WaitFor([&] { return FocusOf(main.window) == main.result; }), "a click puts the focus in the result box");
    PressKey(main.result, VK_RETURN);
    Check(WaitForPosted(main), "Enter in the result box after 重置 leaves the dialog open");
    CheckText(Text(main.input), kExample, "Enter in the result box after 重置 presses nothing");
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
        // With "H2+O2" in the box and no selection asked for, both ends are 5, the end of the
        // text; with one, the second is the first plus the length, in UTF-16 units.
        SendMessageW(main.input, EM_SETSEL, static_cast<WPARAM>(from), from + (row.selectFrom >= 0 ? row.selectLength : 0));
        Check(PutOnClipboard(nullptr, row.pasted, {}), "text on the clipboard, " + name);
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

// The thread's whole life: InitInstance runs the main dialog and returns when it closes, and the
// platform object on this stack outlives the dialogs it shows. CheckInProcess waits for the thread
// to end.
DWORD WINAPI RunProgram(void*)
{
    Win32DialogPlatform platform;
    SetDialogPlatform(&platform);
    theApp.InitInstance();
    return 0;
}

void CheckSystemMenuAndIcons(HWND window)
{
    Check(SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0, "big window icon");
    Check(SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0, "small window icon");
    HMENU menu = GetSystemMenu(window, FALSE);
    const int count = menu ? GetMenuItemCount(menu) : -1;
    Check(count >= 2, "system menu has items (" + std::to_string(count) + ")");
    if (count >= 2) {
        // Counted from the end, because the items before these two are Windows's own and their
        // number may differ: the about item last, its separator just before.
        const UINT last = static_cast<UINT>(count - 1);
        CheckText(MenuText(menu, last), cases::kAboutMenuItem, "last system menu item");
        Check(GetMenuItemID(menu, static_cast<int>(last)) == res::kAboutCommand, "about item's command is 16");
        Check(IsSeparator(menu, last - 1), "a separator before the about item");
    }
}

// The result box's context menu, open; closed again when this goes.
class OpenResultMenu {
public:
    // Posted at the middle of the box, in screen coordinates: showing a menu runs a loop of its
    // own, so a sent message would come back after the menu had closed. The constructor waits
    // until the menu's window is visible.
    explicit OpenResultMenu(const MainDialog& main)
    {
        RECT box;
        GetWindowRect(main.result, &box);
        PostMessageW(main.result, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(main.result),
                     MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        WaitFor([this] {
            // "#32768" is the class of menu windows. The first one on the desktop is taken,
            // whosever it is, so no other menu may be open meanwhile.
            m_popup = FindWindowExW(nullptr, nullptr, L"#32768", nullptr);
            return m_popup && IsWindowVisible(m_popup);
        });
        // The handle this message gives is good in the process that owns the menu, which is why
        // these checks use the dialog run by the driver itself.
        m_menu = m_popup ? reinterpret_cast<HMENU>(SendMessageW(m_popup, MN_GETHMENU, 0, 0)) : nullptr;
    }
    // Has nothing to do once Choose has seen the menu close; otherwise Esc closes it, and the wait
    // keeps the next menu from being opened while this one is up.
    ~OpenResultMenu()
    {
        if (m_popup && IsWindow(m_popup)) {
            PressKey(m_popup, VK_ESCAPE);
            WaitUntilGone(m_popup);
        }
    }
    OpenResultMenu(const OpenResultMenu&) = delete;
    OpenResultMenu& operator=(const OpenResultMenu&) = delete;

    HMENU Menu() const { return m_menu; }
    // Chooses the item `fromEnd` places from the last (1: the last) with the
    // arrow keys, as a user does, and Enter; waits until the clipboard changes.
    void Choose(int fromEnd)
    {
        // Read before the keys, so the copy cannot slip past. In a freshly opened menu nothing is
        // chosen, so the first Up lands on the last item: 1 takes the last, 2 the one before it.
        const DWORD before = GetClipboardSequenceNumber();
        for (int i = 0; i < fromEnd; ++i)
            PressKey(m_popup, VK_UP);
        PressKey(m_popup, VK_RETURN);
        WaitUntilGone(m_popup);
        WaitFor([before] { return GetClipboardSequenceNumber() != before; });
    }

private:
    HWND m_popup = nullptr;
    HMENU m_menu = nullptr;
};

// The clipboard's data in `format`, up to its first zero byte or character.
std::string ClipboardData(UINT format)
{
    std::string bytes;
    // One program at a time can hold the clipboard, and the one just checked may still be writing
    // to it, so a refused opening is tried again.
    if (!WaitFor([] { return OpenClipboard(nullptr) != FALSE; }))
        return bytes;
    if (HANDLE data = GetClipboardData(format)) {
        if (const void* locked = GlobalLock(data)) {
            // Copied out before the lock and the clipboard are given up, since the memory belongs
            // to the clipboard. Text ends at its zero; other data is cut at the block's size too,
            // as a block can be larger than what was put in and need not end in a zero.
            if (format == CF_UNICODETEXT)
                bytes = WideToUtf8(static_cast<const wchar_t*>(locked));
            else
                bytes.assign(static_cast<const char*>(locked), strnlen(static_cast<const char*>(locked), GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return bytes;
}

// The fragment of "HTML Format" data, found through the byte offsets of its
// header as Word finds it; a description of the fault when they are wrong.
std::string HtmlFragment(const std::string& data)
{
    const auto offset = [&data](const char* key) -> std::size_t {
        // The line break before the key makes sure that a header line starts with it. The digits
        // begin after two line-break bytes, the key and the colon, hence + 3: for "EndHTML" ten
        // bytes on. At most ten characters are read as the number.
        const std::size_t at = data.find(std::string("\r\n") + key + ":");
        return at == std::string::npos ? std::string::npos : std::stoul(data.substr(at + std::strlen(key) + 3, 10));
    };
    // A fault found from here on comes back as a text in parentheses with the data behind it, so
    // that CheckText fails and prints the reason.
    const std::size_t startHtml = offset("StartHTML");
    const std::size_t endHtml = offset("EndHTML");
    const std::size_t startFragment = offset("StartFragment");
    const std::size_t endFragment = offset("EndFragment");
    // EndHTML or StartFragment missing is caught by the next test, where npos cannot be in order
    // or equal to the size.
    if (data.rfind("Version:", 0) != 0 || startHtml == std::string::npos || endFragment == std::string::npos)
        return "(no header) " + data;
    // EndHTML must be the size of the data, which can hold because ClipboardData cuts off the zero
    // and whatever follows it.
    if (!(startHtml < startFragment && startFragment <= endFragment && endFragment <= endHtml && endHtml == data.size()))
        return "(offsets out of order) " + data;
    if (data.compare(startHtml, 6, "<html>") != 0 || data.compare(endHtml - 7, 7, "</html>") != 0)
        return "(StartHTML or EndHTML misplaced) " + data;
    const std::string marker = "<!--StartFragment-->";
    // The fragment must lie directly between the two comments: the 20 bytes before it are the
    // first, the 18 after it the second.
    if (data.compare(startFragment - marker.size(), marker.size(), marker) != 0
        || data.compare(endFragment, 18, "<!--EndFragment-->") != 0)
        return "(the fragment's offsets miss its comments) " + data;
    return data.substr(startFragment, endFragment - startFragment);
}

// The result box's context menu: the box's own items, a separator and the
// two copy items, enabled only for a balanced equation; choosing one puts
// the answer on the clipboard, whatever was typed since.
void CheckResultMenu(const MainDialog& main)
{
    {
        // In a block of its own, so that the menu closes before 重置 is pressed for the first row.
        OpenResultMenu open(main);
        HMENU menu = open.Menu();
        const int count = menu ? GetMenuItemCount(menu) : -1;
        Check(count >= 5, "the result box's menu has items (" + std::to_string(count) + ")");
        if (count >= 5) {
            // Positions from the end: with 10 items, the LaTeX copy is at 9, the formatted copy at
            // 8 and the separator at 7.
            const auto last = static_cast<UINT>(count - 1);
            Check(GetMenuItemID(menu, 0) == WM_UNDO && MenuText(menu, 0) == "撤消(&U)", "the box's own items first");
            Check(IsSeparator(menu, last - 2), "a separator before the copy items");
            CheckText(MenuText(menu, last - 1), cases::kCopyFormattedItem, "the result box's menu");
            CheckText(MenuText(menu, last), cases::kCopyLatexItem, "the result box's menu");
        }
    }

    for (const cases::CopyStateCase& row : cases::kCopyStateCases) {
        SendMessageW(main.reset, BM_CLICK, 0, 0);
        for (const char* input : {row.first, row.second}) {
            if (input)
                Balance(main, input);
        }
        if (row.reset)
            SendMessageW(main.reset, BM_CLICK, 0, 0);
        OpenResultMenu open(main);
        HMENU menu = open.Menu();
        const int count = menu ? GetMenuItemCount(menu) : 0;
        for (int fromEnd : {1, 2}) {
            // 0xFFFFFFFF is GetMenuState's own answer for an item that is not there, used here for
            // a missing menu too; without the test for it, its set bits would read as greyed and
            // satisfy a row that expects disabled items.
            const UINT state = count >= 2 ? GetMenuState(menu, static_cast<UINT>(count - fromEnd), MF_BYPOSITION)
                                          : 0xFFFFFFFF;
            Check(state != 0xFFFFFFFF && ((state & MF_GRAYED) == 0) == row.enabled,
                  std::string("copy item ") + (row.enabled ? "enabled" : "disabled") + ", " + row.name);
        }
    }

    for (const cases::CopyCase& row : cases::kCopyCases) {
        Balance(main, row.input);
        // The box now differs from what was balanced, so a copy made from the input box instead of
        // the answer would be caught.
        SetText(main.input, std::string(row.input) + cases::kTypedAfterBalancing);
        OpenResultMenu(main).Choose(2);
        CheckText(ClipboardData(CF_UNICODETEXT), row.unicode, std::string("复制为上下标格式, text, ") + row.name);
        CheckText(HtmlFragment(ClipboardData(RegisterClipboardFormatW(L"HTML Format"))), row.html,
                  std::string("复制为上下标格式, HTML, ") + row.name);
        // The order matters: the formatted copy has just put HTML there, and the LaTeX copy must
        // take it away.
        OpenResultMenu(main).Choose(1);
        CheckText(ClipboardData(CF_UNICODETEXT), row.latex, std::string("复制为 LaTeX, ") + row.name);
        Check(!IsClipboardFormatAvailable(RegisterClipboardFormatW(L"HTML Format")),
              std::string("复制为 LaTeX leaves no HTML, ") + row.name);
    }
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Every push button, one-line static text and drop-down line of `dialog`
// fits its control in the control's own font, at whatever DPI wine runs.
void CheckTextsFit(HWND dialog, const std::string& name)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring kind = ClassOf(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // The type bits up to BS_DEFPUSHBUTTON are the two push buttons; check boxes, group boxes
        // and the like have higher values and are left out. SS_LEFT leaves out icons and centred
        // texts.
        const bool button = lstrcmpiW(kind.c_str(), L"Button") == 0 && (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
        const bool label = lstrcmpiW(kind.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) == SS_LEFT;
        const bool list = lstrcmpiW(kind.c_str(), L"ComboBox") == 0;
        if (!button && !label && !list)
            continue;
        std::vector<std::wstring> texts;
        if (list) {
            const auto count = static_cast<int>(SendMessageW(child, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                std::wstring line(static_cast<size_t>(SendMessageW(child, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)),
                                  L'\0');
                SendMessageW(child, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data()));
                texts.push_back(line);
            }
        } else {
            std::wstring text = Utf8ToWide(Text(child));
            if (text.find(L'\n') != std::wstring::npos)
                continue;
            // "&&" shows one "&"; a lone "&" marks a mnemonic and takes no room.
            std::wstring shown;
            for (std::size_t i = 0; i < text.size(); ++i) {
                // The `++i` here steps over the marker: "问题&&建议" shows as "问题&建议" and "确定(&O)" as
                // "确定(O)". A "&" at the very end has nothing after it and ends the loop.
                if (text[i] == L'&' && !(style & SS_NOPREFIX) && ++i == text.size())
                    break;
                shown += text[i];
            }
            texts.push_back(shown);
        }
        RECT client;
        GetClientRect(child, &client);
        // What is left for the text: a button loses an edge on both sides, a list its edges and
        // the arrow button, which is as wide as a vertical scroll bar.
        int room = client.right - client.left;
        if (button)
            room -= 2 * GetSystemMetrics(SM_CXEDGE);
        if (list)
            room -= GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE);
        HDC dc = GetDC(child);
        // Measured in the control's own font; a fresh device context has the system font, whose
        // widths would say nothing here. The old font goes back before the context is released.
        HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
        for (const std::wstring& text : texts) {
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            Check(extent.cx <= room && (list || extent.cy <= client.bottom - client.top),
                  name + ": \"" + WideToUtf8(text) + "\" fits its control (" + std::to_string(extent.cx) + " x "
                      + std::to_string(extent.cy) + " in " + std::to_string(room) + " x "
                      + std::to_string(client.bottom - client.top) + ")");
        }
        SelectObject(dc, before);
        ReleaseDC(child, dc);
    }
}

std::string FileBytes(const std::wstring& path)
{
    std::string bytes;
    // A file that cannot be opened gives an empty string, which fails the checks on its content.
    if (FILE* in = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            bytes.append(buffer, got);
        std::fclose(in);
    }
    return bytes;
}

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // Most significant byte first: 00 00 01 2C gives 300. The cast keeps bytes above 7F from
    // turning negative, and the bound on `bytes` lets a file cut short give a wrong number instead
    // of a read past its end.
    for (std::size_t i = at; i < at + 4 && i < bytes.size(); ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// 保存图片, its file name given by a hook in place of the save dialog: a PNG
// at twice the picture's size, or the SVG.
void CheckSavePicture(const MainDialog& main)
{
    wchar_t here[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, here);
    // ASCII names: wine without a Chinese C library locale cannot name a
    // file in Chinese on the Linux side.
    const std::wstring folder = std::wstring(here) + L"\\korvel-saved";
    const bool made = CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
    Check(made, "a folder to save into");
    // The same equation is balanced and laid out here, to know the size the saved picture should
    // have. The order is fixed: set, balance, lay out.
    CChemEquation redox;
    redox.SetEquation(cases::kRedox);
    redox.Balance();
    const korvel::DrawList picture = korvel::LayoutBridge(redox, korvel::BridgeKind::Double).drawing;
    for (const int type : {0, 1}) {
        // Typed without an ending: the program has to add the one of the chosen type, and
        // `written` is where the file is then expected.
        const std::wstring typed = folder + L"\\bridge";
        const std::wstring written = typed + (type == 0 ? L".png" : L".svg");
        // A file left from before could pass for the one saved now.
        DeleteFileW(written.c_str());
        // The hook refers to locals of this turn, so it must not be called after the loop: the
        // next turn replaces it, and the null after the loop takes it away.
        CDialog::SetSaveFileNameHook([&](std::string& path, int& chosen) {
            path = WideToUtf8(typed);
            chosen = type;
            return true;
        });
        WithExplainDialog(main, cases::kRedox, 0, [&](const ExplainDialog& explain) {
            // Can be sent here: with the hook no save dialog opens, so the note and the file are
            // ready on return.
            SendMessageW(explain.save, BM_CLICK, 0, 0);
            CheckText(Text(explain.note), cases::kSavedNote + WideToUtf8(written), "保存图片 says where");
        });
        const std::string bytes = FileBytes(written);
        if (type == 0) {
            Check(bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0, "保存图片 writes a PNG");
            // In a PNG the width stands at byte 16 and the height at 20, after the 8-byte
            // signature and the length and name of the first chunk. Sizes round up: 100.3 wide
            // gives 200.6 and so 201.
            Check(BigEndianAt(bytes, 16) == static_cast<std::uint32_t>(std::ceil(picture.width * 2))
                      && BigEndianAt(bytes, 20) == static_cast<std::uint32_t>(std::ceil(picture.height * 2)),
                  "the PNG is twice the picture's size: " + std::to_string(BigEndianAt(bytes, 16)) + " x "
                      + std::to_string(BigEndianAt(bytes, 20)));
        } else {
            Check(bytes.find("<svg") != std::string::npos && bytes.find("</svg>") != std::string::npos
                      && bytes.find("失去") != std::string::npos,
                  "保存图片 writes the SVG");
        }
        DeleteFileW(written.c_str());
    }
    CDialog::SetSaveFileNameHook(nullptr);
    RemoveDirectoryW(folder.c_str());
}

// The saved pictures: paper to the last row and column however the size
// rounds, and compressed (a mostly white picture packs to a small part of
// its pixels).
void CheckPicturePixels()
{
    for (const char* equation : {cases::kRedox, "Cl2+NaOH=NaCl+NaClO3+H2O"}) {
        CChemEquation answer;
        answer.SetEquation(equation);
        answer.Balance();
        for (const auto kind : {korvel::BridgeKind::Double, korvel::BridgeKind::Single}) {
            const korvel::DrawList picture = korvel::LayoutBridge(answer, kind).drawing;
            int width = 0;
            int height = 0;
            const std::vector<std::uint8_t> rgb = DrawListPixels(picture, 2, width, height);
            const auto isPaper = [&](int x, int y) {
                // Rows run without padding, three bytes a pixel: in a picture 10 wide, the point
                // (3, 2) is pixel 23 and starts at byte 69.
                const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
                                        + static_cast<std::size_t>(x))
                                       * 3;
                return RGB(rgb[at], rgb[at + 1], rgb[at + 2]) == RGB(0xFF, 0xFF, 0xFF);
            };
            int dark = 0;
            // One coloured or half-blended pixel on the edge is enough to fail. The corner belongs
            // to both loops and may count twice.
            for (int x = 0; x < width; ++x)
                dark += isPaper(x, height - 1) ? 0 : 1;
            for (int y = 0; y < height; ++y)
                dark += isPaper(width - 1, y) ? 0 : 1;
            const std::string name = std::string(equation) + (kind == korvel::BridgeKind::Single ? " 单线桥" : " 双线桥");
            Check(!rgb.empty() && dark == 0,
                  name + ": the last row and column are paper (" + std::to_string(dark) + " not)");
            const std::size_t png = DrawListPng(picture, 2).size();
            // Under a tenth of the raw pixels: 300 x 100 is 90000 bytes, so the PNG must be below
            // 9000. A size of 0 would meet that, hence the first test.
            Check(png > 0 && png * 10 < rgb.size(), name + ": the PNG is compressed (" + std::to_string(png) + " bytes for "
                                                        + std::to_string(width) + " x " + std::to_string(height) + ")");
        }
    }
}

// The main dialog run by this process, on a thread of its own: what wine
// shows only to the process that made it.
// With `fitOnly`, only whether the texts fit (the run at another DPI).
void CheckInProcess(bool fitOnly)
{
    // The dialog gets a thread because it runs its own message loop; this one stays free to drive
    // it as it drives the started program.
    HANDLE thread = CreateThread(nullptr, 0, RunProgram, nullptr, 0, nullptr);
    HWND window = WaitForDialog(GetCurrentProcessId(), cases::kMainCaption);
    Check(window != nullptr, "the main dialog appears in this process");
    if (!window)
        return;
    const MainDialog main = MainDialogOf(GetCurrentProcessId(), window);
    HDC screen = GetDC(nullptr);
    const std::string dpi = " at " + std::to_string(GetDeviceCaps(screen, LOGPIXELSY)) + " DPI";
    ReleaseDC(nullptr, screen);
    CheckTextsFit(window, "main dialog" + dpi);
    WithExplainDialog(main, cases::kRedox, 0, [&](const ExplainDialog& explain) {
        CheckTextsFit(explain.window, "讲解 dialog" + dpi);
        const int loss = PixelsOf(explain.picture, korvel::InkColour(korvel::Ink::Loss));
        Check(loss > 20, "the 双线桥 drawn" + dpi + ": " + std::to_string(loss) + " pixels");
        // e⁻ and H⁺ in the explanation: its font has the signs, or they show as boxes.
        HDC dc = GetDC(explain.explanation);
        auto* font = reinterpret_cast<HFONT>(SendMessageW(explain.explanation, WM_GETFONT, 0, 0));
        std::string missing;
        for (const wchar_t sign : Utf8ToWide(Text(explain.explanation))) {
            // Looks at U+2070 to U+209F, the block of superscripts and subscripts. `missing` keeps
            // the last sign the font lacks; one is enough for the check to fail and name it.
            if (sign >= 0x2070 && sign < 0x20A0 && !HasGlyph(dc, font, sign))
                missing = WideToUtf8(std::wstring(1, sign));
        }
        ReleaseDC(explain.explanation, dc);
        Check(missing.empty(), "the explanation's font has the superscript signs" + dpi + " (lacks " + missing + ")");
    });
    if (!fitOnly) {
        CheckSystemMenuAndIcons(window);
        CheckResultMenu(main);
        CheckSavePicture(main);
        CheckPicturePixels();
    }
    // WM_CLOSE is what the close box comes to; the thread ends with the dialog, and the wait gives
    // it a minute.
    PostMessageW(window, WM_CLOSE, 0, 0);
    Check(WaitForSingleObject(thread, 60000) == WAIT_OBJECT_0, "the close box ends the dialog");
    CloseHandle(thread);
}

// Opens the about box with system command `command`, checks it and closes it with `key`.
void CheckAboutBox(const MainDialog& main, WPARAM command, WPARAM key, const std::string& shotsFolder)
{
    const std::string how = " (command " + std::to_string(command) + ")";
    // Posted, as the about box is modal and a sent command would return after it had closed.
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
    // Typed but not balanced: after the dialog closes, the input box must still hold this and the
    // result box the earlier answer.
    SetText(main.input, kExample + "+O2");
    PostMessageW(main.advice, BM_CLICK, 0, 0);
    HWND advice = WaitForDialog(main.process, cases::kAdviceCaption, main.window);
    Check(advice != nullptr, "advice dialog opens" + how);
    if (!advice)
        return;
    const std::vector<std::string> texts = ChildTexts(advice);
    Check(Contains(texts, cases::kAdviceVersionLine), "advice dialog: version line");
    Check(Contains(texts, cases::kAdviceExample), "advice dialog: the example");
    // The button reads 确定 but has the id IDCANCEL, so it and Esc come to the same command; `byEsc`
    // picks the way out.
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
    CheckText(Text(main.explain), cases::kExplainText, "讲解 button");
    CheckText(Text(main.check), cases::kCheckText, "检查 button");
    Check((GetWindowLongW(main.rightAnswer, GWL_STYLE) & ES_READONLY) != 0, "the result's second line is read-only");
    CheckText(Text(main.advice), "问题&&建议", "advice button text (shown with one &)");
    Check((GetWindowLongW(main.result, GWL_STYLE) & ES_READONLY) != 0, "result box is read-only");
    // Masked with both styles and compared with one: multi-line must be set and want-return clear.
    Check((GetWindowLongW(main.input, GWL_STYLE) & (ES_MULTILINE | ES_WANTRETURN)) == ES_MULTILINE,
          "input box: multi-line without want-return, as the template has it");
    // Screen coordinates throughout, compared with one another, so the dialog's place does not
    // matter.
    RECT input, balance, reset, advice;
    GetWindowRect(main.input, &input);
    GetWindowRect(main.balance, &balance);
    GetWindowRect(main.reset, &reset);
    GetWindowRect(main.advice, &advice);
    RECT explain, medium, check, result, rightAnswer;
    GetWindowRect(main.explain, &explain);
    GetWindowRect(main.medium, &medium);
    GetWindowRect(main.check, &check);
    GetWindowRect(main.result, &result);
    GetWindowRect(main.rightAnswer, &rightAnswer);
    Check(balance.right < check.left && check.right < explain.left && check.top == balance.top,
          "检查 between 配平 and 讲解");
    Check(result.bottom <= rightAnswer.top && rightAnswer.bottom < balance.top, "the result's second line under its first");
    // The comparisons chain the buttons from left to right; with 检查 placed between 配平 and 讲解
    // above, the row is 重置, 配平, 检查, 讲解, 问题&建议.
    Check(input.bottom < balance.top && reset.right < balance.left && balance.right < explain.left
              && explain.right < advice.left && reset.top == balance.top && advice.top == balance.top
              && explain.top == balance.top,
          "input box above one row of 重置, 配平, 讲解, 问题&&建议");
    Check(medium.bottom <= input.top && medium.right <= input.right, "the medium list above the input box");
    // Tab runs through the template's order.
    HWND focus = main.input;
    std::string order;
    // Nine steps from the input box, one for each of the nine expected controls, the last coming
    // back to where it began. A control added to the tab order shifts the list and fails the
    // check.
    for (int i = 0; i < 9; ++i) {
        focus = GetNextDlgTabItem(main.window, focus, FALSE);
        order += std::to_string(GetDlgCtrlID(focus)) + " ";
    }
    const std::string expected = std::to_string(res::kMediumList) + " " + std::to_string(res::kBalanceButton) + " "
                                 + std::to_string(res::kCheckButton) + " " + std::to_string(res::kExplainButton) + " "
                                 + std::to_string(res::kResetButton) + " " + std::to_string(res::kResultBox) + " "
                                 + std::to_string(res::kRightAnswerBox) + " " + std::to_string(res::kAdviceButton) + " "
                                 + std::to_string(res::kInputBox) + " ";
    CheckText(order, expected, "tab order of the main dialog");
}
}   // namespace

int wmain(int argc, wchar_t** argv)
{
    // The dialog runs in this process here, so KORVEL.exe is not started and its path just holds
    // the place.
    if (argc == 3 && std::wstring(argv[2]) == L"--fit") {
        CheckInProcess(true);
        std::printf("%d passed, %d failed\n", g_passed, g_failed);
        return g_failed == 0 ? 0 : 1;
    }
    if (argc != 2 && !(argc == 4 && std::wstring(argv[2]) == L"--shots")) {
        std::fprintf(stderr, "usage: dialog_driver KORVEL.exe [--shots DIR | --fit]\n");
        return 2;
    }
    const std::string shotsFolder = argc == 4 ? WideToUtf8(argv[3]) : std::string();
    // In quotes, for a path with blanks. CreateProcessW may write into the command line, so it
    // needs a buffer of its own, not a literal.
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const auto started = Clock::now();
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("FAIL: cannot start %s (error %lu)\n0 passed, 1 failed\n", WideToUtf8(argv[1]).c_str(), GetLastError());
        return 1;
    }
    HWND window = WaitForDialog(process.dwProcessId, cases::kMainCaption);
    const auto shown = Clock::now();
    Check(window != nullptr, "the main dialog appears");
    if (window) {
        std::printf("start-up: %lld ms until the main dialog exists\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(shown - started).count()));
        const MainDialog main = MainDialogOf(process.dwProcessId, window);
        Check(WaitFor([&] { return FocusOf(main.window) == main.input; }), "the input box has the focus at start");

        // The layout comes first, before a check has changed anything. The later checks share this
        // one window, so they set the text they need, and those that choose a medium put the first
        // one back.
        CheckLayout(main);
        CheckBalancing(main);
        CheckRefusalSelectsThePlace(main);
        CheckReset(main);
        CheckEnter(main);
        CheckEnterAfterAdvice(main);
        CheckDefaultOutline(main);
        CheckPasteDropsTrailingLineBreaks(main);
        CheckMedium(main);
        CheckExplain(main, shotsFolder);
        CheckCheck(main, shotsFolder);
        if (!shotsFolder.empty()) {
            Balance(main, kExample);
            Check(SaveWindowBitmap(main.window, shotsFolder + "/windows-main-dialog.bmp"), "screenshot of the main dialog");
        }
        CheckSysCommands(main, shotsFolder);
        CheckAdviceDialog(main, false);
        CheckAdviceDialog(main, true);

        // Last of all, as the program is gone after it.
        PressKey(main.input, VK_ESCAPE);
        Check(WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0, "Esc ends the program");
    }
    // Stays 1 unless the program has ended by itself, so one that had to be killed fails the check
    // on its exit code.
    DWORD exitCode = 1;
    if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    else
        GetExitCodeProcess(process.hProcess, &exitCode);
    Check(exitCode == 0, "exit code 0");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Comes after the started program is gone, and also when its window did not appear; these
    // checks go into the same totals.
    CheckInProcess(false);
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}

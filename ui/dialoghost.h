#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class CDialog;
struct DialogTemplate;
namespace korvel {
struct DrawList;
}

// A kind of file a save dialog offers: "PNG 图片" and "png".
struct FileType {
    std::string description;
    std::string extension;
};

// What a dialog needs from the platform that shows it. The dialog classes
// talk to their window only through this interface, so they are written once
// for every platform; ui/qt/ and ui/win32/ each implement it. Texts are UTF-8
// here, whatever the platform keeps in its controls. No platform type crosses
// this line.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // Shows the dialog over `owner` (or over nothing) and runs its loop until
    // End; gives End's result, or -1 when no window could be made.
    virtual int RunModal(DialogHost* owner) = 0;
    virtual void End(int result) = 0;

    virtual std::string GetControlText(int id) const = 0;
    // An edit box shows its new text from its start; a static text takes it too.
    virtual void SetControlText(int id, const std::string& text) = 0;
    // Gives control `id` the focus; an edit box keeps its cursor and
    // selection, so typing goes on where it left off.
    virtual void FocusControl(int id) = 0;
    // Selects the text of edit box `id` from `start` to `end`, counted in
    // UTF-16 units as every platform's edit box counts them.
    virtual void SelectText(int id, int start, int end) = 0;
    virtual void EnableControl(int id, bool enabled) = 0;

    // The line chosen in drop-down list `id`, from 0; -1 for none.
    virtual int GetListSelection(int id) const = 0;
    virtual void SetListSelection(int id, int index) = 0;
    // Adds `line` after the lines drop-down list `id` already has (its
    // template's, one a line; an empty template text gives none).
    virtual void AppendListLine(int id, const std::string& line) = 0;

    // Picture control `id` shows `picture`, scaled down to fit if need be and
    // centred; it keeps a copy.
    virtual void SetPicture(int id, const korvel::DrawList& picture) = 0;
    // The platform's save dialog, opening with `path` as the suggested name;
    // on true, `path` is the name chosen (UTF-8) and `type` the index of the
    // type chosen in `types`. false when the user cancelled.
    virtual bool AskSaveFileName(const std::string& caption, std::span<const FileType> types, std::string& path,
                                 int& type) = 0;
    // `picture` drawn `scale` times its size as the bytes of a PNG file;
    // empty when it cannot be drawn.
    virtual std::string RenderPng(const korvel::DrawList& picture, int scale) = 0;
    // Writes `bytes` to the file `path` (UTF-8), replacing it; false on failure.
    virtual bool WriteFile(const std::string& path, const std::string& bytes) = 0;

    // The window's system menu; false when the window has none.
    virtual bool HasSystemMenu() const = 0;
    virtual void AppendSystemMenuSeparator() = 0;
    // Choosing the item sends `command` to the dialog's OnSysCommand.
    virtual void AppendSystemMenuItem(unsigned command, const std::string& text) = 0;
    // What the platform does with a system command the dialog leaves alone.
    virtual void DefaultSysCommand(unsigned command, std::intptr_t param) = 0;

    // The icon resource `id` as the window's big and small icon.
    virtual void SetIcon(int id) = 0;
    // The string resource `id`; empty when there is none. Each platform keeps
    // its strings its own way (string_table.h, a string table resource).
    virtual std::string LoadResourceString(int id) const = 0;
    // Calls the dialog's HandleTimer(`id`) once, `milliseconds` from now;
    // starting timer `id` again before then starts it afresh.
    virtual void StartTimer(int id, int milliseconds) = 0;
    // The busy cursor over the whole program, on or back to normal.
    virtual void ShowWaitCursor(bool on) = 0;
    // Replaces what the clipboard holds with `text`, and beside it, unless
    // it is empty, `html`: a fragment of HTML for programs that paste
    // formatting, such as word processors.
    virtual void SetClipboard(const std::string& text, const std::string& html) = 0;
};

// The platform the dialogs are shown on: it makes each dialog's window. The
// program's entry point installs one before it makes the first dialog, so the
// dialog classes never name a platform.
class DialogPlatform {
public:
    virtual ~DialogPlatform() = default;

    // Once at start-up, before the first dialog: whatever the platform's controls need.
    virtual void InitPlatformControls() = 0;
    // The window of `dialog`, shown from `dialogTemplate`.
    virtual std::unique_ptr<DialogHost> CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate) = 0;
};

// The platform that dialogs made from now on are shown on. Without one a
// dialog has no window, and DoModal fails.
void SetDialogPlatform(DialogPlatform* platform);
DialogPlatform* GetDialogPlatform();

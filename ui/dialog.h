#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialoghost.h"

class DataExchange;
struct DialogTemplate;

// The window's system menu, as a dialog adds its own commands to it.
class SystemMenu {
public:
    explicit SystemMenu(DialogHost& host) : m_host(host) {}
    void AppendSeparator() { m_host.AppendSystemMenuSeparator(); }
    void AppendItem(unsigned command, const std::string& text) { m_host.AppendSystemMenuItem(command, text); }

private:
    DialogHost& m_host;
};

// A modal dialog built from a dialog template, its controls addressed by
// number. Text moves between controls and members only through UpdateData
// and DoDataExchange; commands reach the handlers a dialog maps with
// OnCommand. The window itself belongs to the platform's DialogHost.
class CDialog {
public:
    // Command numbers that end a dialog, and what DoModal gives when there is no dialog to run.
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kFailed = -1;
    // How a control reports a command: a button was pressed, or Enter was
    // pressed in an edit box (a code no platform control sends itself).
    static constexpr int kClicked = 0;
    static constexpr int kEnterPressed = 0x7F00;
    // How a drop-down list reports that the user chose another line.
    static constexpr int kSelectionChanged = 1;

    explicit CDialog(int templateId, CDialog* parent = nullptr);
    explicit CDialog(const DialogTemplate* dialogTemplate, CDialog* parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Shows the dialog and waits until it ends; gives the command that ended
    // it, or kFailed when its template does not exist.
    int DoModal();
    void EndDialog(int result);

    // true: copy every control into its member; false: every member into its
    // control. false when the dialog has no window to exchange with.
    bool UpdateData(bool save = true);
    // Puts the focus on control `id`; an edit box keeps its cursor and selection.
    void GotoDlgCtrl(int id);
    // Selects `count` characters (code points) of edit box `id` from character `first` (from 0).
    void SelectText(int id, int first, int count);

    // The window's system menu, or nullptr when it has none. Commands appended
    // to it arrive at OnSysCommand.
    SystemMenu* GetSystemMenu();
    virtual void OnSysCommand(unsigned command, std::intptr_t param);

    // Puts `text` on the clipboard, with `html` beside it unless that is empty.
    void CopyToClipboard(const std::string& text, const std::string& html = {});

    // Asks where to save a file, as DialogHost::AskSaveFileName does. While a
    // hook is set (tests), the hook answers in place of the user.
    bool AskSaveFileName(const std::string& caption, std::span<const FileType> types, std::string& path, int& type);
    using SaveFileNameHook = std::function<bool(std::string& path, int& type)>;
    static void SetSaveFileNameHook(SaveFileNameHook hook);

    // The busy cursor while a long step runs; CWaitCursor pairs them.
    void BeginWaitCursor();
    void EndWaitCursor();

    // Dialogs run without a parent belong to this window while they are open.
    static void SetMainWindow(CDialog* window);

    const DialogTemplate* Template() const { return m_template; }
    // The platform's window of this dialog; nullptr when the template does not
    // exist or no platform is installed.
    DialogHost* Host() const { return m_host.get(); }

    // What the host calls. Init shows the template's window icon, then gives
    // true when the host should focus the first control with a tab stop;
    // Command gives false when nothing handled it.
    bool HandleInitDialog();
    bool HandleCommand(int id, int code);
    // Whether a handler is mapped to command `code` from control `id`.
    bool HasCommand(int id, int code) const;
    // Whether a menu item that sends command `id` can be chosen now: a
    // handler is mapped to it, and the test mapped beside it, if any, passes.
    bool IsCommandEnabled(int id) const;
    void HandleSysCommand(unsigned command, std::intptr_t param);
    void HandleTimer(int id);

protected:
    virtual void DoDataExchange(DataExchange& dx);
    // Runs once, when the window exists and before it is first shown; true
    // puts the focus on the first control with a tab stop.
    virtual bool OnInitDialog();
    // OK saves the controls into the members and ends the dialog; Cancel just ends it.
    virtual void OnOK();
    virtual void OnCancel();
    // Timer `id`, started with DialogHost::StartTimer, has run out.
    virtual void OnTimer(int id);

    // Binds command `code` from control `id` to a member handler of the dialog.
    template <typename Dialog>
    void OnCommand(int id, int code, void (Dialog::*handler)())
    {
        auto* self = static_cast<Dialog*>(this);
        m_commands.push_back({id, code, [self, handler] { (self->*handler)(); }});
    }
    // Binds the test of whether command `id` can be chosen now to a member of the dialog.
    template <typename Dialog>
    void OnCommandEnabled(int id, bool (Dialog::*test)() const)
    {
        const auto* self = static_cast<const Dialog*>(this);
        m_enableTests.push_back({id, [self, test] { return (self->*test)(); }});
    }

private:
    struct CommandEntry {
        int id;
        int code;
        std::function<void()> handler;
    };
    struct EnableTest {
        int id;
        std::function<bool()> test;
    };
    const CommandEntry* FindCommand(int id, int code) const;

    const DialogTemplate* m_template;
    CDialog* m_parent;
    std::unique_ptr<DialogHost> m_host;
    std::unique_ptr<SystemMenu> m_systemMenu;
    std::vector<CommandEntry> m_commands;
    std::vector<EnableTest> m_enableTests;
    int m_waitCursors = 0;
};

// Shows the busy cursor for as long as it lives.
class CWaitCursor {
public:
    explicit CWaitCursor(CDialog& dialog) : m_dialog(dialog) { m_dialog.BeginWaitCursor(); }
    ~CWaitCursor() { m_dialog.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CDialog& m_dialog;
};

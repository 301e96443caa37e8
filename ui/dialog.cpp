/*
 * Runs a dialog's logic apart from its window: the constructor asks the installed platform for a
 * host, and later calls go through that host. Without a host, DoModal gives kFailed and most other
 * calls do nothing. Events come back through the Handle methods, which try mapped handlers before
 * the virtual defaults. The main window pointer and the save hook are shared by all dialogs.
 */
#include "dialog.h"

#include <utility>

#include "dataexchange.h"
#include "dialogtemplate.h"
#include "resources.h"

namespace {
// The UTF-16 units of the first `characters` code points of a UTF-8 text: a
// code point beyond the BMP (a four-byte form) takes two.
int Utf16Units(const std::string& utf8, int characters)
{
    // For "a😀b" and 2 characters, the lead bytes 0x61 and 0xF0 give 1 + 2 = 3 units. A count past
    // the end stops at the end of the text.
    int units = 0;
    std::size_t at = 0;
    for (int c = 0; c < characters && at < utf8.size(); ++c) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return units;
}

CDialog*& MainWindow()
{
    static CDialog* window = nullptr;
    return window;
}

CDialog::SaveFileNameHook& SaveHook()
{
    static CDialog::SaveFileNameHook hook;
    return hook;
}
}   // namespace

CDialog::CDialog(int templateId, CDialog* parent) : CDialog(FindDialogTemplate(templateId), parent) {}

CDialog::CDialog(const DialogTemplate* dialogTemplate, CDialog* parent) : m_template(dialogTemplate), m_parent(parent)
{
    DialogPlatform* platform = GetDialogPlatform();
    if (m_template && platform)
        m_host = platform->CreateDialogHost(*this, *m_template);
}

CDialog::~CDialog()
{
    // DoModal would otherwise take a destroyed dialog as owner.
    if (MainWindow() == this)
        MainWindow() = nullptr;
}

int CDialog::DoModal()
{
    if (!m_host)
        return kFailed;
    // The main window itself may run here, and must not become its own owner.
    CDialog* owner = m_parent ? m_parent : MainWindow();
    return m_host->RunModal(owner && owner != this ? owner->Host() : nullptr);
}

void CDialog::EndDialog(int result)
{
    if (m_host)
        m_host->End(result);
}

bool CDialog::UpdateData(bool save)
{
    if (!m_host)
        return false;
    DataExchange dx(*m_host, save);
    DoDataExchange(dx);
    return true;
}

void CDialog::GotoDlgCtrl(int id)
{
    if (m_host)
        m_host->FocusControl(id);
}

void CDialog::SelectText(int id, int first, int count)
{
    if (!m_host)
        return;
    const std::string text = m_host->GetControlText(id);
    // Both ends are measured from the start of the text, since units and characters differ: in
    // "a😀b", first 1 and count 1 select units 1 to 3.
    m_host->SelectText(id, Utf16Units(text, first), Utf16Units(text, first + count));
}

SystemMenu* CDialog::GetSystemMenu()
{
    if (!m_host || !m_host->HasSystemMenu())
        return nullptr;
    if (!m_systemMenu)
        m_systemMenu = std::make_unique<SystemMenu>(*m_host);
    return m_systemMenu.get();
}

void CDialog::OnSysCommand(unsigned command, std::intptr_t param)
{
    if (m_host)
        m_host->DefaultSysCommand(command, param);
}

void CDialog::CopyToClipboard(const std::string& text, const std::string& html)
{
    if (m_host)
        m_host->SetClipboard(text, html);
}

bool CDialog::AskSaveFileName(const std::string& caption, std::span<const FileType> types, std::string& path, int& type)
{
    // The hook comes before the host check, so it answers even without a window.
    if (SaveHook())
        return SaveHook()(path, type);
    return m_host && m_host->AskSaveFileName(caption, types, path, type);
}

void CDialog::SetSaveFileNameHook(SaveFileNameHook hook) { SaveHook() = std::move(hook); }

void CDialog::BeginWaitCursor()
{
    // Calls nest: only the first shows the cursor, and only the last EndWaitCursor hides it.
    if (m_host && m_waitCursors++ == 0)
        m_host->ShowWaitCursor(true);
}

void CDialog::EndWaitCursor()
{
    // An unmatched call is ignored, so the count never drops below zero.
    if (m_host && m_waitCursors > 0 && --m_waitCursors == 0)
        m_host->ShowWaitCursor(false);
}

void CDialog::SetMainWindow(CDialog* window) { MainWindow() = window; }

bool CDialog::HandleInitDialog()
{
    if (m_template->icon != 0)
        m_host->SetIcon(m_template->icon);
    return OnInitDialog();
}

bool CDialog::HandleCommand(int id, int code)
{
    // Mapped handlers come first, so mapping a click on kOk or kCancel replaces OnOK or OnCancel.
    if (const CommandEntry* entry = FindCommand(id, code)) {
        entry->handler();
        return true;
    }
    if (code != kClicked)
        return false;
    if (id == kOk) {
        OnOK();
        return true;
    }
    if (id == kCancel) {
        OnCancel();
        return true;
    }
    return false;
}

bool CDialog::HasCommand(int id, int code) const { return FindCommand(id, code) != nullptr; }

bool CDialog::IsCommandEnabled(int id) const
{
    if (!HasCommand(id, kClicked))
        return false;
    // The first test mapped to the id decides.
    for (const EnableTest& entry : m_enableTests) {
        if (entry.id == id)
            return entry.test();
    }
    return true;
}

const CDialog::CommandEntry* CDialog::FindCommand(int id, int code) const
{
    // The first match wins. The pointer lasts only until OnCommand adds another entry, which may
    // move the vector.
    for (const CommandEntry& entry : m_commands) {
        if (entry.id == id && entry.code == code)
            return &entry;
    }
    return nullptr;
}

void CDialog::HandleSysCommand(unsigned command, std::intptr_t param) { OnSysCommand(command, param); }

void CDialog::HandleTimer(int id) { OnTimer(id); }

void CDialog::OnTimer(int) {}

void CDialog::DoDataExchange(DataExchange&) {}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    // Saving comes first, while the controls can still be read.
    UpdateData(true);
    EndDialog(kOk);
}

void CDialog::OnCancel() { EndDialog(kCancel); }

/*
 * Shows the shell's save dialog and reports whether a name was chosen, the dialog ended without
 * one, or it could not be created. AskSaveFileNameModern turns the file types into filters and
 * attaches a TypeFollower while the dialog is up, which rewrites the name's extension when the
 * type changes. Both share the order of the extension list, which must match the filters, as the
 * shell's index, counted from 1, is used to look types up. `path` and `type` are written only for
 * SaveAnswer::Chosen.
 */
#include "savefiledialog.h"

#include <shobjidl.h>

#include <cwctype>
#include <vector>

#include "widetext.h"

namespace {
// The events of one dialog: on a change of type, the name's extension, if it
// is one of the types', becomes the new type's.
class TypeFollower : public IFileDialogEvents {
public:
    explicit TypeFollower(std::vector<std::wstring> extensions) : m_extensions(std::move(extensions)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (id == IID_IUnknown || id == IID_IFileDialogEvents) {
            *object = static_cast<IFileDialogEvents*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // It lives on the stack for as long as the dialog.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    // The constant count never reaches 0 and frees nothing; the object has to outlive the Advise
    // and Unadvise pair instead.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog* dialog) override
    {
        UINT index = 0;
        PWSTR typed = nullptr;
        // The index counts from 1. Outside the list, or without a name, the dialog is left as it
        // is.
        if (FAILED(dialog->GetFileTypeIndex(&index)) || index == 0 || index > m_extensions.size()
            || FAILED(dialog->GetFileName(&typed)) || !typed)
            return S_OK;
        std::wstring name = typed;
        CoTaskMemFree(typed);
        for (const std::wstring& extension : m_extensions) {
            // The dot is part of the test, so a name that merely ends in the letters of an
            // extension does not match.
            if (EndsWith(name, L"." + extension)) {
                // Only the extension is cut and the dot stays: "a.png" becomes "a.", then "a.svg".
                // A name such as "a.txt", where txt is none of the types, is not touched.
                name.resize(name.size() - extension.size());
                dialog->SetFileName((name + m_extensions[index - 1]).c_str());
                break;
            }
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*, FDE_SHAREVIOLATION_RESPONSE*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE*) override { return E_NOTIMPL; }

private:
    static bool EndsWith(const std::wstring& text, const std::wstring& end)
    {
        // Without this the subtraction below would wrap around for a text shorter than `end`.
        if (text.size() < end.size())
            return false;
        for (std::size_t i = 0; i < end.size(); ++i) {
            if (std::towlower(text[text.size() - end.size() + i]) != std::towlower(end[i]))
                return false;
        }
        return true;
    }
    std::vector<std::wstring> m_extensions;
};
}   // namespace

SaveAnswer AskSaveFileNameModern(HWND owner, const std::string& caption, std::span<const FileType> types, std::string& path,
                                 int& type)
{
    // This fails if the thread already runs COM in another mode; the dialog is tried all the same.
    // Only a successful call, S_FALSE included, may be matched by CoUninitialize.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    IFileSaveDialog* dialog = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) {
        if (SUCCEEDED(com))
            CoUninitialize();
        return SaveAnswer::Unavailable;
    }
    std::vector<std::wstring> names;
    std::vector<std::wstring> patterns;
    std::vector<std::wstring> extensions;
    for (const FileType& fileType : types) {
        extensions.push_back(Utf8ToWide(fileType.extension));
        patterns.push_back(L"*." + extensions.back());
        names.push_back(Utf8ToWide(fileType.description) + L" (" + patterns.back() + L")");
    }
    // The filter holds bare pointers into `names` and `patterns`, so it is filled only once both
    // are complete; growing them later could leave it dangling.
    std::vector<COMDLG_FILTERSPEC> filter;
    for (std::size_t i = 0; i < names.size(); ++i)
        filter.push_back({names[i].c_str(), patterns[i].c_str()});
    TypeFollower follower(extensions);
    DWORD cookie = 0;
    DWORD options = 0;
    dialog->GetOptions(&options);
    // Added to the dialog's default options, not put in their place. FOS_FORCEFILESYSTEM keeps the
    // choice to items with a file system path, which is what is asked for below.
    dialog->SetOptions(options | FOS_OVERWRITEPROMPT | FOS_PATHMUSTEXIST | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
    dialog->SetFileTypes(static_cast<UINT>(filter.size()), filter.data());
    dialog->SetFileTypeIndex(1);
    if (!extensions.empty())
        dialog->SetDefaultExtension(extensions.front().c_str());
    dialog->SetTitle(Utf8ToWide(caption).c_str());
    dialog->SetFileName(Utf8ToWide(path).c_str());
    dialog->Advise(&follower, &cookie);
    SaveAnswer answer = SaveAnswer::Cancelled;
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&item))) {
        PWSTR chosen = nullptr;
        if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &chosen)) && chosen) {
            path = WideToUtf8(chosen);
            CoTaskMemFree(chosen);
            UINT index = 1;
            dialog->GetFileTypeIndex(&index);
            // From the shell's count to an index into `types`: 2 becomes 1, and 0, no type, falls
            // back to the first.
            type = index > 0 ? static_cast<int>(index) - 1 : 0;
            answer = SaveAnswer::Chosen;
        }
        item->Release();
    }
    // The order matters: the follower is detached before it goes out of scope, and the dialog is
    // released before COM is left.
    dialog->Unadvise(cookie);
    dialog->Release();
    if (SUCCEEDED(com))
        CoUninitialize();
    return answer;
}

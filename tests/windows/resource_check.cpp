// Reads the resources of a built program the way Windows does and checks
// them: icon 132, the version resource, the manifest and, with --strings,
// the string table. Prints one line per failed check and exits non-zero.
// Usage: resource_check PROGRAM.exe [--strings]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "resource.h"
#include "string_table.h"

namespace {

// Checks carry on after a failure, so one run reports every failed check it reaches; wmain turns a
// non-zero count into exit code 1.
int g_failures = 0;

// Measures with a first call and fills with a second. A length of -1 means zero-terminated text,
// and the size then counts the zero, which is removed again. A length of 0 makes the conversion
// return 0, so the result is empty; CheckStrings gets that for a string that is not there.
std::string Utf8(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty())
        out.pop_back();   // the terminating zero
    return out;
}

// The length -1 makes the size include the terminating zero, so even an empty text gives 1 and
// pop_back has something to remove.
std::wstring Wide(const char* utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), size);
    out.pop_back();
    return out;
}

void Check(bool ok, const std::string& what)
{
    if (!ok) {
        std::printf("FAIL: %s\n", what.c_str());
        ++g_failures;
    }
}

void CheckEqual(const std::string& actual, const std::string& expected, const std::string& what)
{
    Check(actual == expected, what + ": \"" + actual + "\", expected \"" + expected + "\"");
}

// The icon group holds a 32 x 32 image in 16 colours and a 16 x 16 one.
#pragma pack(push, 2)
struct IconGroupEntry {
    // With packing 2 an entry takes 4 + 4 + 4 + 2 = 14 bytes, the stride in the resource. Default
    // alignment would pad it to 16 and misread every entry after the first.
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

void CheckIcon(HMODULE module)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(res::kProgramIcon), RT_GROUP_ICON);
    Check(found != nullptr, "icon 132 exists");
    if (found == nullptr)
        return;
    const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    // The group starts with three WORDs, the third being the number of images, so the entries
    // begin at byte 6.
    const WORD count = reinterpret_cast<const WORD*>(group)[2];
    const auto* entries = reinterpret_cast<const IconGroupEntry*>(group + 6);
    bool has32x4 = false;
    bool has16 = false;
    for (WORD i = 0; i < count; ++i) {
        // Four bits per pixel give the 16 colours.
        has32x4 = has32x4 || (entries[i].width == 32 && entries[i].height == 32 && entries[i].bitCount == 4);
        has16 = has16 || (entries[i].width == 16 && entries[i].height == 16);
    }
    Check(has32x4, "icon 132 has a 32 x 32 image in 16 colours");
    Check(has16, "icon 132 has a 16 x 16 image");
    // The entries above only describe the images; this decodes one. It is loaded without
    // LR_SHARED, so it has to be destroyed here.
    HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(res::kProgramIcon), IMAGE_ICON, 32, 32, 0));
    Check(icon != nullptr, "icon 132 loads at 32 x 32");
    if (icon != nullptr)
        DestroyIcon(icon);
}

void CheckStrings(HMODULE module)
{
    for (const res::StringResource& entry : res::kStringTable) {
        const wchar_t* text = nullptr;
        // With a zero buffer size LoadStringW hands out the text in place.
        const int length = LoadStringW(module, static_cast<UINT>(entry.id), reinterpret_cast<LPWSTR>(&text), 0);
        // The text in place has no terminating zero, so the length must go along with the pointer.
        CheckEqual(Utf8(text, length), entry.text, "string " + std::to_string(entry.id));
    }
}

std::string VersionString(const std::vector<BYTE>& info, const char* name)
{
    // The block name is the translation pair in hexadecimal: language 0804 and code page 04b0,
    // which is 1200. It has to agree with the pair CheckVersion tests.
    const std::wstring key = L"\\StringFileInfo\\080404b0\\" + Wide(name);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0)
        return "(missing)";
    return Utf8(static_cast<const wchar_t*>(value), static_cast<int>(length) - 1);
}

void CheckVersion(const wchar_t* path, const std::string& fileName)
{
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    Check(size != 0, "version resource exists");
    if (size == 0)
        return;
    std::vector<BYTE> info(size);
    GetFileVersionInfoW(path, 0, size, info.data());

    // The pointers VerQueryValueW hands out lead into `info`, which must outlive them.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    Check(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr,
          "fixed version information");
    if (fixed != nullptr) {
        // MAKELONG takes the low word first: MAKELONG(0, 1) is major 1, minor 0, and MAKELONG(1,
        // 0) is build 0, revision 1.
        Check(fixed->dwFileVersionMS == MAKELONG(0, 1) && fixed->dwFileVersionLS == MAKELONG(1, 0), "file version 1.0.0.1");
        Check(fixed->dwProductVersionMS == MAKELONG(0, 1) && fixed->dwProductVersionLS == MAKELONG(1, 0),
              "product version 1.0.0.1");
        Check(fixed->dwFileOS == VOS_NT_WINDOWS32, "file OS");
        Check(fixed->dwFileType == VFT_APP, "file type application");
        // A flag counts only where the mask marks it as valid.
        Check((fixed->dwFileFlags & fixed->dwFileFlagsMask & VS_FF_DEBUG) == 0, "no debug flag in a release build");
    }

    // Four bytes are exactly one language and code page pair. The length is tested before the pair
    // is read.
    WORD* translation = nullptr;
    Check(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length)
              && length == 4 && translation[0] == 0x0804 && translation[1] == 1200,
          "translation 0x0804, 1200");

    CheckEqual(VersionString(info, "CompanyName"), "Tamsio 项目", "CompanyName");
    CheckEqual(VersionString(info, "ProductName"), "Tamsio", "ProductName");
    CheckEqual(VersionString(info, "FileVersion"), "1.0.0.1", "FileVersion");
    CheckEqual(VersionString(info, "ProductVersion"), "1.0.0.1", "ProductVersion");
    CheckEqual(VersionString(info, "InternalName"), fileName, "InternalName");
    CheckEqual(VersionString(info, "OriginalFilename"), fileName, "OriginalFilename");
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    Check(VersionString(info, "FileDescription").rfind("Tamsio 化学方程式配平", 0) == 0, "FileDescription");
    Check(VersionString(info, "LegalCopyright").find("Tamsio 项目") != std::string::npos, "LegalCopyright");
}

void CheckManifest(HMODULE module)
{
    HRSRC found = FindResourceW(module, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
    Check(found != nullptr, "manifest exists");
    if (found == nullptr)
        return;
    // The manifest is raw bytes without a terminating zero, so its size comes from the resource.
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))),
                               SizeofResource(module, found));
    for (const char* part : {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"", "PerMonitorV2", "asInvoker"})
        Check(manifest.find(part) != std::string::npos, std::string("manifest names ") + part);
}

}   // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: resource_check PROGRAM.exe [--strings]\n");
        return 2;
    }
    const wchar_t* path = argv[1];
    const bool strings = argc > 2 && std::wcscmp(argv[2], L"--strings") == 0;
    std::wstring fileName = path;
    // Without a separator npos + 1 wraps to 0 and the whole path is kept as the name.
    fileName = fileName.substr(fileName.find_last_of(L"\\/") + 1);

    // Mapped as data, the program's resources can be read without running any of its code.
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        std::printf("FAIL: cannot open %s (error %lu)\n", Utf8(path, -1).c_str(), GetLastError());
        return 1;
    }
    CheckIcon(module);
    CheckManifest(module);
    if (strings)
        CheckStrings(module);
    // Pointers into the resources end here; CheckVersion opens the file again by its path.
    FreeLibrary(module);
    CheckVersion(path, Utf8(fileName.c_str(), static_cast<int>(fileName.size())));
    return g_failures == 0 ? 0 : 1;
}

#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "dialoghost.h"

// The save dialog of Windows Vista and later (IFileSaveDialog), in which the
// extension of the name follows the type chosen: choosing SVG over
// "双线桥.png" makes it "双线桥.svg". Windows keeps the folder last used.
enum class SaveAnswer { Chosen, Cancelled, Unavailable };
SaveAnswer AskSaveFileNameModern(HWND owner, const std::string& caption, std::span<const FileType> types, std::string& path,
                                 int& type);

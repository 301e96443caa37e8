/*
 * Keeps one unowned platform pointer, null until set, for dialog constructors.
 */
#include "dialoghost.h"

namespace {
DialogPlatform* g_platform = nullptr;
}   // namespace

void SetDialogPlatform(DialogPlatform* platform) { g_platform = platform; }

DialogPlatform* GetDialogPlatform() { return g_platform; }

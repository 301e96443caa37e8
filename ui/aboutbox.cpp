/*
 * Passes res::kAboutDialog to CDialog and adds no behaviour of its own.
 */
#include "aboutbox.h"

#include "resource.h"

CAboutBox::CAboutBox() : CDialog(res::kAboutDialog, nullptr) {}

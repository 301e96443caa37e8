#pragma once

#include "dialog.h"

// The about box: the program's name and version, the author line and the icon.
class CAboutBox : public CDialog {
public:
    CAboutBox();
};

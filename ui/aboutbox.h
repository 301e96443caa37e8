#pragma once

#include "templatedialog.h"

// The about box: the program's name and version, the author line and the icon.
class CAboutBox : public TemplateDialog {
    Q_OBJECT

public:
    CAboutBox();
};

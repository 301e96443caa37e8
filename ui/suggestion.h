#pragma once

#include "templatedialog.h"

// The advice dialog: a welcome, the usage notes and a worked example.
class suggestion : public TemplateDialog {
    Q_OBJECT

public:
    explicit suggestion(QWidget* parent = nullptr);
};

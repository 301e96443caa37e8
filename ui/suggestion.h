#pragma once

#include "dialog.h"

// The advice dialog: a welcome, the usage notes and a worked example.
class suggestion : public CDialog {
public:
    explicit suggestion(CDialog* parent = nullptr);
};

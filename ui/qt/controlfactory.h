#pragma once

class DialogUnits;
class QWidget;
struct ControlTemplate;

// Makes the widget of one template control on `parent`, at the template's
// place and size and with the behaviour its style bits ask for.
QWidget* CreateControl(const ControlTemplate& control, const DialogUnits& units, QWidget* parent);

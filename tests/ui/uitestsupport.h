#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "qtdialoghost.h"

class QWidget;

// Once, before a test makes its first dialog: dialogs are shown on Qt, and the
// offscreen platform's "This plugin does not support ..." notes, which a real
// display never prints, are dropped (every other message is passed on).
void InitDialogTests();

// Once a window that `find` returns is visible, runs `step` on it from inside
// the event loop that is waiting for it (a modal dialog's or a menu's). A
// window the step leaves open is closed, so a failing step cannot hang the test.
void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> step);

// WhenShown for the window of a modal dialog of class T on top.
template <typename T>
void WhenModalShown(std::function<void(QtDialogWindow*)> step)
{
    WhenShown(
        []() -> QWidget* {
            QWidget* window = QApplication::activeModalWidget();
            return dynamic_cast<T*>(DialogOf(window)) ? window : nullptr;
        },
        [step](QWidget* widget) { step(static_cast<QtDialogWindow*>(widget)); });
}

// The widget a key press in `window` goes to: its focus widget, or the window.
QWidget* KeyTarget(QWidget* window);

/*
 * Sends dialogs to Qt and runs a test's step on a window from inside the event loop that shows it:
 * a zero timer starts a nested wait, then the step, then a forced close.
 */
#include "uitestsupport.h"

#include <QWidget>

namespace {
QtMessageHandler g_previousHandler = nullptr;
QtDialogPlatform g_platform;

void FilterOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
}   // namespace

void InitDialogTests()
{
    SetDialogPlatform(&g_platform);
    g_previousHandler = qInstallMessageHandler(FilterOffscreenNotes);
}

void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> step)
{
    // Both functions are copied into the timer's callback, which runs after WhenShown has
    // returned, so a test calls this first and opens its window next.
    QTimer::singleShot(0, [find, step] {
        QWidget* window = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            window = find();
            return window && window->isVisible();
        });
        if (!shown)
            QFAIL("the expected window did not appear");
        step(window);
        if (window->isVisible()) {
            window->close();
            QFAIL("the window was still open after the test's step");
        }
    });
}

QWidget* KeyTarget(QWidget* window)
{
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

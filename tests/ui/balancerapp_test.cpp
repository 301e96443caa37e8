// The application object as the program makes it: window captions and Qt's
// own texts. Run under a Chinese locale (LANG=zh_CN.UTF-8, see CMakeLists.txt).
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "aboutbox.h"
#include "korveldlg.h"
#include "qtapplication.h"
#include "qtdialoghost.h"
#include "suggestion.h"
#include "uitestsupport.h"

class BalancerAppTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void captionsAreExactlyTheTemplates();
    void editMenuIsInTheUsersLanguage();
};

void BalancerAppTest::initTestCase() { InitDialogTests(); }

void BalancerAppTest::captionsAreExactlyTheTemplates()
{
    // A display name set on the application would be appended to every
    // window title by the window manager ("关于 KORVEL — ..."); unset, it
    // reads as the application name.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    CBalancerDlg main;
    CAboutBox about;
    suggestion advice;
    QCOMPARE(QtWindow(main)->windowTitle(), QStringLiteral("Tamsio"));
    QCOMPARE(QtWindow(about)->windowTitle(), QStringLiteral("关于 KORVEL"));
    QCOMPARE(QtWindow(advice)->windowTitle(), QStringLiteral("Tamsio"));
}

void BalancerAppTest::editMenuIsInTheUsersLanguage()
{
    QLineEdit edit;
    QMenu* menu = edit.createStandardContextMenu();
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            items << action->text().section(u'\t', 0, 0);   // without the shortcut
    }
    delete menu;
    QVERIFY2(items.contains(QStringLiteral("粘贴(&P)")), qPrintable(items.join(u'|')));
    QVERIFY2(items.contains(QStringLiteral("全选")), qPrintable(items.join(u'|')));
}

int main(int argc, char** argv)
{
    QtApplication app(argc, argv);
    BalancerAppTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "balancerapp_test.moc"

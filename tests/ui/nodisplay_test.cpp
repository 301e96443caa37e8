// Started where there is no display, the program says so in one line and
// points to the command-line tool, instead of letting Qt abort.
#include <QProcess>
#include <QTest>

class NoDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void saysSoAndPointsToTheCommandLine();
};

void NoDisplayTest::saysSoAndPointsToTheCommandLine()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KORVEL_GUI));
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(program.exitCode() != 0);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(errors.count(u'\n'), 1);
    QVERIFY2(errors.contains(QStringLiteral("no display")), qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("korvel-cli \"Ca(OH)2+HCl=CaCl2+H2O\"")), qPrintable(errors));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "nodisplay_test.moc"

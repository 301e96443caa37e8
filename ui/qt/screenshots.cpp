// Renders the dialogs to PNG files: korvel_screenshots DIR
// Run it on Qt's offscreen platform; grab() draws the client area.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "aboutbox.h"
#include "balance/chemequation.h"
#include "explain/substanceexplanation.h"
#include "explaindlg.h"
#include "korveldlg.h"
#include "qtdialoghost.h"
#include "resource.h"
#include "suggestion.h"

namespace {
bool Save(CDialog& shown, const QDir& folder, const char* name)
{
    QtDialogWindow& dialog = *QtWindow(shown);
    dialog.show();
    // Lets Qt handle the pending show, layout and paint events first, so that the grab has the
    // finished window.
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!dialog.grab().save(path)) {
        std::fprintf(stderr, "korvel_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
}   // namespace

int main(int argc, char** argv)
{
    // Made before the dialogs and destroyed after them, since widgets need a living QApplication.
    QApplication app(argc, argv);
    QtDialogPlatform platform;
    SetDialogPlatform(&platform);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvel_screenshots DIR\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Makes the folder itself with any missing parents; one that already exists counts as success.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "korvel_screenshots: cannot make %s\n", argv[1]);
        return 1;
    }

    CBalancerDlg main;
    QtDialogWindow& window = *QtWindow(main);
    window.show();
    window.Edit(res::kInputBox)->setText(QStringLiteral("Ca(OH)2+HCl=CaCl2+H2O"));
    window.Button(res::kBalanceButton)->click();
    suggestion advice;
    CAboutBox about;
    CChemEquation redox;
    redox.SetEquation("KMnO4+HCl=KCl+MnCl2+Cl2+H2O");
    redox.Balance();
    CExplainDlg explain(redox, {});
    // Each && stops at the first failure: if advice-dialog.png cannot be written, the about box
    // and the explanation are skipped. The next two pictures are still tried, but check-dialog.png
    // is not, and the exit code is 1.
    const bool saved = Save(main, folder, "main-dialog.png") && Save(advice, folder, "advice-dialog.png")
                       && Save(about, folder, "about-box.png") && Save(explain, folder, "explain-dialog.png");
    // 讲解 of one substance typed by its 俗名, opened as 讲解 opens it.
    const korvel::SubstanceExplanation alum = korvel::ExplainSubstance("胆矾");
    const CChemEquation noEquation;
    CExplainDlg substance(noEquation, alum.lines);
    // The equation passed in is empty, so the formula is put into the member before Save shows the
    // dialog.
    substance.m_equation = alum.formula;
    const bool substanceSaved = Save(substance, folder, "explain-substance.png");
    // A word equation balanced into formulas.
    window.Edit(res::kInputBox)->setText(QStringLiteral("高锰酸钾=△=锰酸钾+二氧化锰+氧气"));
    // The main window is used again, so each picture of it has to be saved before the next text
    // and click replace its content.
    window.Button(res::kBalanceButton)->click();
    const bool wordsSaved = Save(main, folder, "word-equation.png");
    // 检查 of an equation a web page misprinted.
    window.Edit(res::kInputBox)->setText(QStringLiteral("3Cl2+2KI+3H2O===6HCl+KIO3"));
    window.Button(res::kCheckButton)->click();
    // The last picture is taken only if all the earlier ones were written; 0 therefore means that
    // the whole set is there.
    return saved && substanceSaved && wordsSaved && Save(main, folder, "check-dialog.png") ? 0 : 1;
}

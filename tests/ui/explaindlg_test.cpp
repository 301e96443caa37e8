// 讲解 and its dialog, driven as a user would: the button, the bridge list,
// copy and save, the keyboard.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cstdlib>

#include "dialog_cases.h"
#include "draw/drawlist.h"
#include "drawlistpainter.h"
#include "explaindlg.h"
#include "korveldlg.h"
#include "pathlabel.h"
#include "picturefit.h"
#include "picturewidget.h"
#include "pngwriter.h"
#include "qtdialoghost.h"
#include "resource.h"
#include "uitestsupport.h"

namespace cases = dialog_cases;

namespace {

// Drives the 讲解 dialog through its widgets and checks what a user would see. Most tests go through
// Explain, which opens the main dialog, types an equation, presses 讲解 and runs the test's step
// inside the modal dialog. Steps read the explanation before a choice and compare it after the
// choice is made and after it is undone. Pictures are checked by the texts in their draw list and
// by counting pixels of an ink. Saving is answered by a hook or by driving Qt's own file dialog,
// and the last test reads the PNG encoder's output back through Qt.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Types `text` into `box`, keys for ASCII; as an input method puts it for the rest.
void Type(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::TabFocusReason);
    // Focus that comes by Tab selects the whole text of a line edit. Moving to the end without
    // marking drops that selection, so the new text is appended and does not replace what was
    // there.
    box->end(false);
    for (const QChar c : text) {
        // keyClick takes a char, so only ASCII can go as keys. Characters such as × in a quantity
        // or a full-width colon in a ratio are inserted directly.
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            box->insert(c);
    }
}

// The 讲解 dialog's widgets by role.
struct ExplainWindow {
    // Keep this member first: the initialisers below run in declaration order and read it. Callers
    // give just this one value and the rest follows from it.
    QtDialogWindow* dialog;
    QLineEdit* equation = dialog->Edit(res::kExplainEquation);
    // The cast gives null if the control is absent or of another class. Explain checks the
    // pointers before it runs a step.
    QComboBox* kind = qobject_cast<QComboBox*>(dialog->Control(res::kBridgeKindList));
    QComboBox* cells = qobject_cast<QComboBox*>(dialog->Control(res::kCellKindList));
    QComboBox* ionic = qobject_cast<QComboBox*>(dialog->Control(res::kIonicKindList));
    QComboBox* givenTerm = qobject_cast<QComboBox*>(dialog->Control(res::kGivenTermList));
    QLineEdit* givenQuantity = dialog->Edit(res::kGivenQuantityBox);
    QComboBox* secondTerm = qobject_cast<QComboBox*>(dialog->Control(res::kSecondTermList));
    QLineEdit* secondQuantity = dialog->Edit(res::kSecondQuantityBox);
    QPushButton* calculate = dialog->Button(res::kCalculateButton);
    QLineEdit* ratio = dialog->Edit(res::kRatioBox);
    QPushButton* rebalance = dialog->Button(res::kRatioButton);
    PictureWidget* picture = qobject_cast<PictureWidget*>(dialog->Control(res::kBridgePicture));
    QPlainTextEdit* explanation = qobject_cast<QPlainTextEdit*>(dialog->Control(res::kExplanationBox));
    QPushButton* copy = dialog->Button(res::kCopyTextButton);
    QPushButton* save = dialog->Button(res::kSavePictureButton);
    // 关闭 carries the number of Cancel.
    QPushButton* close = dialog->Button(CDialog::kCancel);
    QWidget* note = dialog->Control(res::kExplainNote);

    // The cast is not checked at run time. It holds because the windows put in here come from
    // WhenModalShown<CExplainDlg>.
    CExplainDlg& Dialog() const { return static_cast<CExplainDlg&>(dialog->Dialog()); }
};

// Types `input`, chooses line `medium` of the medium list, presses 讲解 and
// runs `step` on the 讲解 dialog; false when no 讲解 dialog opened.
bool Explain(const QString& input, int medium, const std::function<void(ExplainWindow&)>& step)
{
    CBalancerDlg main;
    QtDialogWindow& window = *QtWindow(main);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.Edit(res::kInputBox)->setText(input);
    qobject_cast<QComboBox*>(window.Control(res::kMediumList))->setCurrentIndex(medium);
    bool seen = false;
    // Set up before the click below, because that click does not return until the modal dialog has
    // closed. The step therefore runs while the click is still in progress.
    WhenModalShown<CExplainDlg>([&](QtDialogWindow* dialog) {
        seen = true;
        ExplainWindow explain{dialog};
        QVERIFY(explain.equation && explain.kind && explain.cells && explain.picture && explain.explanation && explain.copy
                && explain.save && explain.close && explain.note);
        QVERIFY(explain.ionic && explain.givenTerm && explain.givenQuantity && explain.secondTerm && explain.secondQuantity
                && explain.calculate && explain.ratio && explain.rebalance);
        step(explain);
        // A check that fails inside `step` returns from `step` alone, so this Esc still closes the
        // dialog and lets the click below return.
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
    });
    QTest::mouseClick(window.Button(res::kExplainButton), Qt::LeftButton);
    // Callers must check this value. When no dialog opened, their step did not run and none of its
    // checks could fail.
    return seen;
}

// How many pixels of the picture control, as drawn on screen, are of the
// colour of `ink`, give or take the blending of an antialiased edge.
int PixelsOf(PictureWidget* picture, korvel::Ink ink)
{
    // The control is rendered into an image, at the device pixel ratio of the screen. Counts
    // therefore grow with the resolution, and callers compare them with a low bound or with zero.
    const QImage image = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor wanted = QColor::fromRgb(korvel::InkColour(ink));
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor seen = image.pixelColor(x, y);
            // The differences of the three channels are added and may reach 24 in total: 8 off in
            // each channel still counts, 8, 8 and 9 does not. The comparison yields 0 or 1, which
            // is added to the count.
            count += std::abs(seen.red() - wanted.red()) + std::abs(seen.green() - wanted.green())
                         + std::abs(seen.blue() - wanted.blue())
                     <= 24;
        }
    }
    return count;
}

QStringList PictureTexts(const PictureWidget* picture)
{
    // Read from the draw list, not from the screen, so the result does not depend on fonts or
    // scaling and keeps the list's order.
    QStringList texts;
    for (const korvel::DrawText& text : picture->Picture().texts)
        texts << QString::fromStdString(text.text);
    return texts;
}
}   // namespace

class ExplainDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void explainShowsTheAnswerExplained_data();
    void explainShowsTheAnswerExplained();
    void singleBridgeReplacesTheDouble();
    void halfReactionHasNoSingleBridge();
    void cellChoiceWritesTheElectrodesFirst_data();
    void cellChoiceWritesTheElectrodesFirst();
    void ionicChoiceWritesTheIonsFirst_data();
    void ionicChoiceWritesTheIonsFirst();
    void calculationEndsTheExplanation_data();
    void calculationEndsTheExplanation();
    void ratioRebalancesSeveralBalances_data();
    void ratioRebalancesSeveralBalances();
    void ratioIsOnlyForSeveralBalances();
    void refusalOpensNoDialog_data();
    void refusalOpensNoDialog();
    void mixtureNameIsRefusedAsAMixture();
    void copyPutsEquationAndExplanationOnTheClipboard();
    void savePictureWritesPngOrSvg_data();
    void savePictureWritesPngOrSvg();
    void saveThatFailsSaysSo();
    void saveDialogReopensInTheLastFolder();
    void keyboardMovesAndClosesAsInTheMainDialog();
    void controlsStandWhereTheTemplatePutsThem();
    void textsFitTheirControls();
    void dialogGrowsAndThePictureWithIt();
    void pngWriterGivesTheSamePixels_data();
    void pngWriterGivesTheSamePixels();
};

void ExplainDlgTest::initTestCase() { InitDialogTests(); }

void ExplainDlgTest::explainShowsTheAnswerExplained_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("medium");
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("note");
    for (const cases::ExplainCase& row : cases::kExplainCases) {
        QStringList lines;
        for (const char* line : row.lines)
            lines << Utf8(line);
        // A null note becomes an empty string, which the test takes to mean that the bridge is
        // drawn.
        QTest::newRow(row.name) << Utf8(row.input) << row.medium << Utf8(row.equation) << lines
                                << (row.note ? Utf8(row.note) : QString());
    }
}

void ExplainDlgTest::explainShowsTheAnswerExplained()
{
    QFETCH(QString, input);
    QFETCH(int, medium);
    QFETCH(QString, equation);
    QFETCH(QStringList, lines);
    QFETCH(QString, note);
    const bool seen = Explain(input, medium, [&](ExplainWindow& explain) {
        QCOMPARE(explain.dialog->windowTitle(), Utf8(cases::kExplainCaption));
        QCOMPARE(explain.equation->text(), equation);
        // Split first, so that a line has to match as a whole, indentation included. A search in
        // the full text would accept a count of 10 inside 100.
        const QStringList shown = explain.explanation->toPlainText().split(u'\n');
        for (const QString& line : lines)
            QVERIFY2(shown.contains(line), qPrintable(line));
        // The dialog opens on the first line of the bridge list, the 双线桥; the ink checks below
        // depend on it.
        QCOMPARE(explain.kind->currentIndex(), 0);
        if (note.isEmpty()) {
            // The 双线桥: a loss arrow and a gain arrow, each in its colour.
            QVERIFY(PixelsOf(explain.picture, korvel::Ink::Loss) > 20);
            QVERIFY(PixelsOf(explain.picture, korvel::Ink::Gain) > 20);
            QVERIFY(PictureTexts(explain.picture).size() > 5);
        } else {
            // The note must be the picture's only text. With no loss ink either, no part of a
            // bridge is left behind it.
            QCOMPARE(PictureTexts(explain.picture), QStringList{note});
            QCOMPARE(PixelsOf(explain.picture, korvel::Ink::Loss), 0);
        }
        // With a note in the picture's place there is nothing to save, and no other bridge to
        // choose.
        QCOMPARE(explain.save->isEnabled(), note.isEmpty());
        QCOMPARE(explain.kind->isEnabled(), note.isEmpty());
    });
    QVERIFY(seen);
}

void ExplainDlgTest::cellChoiceWritesTheElectrodesFirst_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("medium");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("opening");
    // A row's opening ends in a line break, so it can be joined directly to the explanation that
    // follows it.
    for (const cases::CellCase& row : cases::kCellCases)
        QTest::newRow(row.name) << Utf8(row.input) << row.medium << row.cell << Utf8(row.opening);
}

void ExplainDlgTest::cellChoiceWritesTheElectrodesFirst()
{
    QFETCH(QString, input);
    QFETCH(int, medium);
    QFETCH(int, cell);
    QFETCH(QString, opening);
    const bool seen = Explain(input, medium, [&](ExplainWindow& explain) {
        QCOMPARE(explain.cells->count(), 3);
        QCOMPARE(explain.cells->currentIndex(), 0);
        const QString rest = explain.explanation->toPlainText();
        explain.cells->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < cell; ++i)
            QTest::keyClick(explain.cells, Qt::Key_Down);
        QCOMPARE(explain.explanation->toPlainText(), opening + rest);
        // What 复制 would take follows the choice as well, not just the box on screen.
        QVERIFY(explain.Dialog().CopiedText().find(opening.toStdString()) != std::string::npos);
        for (int i = 0; i < cell; ++i)
            QTest::keyClick(explain.cells, Qt::Key_Up);
        QCOMPARE(explain.explanation->toPlainText(), rest);
    });
    QVERIFY(seen);
}

void ExplainDlgTest::ionicChoiceWritesTheIonsFirst_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("ionic");
    QTest::addColumn<QString>("opening");
    for (const cases::IonicCase& row : cases::kIonicCases)
        QTest::newRow(row.name) << Utf8(row.input) << row.ionic << Utf8(row.opening);
}

// After the cell's lines, if any: the ionic lines, then the explanation.
void ExplainDlgTest::ionicChoiceWritesTheIonsFirst()
{
    QFETCH(QString, input);
    QFETCH(int, ionic);
    QFETCH(QString, opening);
    const bool seen = Explain(input, 0, [&](ExplainWindow& explain) {
        QStringList lines;
        for (int i = 0; i < explain.ionic->count(); ++i)
            lines << explain.ionic->itemText(i);
        // The joined comparison checks number, order and wording of the lines at once.
        QCOMPARE(lines.join(u'\n'), Utf8(cases::kIonicLines));
        QCOMPARE(explain.ionic->currentIndex(), 0);
        // The plain explanation, read while the ionic list stands on its first line; the
        // comparisons below build on it.
        const QString rest = explain.explanation->toPlainText();
        explain.ionic->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < ionic; ++i)
            QTest::keyClick(explain.ionic, Qt::Key_Down);
        QCOMPARE(explain.explanation->toPlainText(), opening + rest);
        QVERIFY(explain.Dialog().CopiedText().find(opening.toStdString()) != std::string::npos);
        // A cell chosen too comes first.
        explain.cells->setCurrentIndex(1);
        // One step up and one down ends on the same ionic line, after two changes that write the
        // text with the cell now chosen.
        QTest::keyClick(explain.ionic, Qt::Key_Up);
        QTest::keyClick(explain.ionic, Qt::Key_Down);
        // The cell's own lines are not compared, only their place: the ionic lines and the
        // explanation still end the text, and something now stands before them.
        QVERIFY(explain.explanation->toPlainText().endsWith(opening + rest));
        QVERIFY(!explain.explanation->toPlainText().startsWith(opening));
        for (int i = 0; i < ionic; ++i)
            QTest::keyClick(explain.ionic, Qt::Key_Up);
        explain.cells->setFocus(Qt::TabFocusReason);
        QTest::keyClick(explain.cells, Qt::Key_Up);
        QCOMPARE(explain.explanation->toPlainText(), rest);
    });
    QVERIFY(seen);
}

void ExplainDlgTest::calculationEndsTheExplanation_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("term");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("secondQuantity");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("last");
    for (const cases::CalculationCase& row : cases::kCalculationCases)
        QTest::newRow(row.name) << Utf8(row.input) << row.term << Utf8(row.quantity) << row.second
                                << Utf8(row.secondQuantity) << row.byEnter << Utf8(row.last);
}

// The 已知 lists hold the terms; a quantity typed and 计算 (or Enter) puts
// the steps, or the refusal, after the explanation, and an empty box takes them away.
void ExplainDlgTest::calculationEndsTheExplanation()
{
    QFETCH(QString, input);
    QFETCH(int, term);
    QFETCH(QString, quantity);
    QFETCH(int, second);
    QFETCH(QString, secondQuantity);
    QFETCH(bool, byEnter);
    QFETCH(QString, last);
    const bool seen = Explain(input, 0, [&](ExplainWindow& explain) {
        // The expected terms are known for this one equation; the other rows skip the comparison.
        if (input == Utf8(cases::kCalculationInput)) {
            QStringList terms;
            for (int i = 0; i < explain.givenTerm->count(); ++i)
                terms << explain.givenTerm->itemText(i);
            QCOMPARE(terms.join(u'\n'), Utf8(cases::kCalculationTerms));
            QCOMPARE(explain.secondTerm->count(), terms.size() + 1);
            QCOMPARE(explain.secondTerm->itemText(1), terms[0]);
        }
        QCOMPARE(explain.givenTerm->currentIndex(), 0);
        QCOMPARE(explain.secondTerm->currentIndex(), 0);
        const QString rest = explain.explanation->toPlainText();
        explain.givenTerm->setCurrentIndex(term);
        explain.secondTerm->setCurrentIndex(second);
        // The second quantity goes in before the first, since Enter in the first box calculates at
        // once with what the other controls hold then.
        explain.secondQuantity->setText(secondQuantity);
        Type(explain.givenQuantity, quantity);
        if (byEnter)
            QTest::keyClick(explain.givenQuantity, Qt::Key_Return);
        else
            QTest::mouseClick(explain.calculate, Qt::LeftButton);
        // 关闭 is the default button, so an Enter that the quantity box let through would have
        // closed the dialog.
        QVERIFY(explain.dialog->isVisible());
        const QString shown = explain.explanation->toPlainText();
        // The explanation stays untouched, with the steps or the refusal after it. On failure the
        // message shows the added part alone.
        QVERIFY2(shown.startsWith(rest + u'\n') && shown.endsWith(last), qPrintable(shown.mid(rest.size())));
        // A last line that begins with 答 comes from a finished calculation, which must also show
        // its working. A refusal skips this check.
        if (last.startsWith(QStringLiteral("答")))
            QVERIFY(shown.contains(QStringLiteral("\n设：")) || shown.contains(QStringLiteral("\n判断：")));
        QCOMPARE(explain.givenQuantity->text(), quantity);
        // With both boxes blank, 计算 removes the earlier steps and leaves the explanation as it was
        // before.
        explain.givenQuantity->clear();
        explain.secondQuantity->clear();
        QTest::mouseClick(explain.calculate, Qt::LeftButton);
        QCOMPARE(explain.explanation->toPlainText(), rest);
    });
    QVERIFY(seen);
}

void ExplainDlgTest::ratioRebalancesSeveralBalances_data()
{
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("refusal");
    // An empty refusal stands for a ratio that rebalances. In the rows with a refusal the expected
    // equation is the first balance, since the equation must then stay as it was.
    for (const cases::RatioCase& row : cases::kRatioCases)
        QTest::newRow(row.name) << Utf8(row.ratio) << row.byEnter << Utf8(row.equation)
                                << (row.refusal ? Utf8(row.refusal) : QString());
}

// The ratio typed rebalances: the equation, the picture and the explanation
// are those of the new answer, and a blank box goes back to the first.
void ExplainDlgTest::ratioRebalancesSeveralBalances()
{
    QFETCH(QString, ratio);
    QFETCH(bool, byEnter);
    QFETCH(QString, equation);
    QFETCH(QString, refusal);
    const bool seen = Explain(Utf8(cases::kSeveralBalances), 0, [&](ExplainWindow& explain) {
        // The row's result is told apart from this starting point, so it is checked before
        // anything is typed.
        QCOMPARE(explain.equation->text(), Utf8(cases::kFirstBalance));
        QVERIFY(explain.ratio->isEnabled() && explain.rebalance->isEnabled());
        const QString first = explain.explanation->toPlainText();
        const QStringList firstTexts = PictureTexts(explain.picture);
        Type(explain.ratio, ratio);
        if (byEnter)
            QTest::keyClick(explain.ratio, Qt::Key_Return);
        else
            QTest::mouseClick(explain.rebalance, Qt::LeftButton);
        // Enter in the ratio box must rebalance and not press the default button, which would
        // close the dialog.
        QVERIFY(explain.dialog->isVisible());
        QCOMPARE(explain.equation->text(), equation);
        const QString shown = explain.explanation->toPlainText();
        if (!refusal.isEmpty()) {
            // A refusal is put as one line above the explanation of the first balance, which
            // otherwise stays the same.
            QCOMPARE(shown, refusal + u'\n' + first);
        } else {
            // In the ratio's balance 16 Cl go down to NaCl and take one electron each, while one
            // Cl gives 1 and three give 5 each: 1 + 15 = 16. The first balance has 6 NaCl, hence 6
            // electrons.
            QVERIFY(shown.contains(QStringLiteral("   转移电子数：16")));
            // The line break ends the number, so this looks for the first balance's count as a
            // complete line.
            QVERIFY(!shown.contains(QStringLiteral("   转移电子数：6\n")));
            QVERIFY(PictureTexts(explain.picture) != firstTexts);
            QVERIFY(explain.Dialog().CopiedText().starts_with(equation.toStdString() + '\n'));
            // The calculation goes by the new coefficients.
            explain.givenTerm->setCurrentIndex(0);
            explain.givenQuantity->setText(QStringLiteral("1mol"));
            QTest::mouseClick(explain.calculate, Qt::LeftButton);
            // The step 写 has to quote the equation now shown. Coefficients remembered from the
            // first balance would give the old one here.
            QVERIFY(explain.explanation->toPlainText().contains(QStringLiteral("写：") + equation));
            // The calculation is taken away before the ratio is undone. Otherwise its steps could
            // still follow the explanation when that is compared with `first`.
            explain.givenQuantity->clear();
            QTest::mouseClick(explain.calculate, Qt::LeftButton);
        }
        // A blank ratio is no error: it restores the first balance, and equation, explanation and
        // picture texts are compared with what was read at the start.
        explain.ratio->clear();
        QTest::mouseClick(explain.rebalance, Qt::LeftButton);
        QCOMPARE(explain.equation->text(), Utf8(cases::kFirstBalance));
        QCOMPARE(explain.explanation->toPlainText(), first);
        QCOMPARE(PictureTexts(explain.picture), firstTexts);
    });
    QVERIFY(seen);
}

void ExplainDlgTest::ratioIsOnlyForSeveralBalances()
{
    const bool seen = Explain(Utf8(cases::kRedox), 0, [](ExplainWindow& explain) {
        QVERIFY(!explain.ratio->isEnabled());
        QVERIFY(!explain.rebalance->isEnabled());
        // An equation of one balance has no ratio to choose, but quantities can still be
        // calculated from it.
        QVERIFY(explain.calculate->isEnabled());
    });
    QVERIFY(seen);
}

void ExplainDlgTest::singleBridgeReplacesTheDouble()
{
    const bool seen = Explain(Utf8(cases::kRedox), 0, [](ExplainWindow& explain) {
        // Kept as an image, so that going back to the 双线桥 can be compared pixel for pixel.
        const QImage doubleBridge = explain.picture->grab().toImage();
        explain.kind->setFocus(Qt::TabFocusReason);
        QTest::keyClick(explain.kind, Qt::Key_Down);
        QCOMPARE(explain.kind->currentIndex(), 1);
        QVERIFY(explain.picture->grab().toImage() != doubleBridge);
        // Two Mn go from +7 to +2 and take 5 electrons each, ten Cl give one each: 10 either way.
        QVERIFY(PictureTexts(explain.picture).contains(QStringLiteral("10e⁻")));
        QVERIFY(PixelsOf(explain.picture, korvel::Ink::Transfer) > 20);
        // The 单线桥 has an ink of its own. Loss ink left in the picture would mean that the 双线桥 was
        // not cleared.
        QCOMPARE(PixelsOf(explain.picture, korvel::Ink::Loss), 0);
        QVERIFY(explain.save->isEnabled());
        QTest::keyClick(explain.kind, Qt::Key_Up);
        QCOMPARE(explain.picture->grab().toImage(), doubleBridge);
    });
    QVERIFY(seen);
}

// No 单线桥 can be drawn within the reactants of a half-reaction: the
// picture says so and nothing can be saved, but the 双线桥 is one choice away.
void ExplainDlgTest::halfReactionHasNoSingleBridge()
{
    const bool seen = Explain(Utf8(cases::kHalfReaction), cases::kHalfReactionMedium, [](ExplainWindow& explain) {
        // The 双线桥 is shown first and can be saved, so the change after the key press comes from
        // the choice of bridge alone.
        QVERIFY(explain.save->isEnabled());
        explain.kind->setFocus(Qt::TabFocusReason);
        QTest::keyClick(explain.kind, Qt::Key_Down);
        QCOMPARE(PictureTexts(explain.picture), QStringList{Utf8(cases::kOneSidedNote)});
        QVERIFY(!explain.save->isEnabled());
        // The list has to stay enabled here, unlike for an equation without electron transfer,
        // because it is the way back to the 双线桥.
        QVERIFY(explain.kind->isEnabled());
        QTest::keyClick(explain.kind, Qt::Key_Up);
        QVERIFY(explain.save->isEnabled());
        // Mn is reduced from +7 to +2, so the bridge of this half-reaction has a gain to draw, and
        // gain ink is what is counted.
        QVERIFY(PixelsOf(explain.picture, korvel::Ink::Gain) > 20);
    });
    QVERIFY(seen);
}

void ExplainDlgTest::refusalOpensNoDialog_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("selected");
    // The row is left out by comparing characters through string_view; != between two char
    // pointers would compare addresses.
    for (const cases::RefusalCase& row : cases::kRefusalCases)
        if (std::string_view(row.input) != "H2+O2=22H2O")   // typed coefficients are checked and explained
            QTest::newRow(row.name) << Utf8(row.input) << row.start << Utf8(row.selected);
}

namespace {
// Presses 讲解; whether a dialog opened (closed again at once).
bool ExplainOpensADialog(QtDialogWindow& window)
{
    bool opened = false;
    // Queued before the click, because a click that opens a modal dialog does not return while it
    // runs. The dialog's own event loop then fires the timer, which closes it.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    QTest::mouseClick(window.Button(res::kExplainButton), Qt::LeftButton);
    return opened;
}
}   // namespace

// 讲解 on a refusal does what 配平 does: the message, and the place selected.
void ExplainDlgTest::refusalOpensNoDialog()
{
    QFETCH(QString, input);
    QFETCH(int, start);
    QFETCH(QString, selected);
    CBalancerDlg main;
    QtDialogWindow& window = *QtWindow(main);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit* box = window.Edit(res::kInputBox);
    box->setText(input);
    // 配平 is pressed first to learn the message, so the comparison below is between the two buttons
    // and the message need not be in the table.
    QTest::mouseClick(window.Button(res::kBalanceButton), Qt::LeftButton);
    const QString message = window.Edit(res::kResultBox)->text();
    // Cleared so that the message found afterwards can only have been written by 讲解, not left over
    // from 配平.
    window.Edit(res::kResultBox)->clear();
    QVERIFY(!ExplainOpensADialog(window));
    QCOMPARE(window.Edit(res::kResultBox)->text(), message);
    QVERIFY(box->hasFocus());
    // QLineEdit counts UTF-16 units, as the table does, so the place needs no conversion. In the
    // row with two 😀-like halves, H2+O2=H2O takes places 0 to 8 and the selection starts at 9.
    QCOMPARE(box->selectionStart(), start);
    QCOMPARE(box->selectedText(), selected);
}

// 讲解 on a name the table knows as a mixture: no dialog, the refusal with
// the main components, and the name selected.
void ExplainDlgTest::mixtureNameIsRefusedAsAMixture()
{
    CBalancerDlg main;
    QtDialogWindow& window = *QtWindow(main);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit* box = window.Edit(res::kInputBox);
    // The leading blank moves the name to place 1, which shows that the selection is counted in
    // the text as typed and not after trimming.
    box->setText(Utf8(" 漂白粉"));
    QVERIFY(!ExplainOpensADialog(window));
    QCOMPARE(window.Edit(res::kResultBox)->text(), Utf8("该名称表示混合物，不是纯净物"));
    // The components go into the second result box, so the refusal in the first one stays a
    // message by itself.
    QCOMPARE(window.Edit(res::kRightAnswerBox)->text(), Utf8("主要成分：Ca(ClO)2、CaCl2"));
    QCOMPARE(box->selectionStart(), 1);
    QCOMPARE(box->selectedText(), Utf8("漂白粉"));
}

void ExplainDlgTest::copyPutsEquationAndExplanationOnTheClipboard()
{
    const bool seen = Explain(Utf8(cases::kRedox), 0, [](ExplainWindow& explain) {
        // Known text is put there first, so that a copy that does nothing cannot pass on what an
        // earlier test left behind.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(explain.copy, Qt::LeftButton);
        const QString copied = QApplication::clipboard()->text();
        // The layout of the copied text: the equation, a line break, the explanation as shown, and
        // a line break at the end.
        QCOMPARE(copied, explain.equation->text() + u'\n' + explain.explanation->toPlainText() + u'\n');
        QVERIFY(copied.startsWith(Utf8(cases::kRedoxBalanced) + QStringLiteral("\n化合价：\n")));
        // Other tests read CopiedText instead of the clipboard; this comparison is what lets them.
        QCOMPARE(copied, QString::fromStdString(explain.Dialog().CopiedText()));
        // 已复制 for a moment, as on the web page, and the explanation not scrolled back.
        const auto* note = qobject_cast<QLabel*>(explain.note);
        QCOMPARE(note->text(), Utf8(cases::kCopiedNote));
        // The macro keeps the event loop running while it waits, so the note can be cleared by
        // then. It fails if the text still stands after 5 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(note->text(), QString(), 5000);
    });
    QVERIFY(seen);
}

void ExplainDlgTest::savePictureWritesPngOrSvg_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("PNG, the extension added") << 0 << "bridge"
                                              << "bridge.png";
    // The extension is recognised in capitals and kept as typed, without a second one being added.
    QTest::newRow("SVG, the extension typed") << 1 << "bridge.SVG"
                                              << "bridge.SVG";
    // The type follows the extension typed.
    QTest::newRow("a PNG name under SVG") << 1 << "bridge.png"
                                          << "bridge.png";
    QTest::newRow("an SVG name under PNG") << 0 << "x.svg"
                                           << "x.svg";
    // An extension that is neither picture type counts as part of the name, so .png is added after
    // it and does not replace it.
    QTest::newRow("another extension kept") << 0 << "bridge.v2"
                                            << "bridge.v2.png";
}

void ExplainDlgTest::savePictureWritesPngOrSvg()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    std::string suggested;
    // The hook answers in place of the file dialog. It receives the suggested name in `path`,
    // overwrites it with the row's name, sets the line of the type list, and returns true for a
    // choice made.
    CDialog::SetSaveFileNameHook([&](std::string& path, int& chosen) {
        suggested = path;
        path = folder.filePath(typed).toStdString();
        chosen = type;
        return true;
    });
    const bool seen = Explain(Utf8(cases::kRedox), 0, [&](ExplainWindow& explain) {
        QTest::mouseClick(explain.save, Qt::LeftButton);
        // The suggestion names the bridge that is shown, with the extension of the first type.
        QCOMPARE(QString::fromStdString(suggested), QStringLiteral("双线桥.png"));
        const QString path = folder.filePath(written);
        // The note has to name the file really written, including an extension that was added.
        QCOMPARE(qobject_cast<QLabel*>(explain.note)->text(), Utf8(cases::kSavedNote) + path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const korvel::DrawList& picture = explain.Dialog().Picture().drawing;
        if (written.endsWith(QStringLiteral(".png"))) {
            // These eight bytes open a PNG file, so the content is checked and not just the name.
            QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
            const QImage image = QImage::fromData(bytes, "PNG");
            // The PNG is drawn at twice the size of the draw list; an SVG needs no such factor.
            QCOMPARE(image.size(), ScaledSize(picture, 2));
            // The corner has the colour of paper, so the background was painted and not left
            // transparent.
            QCOMPARE(image.pixel(0, 0), QColor::fromRgb(korvel::kPaperColour).rgb());
        } else {
            QXmlStreamReader reader(bytes);
            QVERIFY(reader.readNextStartElement());
            QCOMPARE(reader.name(), QStringLiteral("svg"));
            // The reader reports malformed XML only when it gets there, so the whole document is
            // read before the error is asked for.
            while (!reader.atEnd())
                reader.readNext();
            QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
            // The label is stored as UTF-8 text and can be found in the bytes.
            QVERIFY(bytes.contains("失去"));
        }
    });
    // The hook holds references to locals of this function, so it is taken out before they go out
    // of scope.
    CDialog::SetSaveFileNameHook(nullptr);
    QVERIFY(seen);
}

// Qt's own save dialog, answered twice: the second time it opens in the
// folder of the first.
void ExplainDlgTest::saveDialogReopensInTheLastFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QStringList opened;
    const auto answer = [&](const QString& name) {
        // Has to be queued before the click that opens the file dialog; it fires in that dialog's
        // event loop. `name` is copied because the call to `answer` has returned by then.
        QTimer::singleShot(0, [&opened, &folder, name] {
            // The file dialog opens above the 讲解 dialog, which is modal itself, and the topmost
            // modal widget is the one returned.
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!files)
                return;
            opened << files->directory().absolutePath();
            files->selectFile(folder.filePath(name));
            // Called by name because accept is protected in QFileDialog.
            QMetaObject::invokeMethod(files, "accept");
        });
    };
    const bool seen = Explain(Utf8(cases::kRedox), 0, [&](ExplainWindow& explain) {
        answer(QStringLiteral("first.png"));
        QTest::mouseClick(explain.save, Qt::LeftButton);
        answer(QStringLiteral("second.png"));
        QTest::mouseClick(explain.save, Qt::LeftButton);
        QCOMPARE(qobject_cast<QLabel*>(explain.note)->text(),
                 Utf8(cases::kSavedNote) + folder.filePath(QStringLiteral("second.png")));
    });
    QVERIFY(seen);
    // Checked before opened[1] is read. A file dialog that was not recognised would leave the list
    // shorter.
    QCOMPARE(opened.size(), 2);
    // Just the second folder is compared; where the first dialog opens depends on the machine.
    QCOMPARE(opened[1], QDir(folder.path()).absolutePath());
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("first.png"))));
}

void ExplainDlgTest::saveThatFailsSaysSo()
{
    QTemporaryDir folder;
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const QString path = folder.filePath(QStringLiteral("missing/bridge.png"));
    CDialog::SetSaveFileNameHook([&](std::string& chosen, int& type) {
        chosen = path.toStdString();
        type = 0;
        return true;
    });
    const bool seen = Explain(Utf8(cases::kRedox), 0, [&](ExplainWindow& explain) {
        QTest::mouseClick(explain.save, Qt::LeftButton);
        QCOMPARE(qobject_cast<QLabel*>(explain.note)->text(), Utf8(cases::kSaveFailedNote) + path);
        // A failed save is told in the note and leaves the dialog open, so another place can be
        // tried.
        QVERIFY(explain.dialog->isVisible());
    });
    CDialog::SetSaveFileNameHook(nullptr);
    QVERIFY(seen);
}

// Tab runs through the controls in template order from the equation box;
// Enter presses the focused button, and elsewhere 关闭; Esc closes too, and
// the main dialog stays as it was.
void ExplainDlgTest::keyboardMovesAndClosesAsInTheMainDialog()
{
    CBalancerDlg main;
    QtDialogWindow& window = *QtWindow(main);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Edit(res::kInputBox)->setText(Utf8(cases::kRedox));
    // Two rounds from the same main dialog: in the first, Enter in the explanation closes through
    // the default button; in the second, Enter on 复制 copies and stays, and Esc closes.
    for (const bool onCopy : {false, true}) {
        bool seen = false;
        WhenModalShown<CExplainDlg>([&](QtDialogWindow* dialog) {
            seen = true;
            ExplainWindow explain{dialog};
            QCOMPARE(dialog->focusWidget(), explain.equation);
            // The 比例 row is disabled for an equation of one balance.
            const QList<QWidget*> order{explain.kind,          explain.cells,      explain.ionic,          explain.givenTerm,
                                        explain.givenQuantity, explain.secondTerm, explain.secondQuantity, explain.calculate,
                                        explain.explanation,   explain.copy,       explain.save,           explain.close,
                                        explain.equation};
            // The list ends with the equation box, where the focus began, so the last Tab also
            // checks that the order wraps round.
            for (QWidget* next : order) {
                QTest::keyClick(KeyTarget(dialog), Qt::Key_Tab);
                QCOMPARE(dialog->focusWidget(), next);
            }
            if (onCopy) {
                // Emptied first, so the text found below must come from this press of Enter.
                QApplication::clipboard()->clear();
                explain.copy->setFocus(Qt::TabFocusReason);
                QTest::keyClick(explain.copy, Qt::Key_Return);
                QVERIFY(dialog->isVisible());
                QVERIFY(QApplication::clipboard()->text().startsWith(Utf8(cases::kRedoxBalanced)));
                QTest::keyClick(explain.copy, Qt::Key_Escape);
            } else {
                explain.explanation->setFocus(Qt::TabFocusReason);
                QTest::keyClick(explain.explanation, Qt::Key_Return);
            }
            QVERIFY(!dialog->isVisible());
        });
        QTest::mouseClick(window.Button(res::kExplainButton), Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(window.isVisible());
        // Back in the input box, to correct or type the next equation.
        QCOMPARE(window.focusWidget(), window.Edit(res::kInputBox));
        QCOMPARE(window.Edit(res::kInputBox)->text(), Utf8(cases::kRedox));
        // 讲解 leaves the balanced equation in the result box, just as 配平 would, and closing the
        // dialog does not take it away.
        QCOMPARE(window.Edit(res::kResultBox)->text(), Utf8(cases::kRedoxBalanced));
    }
}

void ExplainDlgTest::controlsStandWhereTheTemplatePutsThem()
{
    const bool seen = Explain(Utf8(cases::kRedox), 0, [](ExplainWindow& explain) {
        // Equation over the lists over the 已知 row over the 比例 row over the
        // picture over the explanation over the buttons.
        QVERIFY(explain.equation->geometry().bottom() < explain.kind->y());
        QCOMPARE(explain.ionic->y(), explain.kind->y());
        QVERIFY(explain.kind->geometry().bottom() < explain.givenTerm->y());
        QVERIFY(explain.givenQuantity->geometry().bottom() < explain.ratio->y());
        QVERIFY(explain.secondQuantity->geometry().right() < explain.calculate->x());
        QVERIFY(explain.rebalance->geometry().bottom() < explain.picture->y());
        QVERIFY(explain.picture->geometry().bottom() < explain.explanation->y());
        QVERIFY(explain.explanation->geometry().bottom() < explain.copy->y());
        QCOMPARE(explain.save->y(), explain.copy->y());
        QCOMPARE(explain.close->y(), explain.copy->y());
        // This is what lets Enter close the dialog from controls that do not use the key
        // themselves.
        QVERIFY(explain.close->isDefault());
        QVERIFY(explain.explanation->isReadOnly());
        QVERIFY(explain.equation->isReadOnly());
        // The 双线桥 of this equation fits the picture at its own size.
        const korvel::DrawList& picture = explain.picture->Picture();
        QVERIFY(picture.width <= explain.picture->contentsRect().width());
        QVERIFY(picture.height <= explain.picture->contentsRect().height());
    });
    QVERIFY(seen);
}

// Run at the screen resolution ctest sets (KORVEL_TEST_DPI, 96 unless set;
// 144 for a screen at 150 %): every button, one-line label and list line of the main
// and the 讲解 dialogs fits its control.
void ExplainDlgTest::textsFitTheirControls()
{
    // A value that is not a number is read as 0 and fails the first comparison in `check`.
    const int dpi = qEnvironmentVariableIsSet("KORVEL_TEST_DPI") ? qEnvironmentVariableIntValue("KORVEL_TEST_DPI") : 96;
    const auto check = [dpi](QWidget* dialog) {
        // Qt scales a screen of more than 96 DPI as a whole: its pixels per
        // device-independent pixel, and text measured where it is drawn.
        QCOMPARE(dialog->devicePixelRatioF(), dpi / 96.0);
        // 9 points at 96 DPI are 9 * 96 / 72 = 12 pixels. The number stays 12 at 144 DPI, because
        // the ratio of 1.5 is applied apart from the font.
        QCOMPARE(QFontInfo(dialog->font()).pixelSize(), 12);
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            // The margin is taken off on both sides, so a text that touches the button's frame
            // fails too.
            const int room = button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= room, qPrintable(button->text()));
        }
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            // A label of several lines would be measured as one long line, and an empty one has
            // nothing to fit.
            if (label->text().contains(u'\n') || label->text().isEmpty())
                continue;
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
            QVERIFY2(label->fontMetrics().height() <= label->height(), qPrintable(label->text()));
        }
        for (const QComboBox* list : dialog->findChildren<QComboBox*>()) {
            QStyleOptionComboBox option;
            // Gives the style the size and state of the list, from which it works out the text
            // field without the arrow. The full width of the control would be too generous.
            option.initFrom(list);
            const int field =
                list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
            for (int i = 0; i < list->count(); ++i)
                QVERIFY2(list->fontMetrics().horizontalAdvance(list->itemText(i)) <= field, qPrintable(list->itemText(i)));
            QVERIFY(list->fontMetrics().height() <= list->height());
        }
    };
    CBalancerDlg main;
    QtDialogWindow& window = *QtWindow(main);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    check(&window);
    window.Edit(res::kInputBox)->setText(Utf8(cases::kRedox));
    bool seen = false;
    WhenModalShown<CExplainDlg>([&](QtDialogWindow* dialog) {
        seen = true;
        check(dialog);
        // The equation and the save note fit their boxes too.
        const QLineEdit* equation = dialog->Edit(res::kExplainEquation);
        QVERIFY(equation->fontMetrics().horizontalAdvance(equation->text()) < equation->width());
        const QWidget* note = dialog->Control(res::kExplainNote);
        // A note of ordinary length has to fit as it is, without being shortened.
        const QString longNote = Utf8(cases::kSaveFailedNote) + QStringLiteral("/home/student/Documents/双线桥.png");
        QVERIFY(note->fontMetrics().horizontalAdvance(longNote) <= note->width());
        // A longer path loses its middle, not the file name.
        const QString deep = Utf8(cases::kSavedNote)
                             + QStringLiteral(
                                 "/home/student/Documents/化学/高一上学期/第一章第三节氧化还原反应/练习册/双线桥.png");
        const QString shown = PathLabel::Elided(deep, note->fontMetrics(), note->width());
        // Both ends have to survive: the words that say what happened and the file name. The
        // ellipsis shows that something was cut, and the result must really fit the width.
        QVERIFY2(shown.startsWith(Utf8(cases::kSavedNote)) && shown.endsWith(QStringLiteral("/双线桥.png"))
                     && shown.contains(u'…') && note->fontMetrics().horizontalAdvance(shown) <= note->width(),
                 qPrintable(shown));
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
    });
    QTest::mouseClick(window.Button(res::kExplainButton), Qt::LeftButton);
    QVERIFY(seen);
}

// A long equation is shrunk to fit the picture; a larger (or maximised)
// window gives it room: the picture and the explanation grow, the buttons
// keep to the bottom, 关闭 to the corner.
void ExplainDlgTest::dialogGrowsAndThePictureWithIt()
{
    const QString longEquation = QStringLiteral("K4Fe(CN)6+KMnO4+H2SO4=K2SO4+MnSO4+Fe2(SO4)3+HNO3+CO2+H2O");
    const bool seen = Explain(longEquation, 0, [&](ExplainWindow& explain) {
        QtDialogWindow* window = explain.dialog;
        QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        // The opening size is the smallest one, so the positions can only be stretched, and
        // controls are not pushed into each other.
        QCOMPARE(window->minimumSize(), window->size());
        QVERIFY(window->maximumWidth() > window->width());
        // Reads the control's size at the time of the call, so the same question can be asked
        // before and after the resize.
        const auto fit = [&] {
            const korvel::DrawList& picture = explain.picture->Picture();
            return FitPicture(picture.width, picture.height, explain.picture->width(), explain.picture->height()).scale;
        };
        const double smallScale = fit();
        QVERIFY2(smallScale < 1, std::to_string(smallScale).c_str());
        const QRect picture = explain.picture->geometry();
        const QRect text = explain.explanation->geometry();
        const QRect copy = explain.copy->geometry();
        const QRect close = explain.close->geometry();
        window->resize(window->width() + 400, window->height() + 200);
        // Of the 200 pixels of extra height the picture takes 120 and the explanation 80. Its top
        // moves down 120 and its bottom 200; the full 400 of extra width goes to both.
        QCOMPARE(explain.picture->geometry(), picture.adjusted(0, 0, 400, 120));
        QCOMPARE(explain.explanation->geometry(), text.adjusted(0, 120, 400, 200));
        QCOMPARE(explain.copy->geometry(), copy.translated(0, 200));
        // 关闭 follows the right edge as well as the bottom, while 复制 keeps its distance from the
        // left. Neither changes size.
        QCOMPARE(explain.close->geometry(), close.translated(400, 200));
        // Wider than the picture was before the resize, so the equation box has grown too.
        QVERIFY(explain.equation->width() > picture.width());
        QVERIFY(fit() > smallScale);
    });
    QVERIFY(seen);
}

void ExplainDlgTest::pngWriterGivesTheSamePixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("paper");
    QTest::newRow("one pixel") << 1 << 1 << false;
    // A row of 3 pixels has 9 bytes, not a multiple of 4, so padding added to rows would show up
    // as shifted colours.
    QTest::newRow("odd rows") << 3 << 5 << false;
    // 300 * 200 * 3 is 180,000 bytes, more than the 32,768 that a deflate match can reach back.
    QTest::newRow("more than one window of matches") << 300 << 200 << false;
    QTest::newRow("a picture's size, mostly paper") << 1746 << 360 << true;
}

// The Win32 part's PNG files, read back by Qt's own decoder.
void ExplainDlgTest::pngWriterGivesTheSamePixels()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, paper);
    std::vector<std::uint8_t> rgb;
    // Rows run from top to bottom with three bytes a pixel and nothing between rows. On paper the
    // ink is a slanted line: in row 10, x / 4 may be 9 to 11, so x from 36 to 47 is ink.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Paper with a line of ink across it, or colours that change everywhere.
            const bool ink = std::abs(x / 4 - y) < 2;
            // The cast keeps the low eight bits: x = 50, y = 10 gives 360, stored as 104. The
            // colours so change from pixel to pixel and compress badly.
            rgb.push_back(paper ? (ink ? 0x20 : 0xFF) : static_cast<std::uint8_t>(x * 7 + y));
            rgb.push_back(paper ? (ink ? 0x40 : 0xFF) : static_cast<std::uint8_t>(y * 13));
            rgb.push_back(paper ? (ink ? 0xC0 : 0xFF) : static_cast<std::uint8_t>(x ^ y));
        }
    }
    const std::string png = EncodePng(width, height, rgb);
    // The paper picture has 1746 * 360 * 3 = 1,885,680 bytes, so its PNG may take 37,713 at the
    // most. Storing the rows uncompressed would fail here.
    if (paper)
        QVERIFY2(png.size() * 50 < rgb.size(), std::to_string(png.size()).c_str());
    const QImage image = QImage::fromData(QByteArray::fromStdString(png), "PNG");
    QCOMPARE(image.size(), QSize(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Widened before multiplying, then three bytes a pixel: with a width of 3, pixel x = 1
            // of row 2 starts at (2 * 3 + 1) * 3 = 21.
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
                                    + static_cast<std::size_t>(x))
                                   * 3;
            // qRgb is fully opaque, so a decoded pixel with transparency would differ even if its
            // colours were right.
            QCOMPARE(image.pixel(x, y), qRgb(rgb[at], rgb[at + 1], rgb[at + 2]));
        }
    }
    // Pixel data that does not match the given size is answered with an empty string, not with a
    // broken file.
    QVERIFY(EncodePng(width, height, {}).empty());
}

QTEST_MAIN(ExplainDlgTest)
#include "explaindlg_test.moc"

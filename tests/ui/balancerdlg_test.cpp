// The three dialogs of the program, driven as a user would: typing, clicking,
// Enter and Esc, the context menu.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "aboutbox.h"
#include "dialog_cases.h"
#include "dialogunits.h"
#include "explaindlg.h"
#include "korveldlg.h"
#include "qtdialoghost.h"
#include "resource.h"
#include "suggestion.h"
#include "uitestsupport.h"

namespace cases = dialog_cases;
// QTest keeps column values in a QVariant, so the enum must be known to the meta-type system
// before addColumn and QFETCH can name it. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(cases::EnterDoes)

namespace {

// The case tables hold plain char strings with Chinese text in them, so they are decoded
// explicitly as UTF-8. A null pointer gives a null QString, which QCOMPARE treats as equal to an
// empty one.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

const QString kExample = Utf8(cases::kExample);
const QString kExampleBalanced = Utf8(cases::kExampleBalanced);

// The main dialog as the program shows it, with its widgets by role.
struct ShownMainDialog {
    // Members are initialised in the order they are declared: the dialog object, then its window,
    // then the widgets looked up in that window. Moving dlg or dialog further down would make the
    // later initialisers read something not yet constructed.
    CBalancerDlg dlg;
    // A reference taken straight after construction, so the window must exist before the dialog is
    // shown or run modally.
    QtDialogWindow& dialog = *QtWindow(dlg);
    QLineEdit* input = dialog.Edit(res::kInputBox);
    QLineEdit* result = dialog.Edit(res::kResultBox);
    QPushButton* balance = dialog.Button(res::kBalanceButton);
    QPushButton* reset = dialog.Button(res::kResetButton);
    QPushButton* advice = dialog.Button(res::kAdviceButton);
    QPushButton* explain = dialog.Button(res::kExplainButton);
    QPushButton* check = dialog.Button(res::kCheckButton);
    QLineEdit* rightAnswer = dialog.Edit(res::kRightAnswerBox);
    // The cast gives null if the control is another kind of widget. mediumCompletesTheSkeleton
    // checks for that before it uses the list.
    QComboBox* medium = qobject_cast<QComboBox*>(dialog.Control(res::kMediumList));

    // Shows the window without a modal loop, so the test goes on in its own function and can click
    // and compare line by line.
    ShownMainDialog()
    {
        dialog.show();
        // Focus and key tests need a window that is really on screen. A failure here returns from
        // the constructor only: it is recorded, but the calling test still runs on.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

    // Puts `text` into the input box and presses `button`.
    void Press(QPushButton* button, const QString& text)
    {
        // Replaces the whole text at once instead of typing it, so nothing of an earlier Press is
        // left when a test calls this several times. The click is handled before mouseClick
        // returns, and the result can be read on the next line.
        input->setText(text);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// Opens the result box's context menu as a right click does, and runs `step` on it.
void WithResultMenu(const ShownMainDialog& main, const std::function<void(QMenu*)>& step)
{
    // Shared with the callback below. It tells "the menu came and was handled" apart from "no menu
    // ever appeared", a case in which none of the checks in step would run.
    bool seen = false;
    // Arranged before the event is sent, because the menu has to be found, used and closed while
    // sendEvent is still running.
    WhenShown([] { return QApplication::activePopupWidget(); },
              [&seen, step](QWidget* popup) {
                  seen = true;
                  auto* menu = qobject_cast<QMenu*>(popup);
                  // Inside a callback QVERIFY leaves only the callback. The failure is still
                  // counted for the running test.
                  QVERIFY(menu);
                  step(menu);
              });
    // The event carries the point twice, in the box's own coordinates and in those of the screen.
    // Both are derived from the centre of the box so that they agree.
    const QPoint inside = main.result->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, main.result->mapToGlobal(inside));
    QApplication::sendEvent(main.result, &rightClick);
    // By now the menu must already have been handled, so step may safely refer to local variables
    // of the calling test.
    QVERIFY(seen);
}

// Compares the whole raw text of each action, including any ampersand that marks a mnemonic. Gives
// null if no item matches, so callers check before they use the result.
QAction* MenuItem(const QMenu* menu, const char* text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == QString::fromUtf8(text))
            return action;
    }
    return nullptr;
}

// Chooses the item `text` of the result box's context menu with the keyboard.
void ChooseFromResultMenu(const ShownMainDialog& main, const char* text)
{
    WithResultMenu(main, [text](QMenu* menu) {
        QAction* item = MenuItem(menu, text);
        QVERIFY(item);
        // Return triggers the menu's active item, so the wanted one is made active first. Choosing
        // it also closes the menu, which lets WithResultMenu finish.
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

// Collects the texts of labels at any depth below the dialog. Labels without text, such as one
// that shows only a picture, are left out.
QStringList LabelTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}
}   // namespace

// QTest runs the private slots in the order they are declared, with initTestCase before all
// others. A slot ending in _data fills the table for the slot of the same name, which then runs
// once for each row. Tests that need the main dialog build a new one, so no text or focus passes
// from row to row; the clipboard is shared by the whole process, and each test that uses it sets
// it first.
class BalancerDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void chineseFontIsInstalled();
    void balanceShowsResultOrMessage_data();
    void balanceShowsResultOrMessage();
    void balancingTwiceGivesTheSameText();
    void mediumCompletesTheSkeleton_data();
    void mediumCompletesTheSkeleton();
    void refusalSelectsWhereTheInputIsWrong_data();
    void refusalSelectsWhereTheInputIsWrong();
    void resetEmptiesBothBoxes();
    void checkShowsTheMistakeAndTheAnswer_data();
    void checkShowsTheMistakeAndTheAnswer();
    void severalBalancesAreSaidOnTheSecondLine();
    void enterNeverEndsTheDialog_data();
    void enterNeverEndsTheDialog();
    void escAndCloseBoxEndTheDialog_data();
    void escAndCloseBoxEndTheDialog();
    void widgetsStandWhereTheTemplatePutsThem();
    void tabOrderIsTheTemplateOrder();
    void adviceButtonShowsOneAmpersand();
    void contextMenuOpensTheAboutBox();
    void aboutCommandIgnoresTheLowFourBits_data();
    void aboutCommandIgnoresTheLowFourBits();
    void adviceDialogLeavesTheMainDialogAsItWas_data();
    void adviceDialogLeavesTheMainDialogAsItWas();
    void longResultIsShownFromItsStart();
    void groupFrameIsDrawnWhole();
    void focusReturnsToTheInputBox_data();
    void focusReturnsToTheInputBox();
    void pasteDropsTrailingLineBreaks_data();
    void pasteDropsTrailingLineBreaks();
    void busyCursorWhileBalancing();
    void resultMenuAddsCopyItemsAfterItsOwn();
    void copyItemsOnlyForABalancedEquation_data();
    void copyItemsOnlyForABalancedEquation();
    void copyItemsPutTheAnswerOnTheClipboard_data();
    void copyItemsPutTheAnswerOnTheClipboard();
};

void BalancerDlgTest::initTestCase() { InitDialogTests(); }

void BalancerDlgTest::chineseFontIsInstalled()
{
    // Without one every Chinese glyph is a box, while text comparisons still pass.
    QVERIFY(!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
}

void BalancerDlgTest::balanceShowsResultOrMessage_data()
{
    // Columns come first, then the rows, whose values are streamed in column order. QFETCH in the
    // test finds a column by its name and type, so both must be changed together; the other tables
    // here work the same way.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    for (const cases::BalanceCase& row : cases::kBalanceCases)
        QTest::newRow(row.name) << Utf8(row.input) << Utf8(row.shown);
}

void BalancerDlgTest::balanceShowsResultOrMessage()
{
    QFETCH(QString, input);
    QFETCH(QString, shown);
    ShownMainDialog main;
    main.Press(main.balance, input);
    QCOMPARE(main.result->text(), shown);
    // The answer goes to the result box only; what the user typed must stay as it was, also when
    // the equation is refused.
    QCOMPARE(main.input->text(), input);
}

void BalancerDlgTest::balancingTwiceGivesTheSameText()
{
    ShownMainDialog main;
    QTest::keyClicks(main.input, QStringLiteral("H2+O2=H2O"));
    QTest::mouseClick(main.balance, Qt::LeftButton);
    // A copy taken before the second click, so that the two results can be compared afterwards.
    const QString first = main.result->text();
    QTest::mouseClick(main.balance, Qt::LeftButton);
    // The expected text is spelled out as well: comparing the two results with each other alone
    // would also pass if both were the same wrong text. Here H is 4 and O is 2 on each side.
    QCOMPARE(first, QStringLiteral("2H2+O2=2H2O"));
    QCOMPARE(main.result->text(), first);
}

void BalancerDlgTest::mediumCompletesTheSkeleton_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("medium");
    QTest::addColumn<QString>("shown");
    for (const cases::MediumCase& row : cases::kMediumCases)
        QTest::newRow(row.name) << Utf8(row.input) << row.medium << Utf8(row.shown);
}

// The medium is chosen with the keyboard, as the list's own keys choose it.
void BalancerDlgTest::mediumCompletesTheSkeleton()
{
    QFETCH(QString, input);
    QFETCH(int, medium);
    QFETCH(QString, shown);
    ShownMainDialog main;
    QVERIFY(main.medium);
    // The number of entries is fixed here, and their texts and order by kMediumLines below. The
    // rows refer to a medium by its index, so a new or moved entry changes what they mean.
    QCOMPARE(main.medium->count(), 4);
    QStringList lines;
    for (int i = 0; i < main.medium->count(); ++i)
        lines << main.medium->itemText(i);
    QCOMPARE(lines.join(u'\n'), Utf8(cases::kMediumLines));
    QCOMPARE(main.medium->currentIndex(), 0);
    main.input->setText(input);
    // The Down keys act on the list only while it has the focus, given here as the Tab key would
    // give it.
    main.medium->setFocus(Qt::TabFocusReason);
    // The list starts at index 0 and each Down moves one entry on: a row with medium 2 presses
    // twice and passes from 0 over 1 to 2, while a row with 0 presses nothing.
    for (int i = 0; i < medium; ++i)
        QTest::keyClick(main.medium, Qt::Key_Down);
    // Makes sure the keys had their effect, so that a wrong result below is not blamed on the
    // balancing.
    QCOMPARE(main.medium->currentIndex(), medium);
    QTest::mouseClick(main.balance, Qt::LeftButton);
    QCOMPARE(main.result->text(), shown);
    // The terms added for the medium appear in the result only; the skeleton in the input box is
    // not rewritten.
    QCOMPARE(main.input->text(), input);
    // 重置 empties the boxes and keeps the medium.
    QTest::mouseClick(main.reset, Qt::LeftButton);
    QCOMPARE(main.medium->currentIndex(), medium);
}

void BalancerDlgTest::refusalSelectsWhereTheInputIsWrong_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("selected");
    for (const cases::RefusalCase& row : cases::kRefusalCases)
        QTest::newRow(row.name) << Utf8(row.input) << row.start << Utf8(row.selected);
}

// The input box shows where a refusal points and takes the focus.
void BalancerDlgTest::refusalSelectsWhereTheInputIsWrong()
{
    QFETCH(QString, input);
    QFETCH(int, start);
    QFETCH(QString, selected);
    ShownMainDialog main;
    main.input->setText(input);
    // The click could leave the focus on the button, so the focus check below shows that the
    // program moves it back to the input box.
    QTest::mouseClick(main.balance, Qt::LeftButton);
    QVERIFY(main.input->hasFocus());
    // QLineEdit reports -1 as the start when nothing is selected, so a row for a refusal that
    // points nowhere has to carry -1 and an empty text.
    QCOMPARE(main.input->selectionStart(), start);
    QCOMPARE(main.input->selectedText(), selected);
    // A balanced equation selects nothing.
    main.input->setText(kExample);
    QTest::mouseClick(main.balance, Qt::LeftButton);
    QVERIFY(!main.input->hasSelectedText());
}

void BalancerDlgTest::resetEmptiesBothBoxes()
{
    ShownMainDialog main;
    QTest::keyClicks(main.input, kExample);
    QTest::mouseClick(main.balance, Qt::LeftButton);
    // Without this check the test would pass with a result box that had been empty all along.
    QVERIFY(!main.result->text().isEmpty());
    QTest::keyClicks(main.input, QStringLiteral("+O2"));   // typed after balancing, never pulled
    QTest::mouseClick(main.reset, Qt::LeftButton);
    QCOMPARE(main.input->text(), QString());
    QCOMPARE(main.result->text(), QString());
    // Balancing once more shows that the reset cleared what the program works on, not just the
    // visible text: it must now report an empty input instead of the old equation.
    QTest::mouseClick(main.balance, Qt::LeftButton);
    QCOMPARE(main.result->text(), Utf8(cases::kEmptyMessage));
}

void BalancerDlgTest::checkShowsTheMistakeAndTheAnswer_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("selected");
    for (const cases::CheckCase& row : cases::kCheckCases)
        QTest::newRow(row.name) << Utf8(row.input) << Utf8(row.first) << Utf8(row.second) << row.start << Utf8(row.selected);
}

// 检查: the equation as written, in the result's two lines; the first wrong
// element selected. 配平 afterwards empties the second line again.
void BalancerDlgTest::checkShowsTheMistakeAndTheAnswer()
{
    QFETCH(QString, input);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, start);
    QFETCH(QString, selected);
    ShownMainDialog main;
    // The two lines have separate roles: the first box takes the verdict, the second the right
    // answer. The input itself stays as written, with only a selection laid over it.
    main.Press(main.check, input);
    QCOMPARE(main.result->text(), first);
    QCOMPARE(main.rightAnswer->text(), second);
    QCOMPARE(main.input->text(), input);
    QVERIFY(main.input->hasFocus());
    // As with refusals, -1 together with an empty text means that nothing is selected.
    QCOMPARE(main.input->selectionStart(), start);
    QCOMPARE(main.input->selectedText(), selected);
    // A balance after a check must overwrite the first line and clear the second, or an old answer
    // would stand below a new equation.
    main.Press(main.balance, kExample);
    QCOMPARE(main.result->text(), kExampleBalanced);
    QCOMPARE(main.rightAnswer->text(), QString());
}

// 配平 of an equation whose atoms allow several balances nothing decided:
// the first hit, and the second line says there are several; an amount word
// that rules out a typed term selects it; one balance empties the line.
void BalancerDlgTest::severalBalancesAreSaidOnTheSecondLine()
{
    ShownMainDialog main;
    // Two independent reactions share these terms: Cl2+2NaOH=NaCl+NaClO+H2O and
    // 3Cl2+6NaOH=5NaCl+NaClO3+3H2O. Any mixture of them balances, and the expected result is their
    // plain sum: 1+3=4 Cl2, 2+6=8 NaOH, 1+5=6 NaCl and 1+3=4 H2O.
    main.Press(main.balance, QStringLiteral("Cl2+NaOH=NaCl+NaClO+NaClO3+H2O"));
    QCOMPARE(main.result->text(), QStringLiteral("4Cl2+8NaOH=6NaCl+NaClO+NaClO3+4H2O"));
    QCOMPARE(main.rightAnswer->text(), QStringLiteral("有多组配平，见讲解"));
    // With little NaHCO3 the calcium takes up all the carbonate as CaCO3, so no Na2CO3 is left
    // over. That typed term is therefore the one selected.
    const QString amounts = QStringLiteral("NaHCO3(少量)+Ca(OH)2=CaCO3+NaOH+Na2CO3+H2O");
    main.Press(main.balance, amounts);
    QCOMPARE(main.result->text(), QStringLiteral("按所标的用量，此项不参加反应，请删去"));
    // The message of the balance before must be gone, although this press ended in a refusal.
    QCOMPARE(main.rightAnswer->text(), QString());
    QCOMPARE(main.input->selectedText(), QStringLiteral("Na2CO3"));
    main.Press(main.balance, kExample);
    QCOMPARE(main.result->text(), kExampleBalanced);
    QCOMPARE(main.rightAnswer->text(), QString());
}

void BalancerDlgTest::enterNeverEndsTheDialog_data()
{
    QTest::addColumn<int>("focus");
    QTest::addColumn<cases::EnterDoes>("does");
    for (const cases::EnterCase& row : cases::kEnterCases)
        QTest::newRow(row.name) << row.focus << row.does;
}

void BalancerDlgTest::enterNeverEndsTheDialog()
{
    QFETCH(int, focus);
    QFETCH(cases::EnterDoes, does);
    ShownMainDialog main;
    // The dialog opens with the input box focused, so a user can type at once.
    QCOMPARE(QApplication::focusWidget(), main.input);
    // A default button would be pressed by Enter from any other widget, which would override what
    // the focused control is meant to do.
    for (const QPushButton* button : main.dialog.findChildren<QPushButton*>())
        QVERIFY2(!button->isDefault(), qPrintable(button->text() + " is a default button"));
    QTest::keyClicks(main.input, kExample);
    // The focus moves only after the typing, so each row presses Enter with the same equation in
    // the box and differs only in the focused control.
    main.dialog.Control(focus)->setFocus(Qt::TabFocusReason);
    bool adviceSeen = false;
    // The handler is set up before Enter is pressed, since the modal dialog holds up that key
    // press until it is closed. Only rows that expect the dialog set one up.
    if (does == cases::EnterDoes::OpenAdvice) {
        WhenModalShown<suggestion>([&adviceSeen](QtDialogWindow* advice) {
            adviceSeen = true;
            QTest::keyClick(KeyTarget(advice), Qt::Key_Escape);
        });
    }
    bool explainSeen = false;
    if (does == cases::EnterDoes::Explain) {
        WhenModalShown<CExplainDlg>([&explainSeen](QtDialogWindow* explain) {
            explainSeen = true;
            QTest::keyClick(KeyTarget(explain), Qt::Key_Escape);
        });
    }
    // Sent to whatever has the focus now, as a real key press would be, and not to the control
    // named in the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(main.dialog.isVisible());
    // Checked for every row: the flag must be false where another control had the focus.
    QCOMPARE(adviceSeen, does == cases::EnterDoes::OpenAdvice);
    QCOMPARE(explainSeen, does == cases::EnterDoes::Explain);
    // Reset is the only action that may change the input.
    QCOMPARE(main.input->text(), does == cases::EnterDoes::Reset ? QString() : kExample);
    // Explaining fills the result box too, as if 配平 had been pressed. For every other row the
    // result must still be empty.
    const bool balances = does == cases::EnterDoes::Balance || does == cases::EnterDoes::Explain;
    QCOMPARE(main.result->text(), balances ? kExampleBalanced : QString());
}

void BalancerDlgTest::escAndCloseBoxEndTheDialog_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Esc in the input box") << true;
    QTest::newRow("close box") << false;
}

void BalancerDlgTest::escAndCloseBoxEndTheDialog()
{
    QFETCH(bool, byEsc);
    CBalancerDlg dialog;
    // DoModal does not return until the dialog is closed, so whatever closes it must be arranged
    // beforehand.
    WhenModalShown<CBalancerDlg>([byEsc](QtDialogWindow* window) {
        // Text is typed first, so that closing is tried with an equation entered and not just on
        // an untouched dialog.
        QTest::keyClicks(window->Edit(res::kInputBox), kExample);
        if (byEsc)
            QTest::keyClick(KeyTarget(window), Qt::Key_Escape);
        else
            window->close();
    });
    // Esc and the close box end in the same code. The window itself still exists after DoModal and
    // is merely hidden, which the next line relies on.
    QCOMPARE(dialog.DoModal(), CDialog::kCancel);
    QVERIFY(!QtWindow(dialog)->isVisible());
}

void BalancerDlgTest::widgetsStandWhereTheTemplatePutsThem()
{
    ShownMainDialog main;
    // All the rectangles compared below are in the dialog's coordinates. This works because the
    // result boxes are children of the dialog and not of the group box that surrounds them on
    // screen.
    const QRect input = main.input->geometry();
    const QRect result = main.result->geometry();
    const auto* group = main.dialog.findChild<QGroupBox*>();
    // findChild returns the first match, so the prompt has to come before any other label in the
    // dialog.
    const auto* prompt = main.dialog.findChild<QLabel*>();
    QVERIFY(group && prompt);
    QCOMPARE(main.dialog.windowTitle(), Utf8(cases::kMainCaption));
    QCOMPARE(prompt->text(), QStringLiteral("请输入待配平的化学方程式"));
    QCOMPARE(group->title(), QStringLiteral("结果"));
    QVERIFY(main.result->isReadOnly());
    QVERIFY(!main.dialog.windowIcon().isNull());

    // Prompt over input box over result group over the row of buttons.
    QVERIFY(prompt->geometry().bottom() < input.top());
    QVERIFY(input.bottom() < group->geometry().top());
    QVERIFY(group->geometry().contains(result));
    QVERIFY(group->geometry().bottom() < main.balance->geometry().top());
    // The result's second line under its first, in the group box.
    QVERIFY(group->geometry().contains(main.rightAnswer->geometry()));
    QVERIFY(result.bottom() < main.rightAnswer->y());
    QVERIFY(main.rightAnswer->isReadOnly());
    // One row: 重置, 配平, 检查, 讲解, 问题&建议 from left to right.
    QCOMPARE(main.reset->y(), main.balance->y());
    QCOMPARE(main.check->y(), main.balance->y());
    QCOMPARE(main.explain->y(), main.balance->y());
    QCOMPARE(main.advice->y(), main.balance->y());
    QVERIFY(main.reset->geometry().right() < main.balance->x());
    QVERIFY(main.balance->geometry().right() < main.check->x());
    QVERIFY(main.check->geometry().right() < main.explain->x());
    QVERIFY(main.explain->geometry().right() < main.advice->x());
    QCOMPARE(main.reset->text(), Utf8(cases::kResetText));
    QCOMPARE(main.balance->text(), Utf8(cases::kBalanceText));
    QCOMPARE(main.check->text(), Utf8(cases::kCheckText));
    QCOMPARE(main.explain->text(), Utf8(cases::kExplainText));
    // The medium list beside the prompt, above the input box, within its width.
    QVERIFY(main.medium->geometry().bottom() < input.top());
    QVERIFY(main.medium->x() > prompt->geometry().right());
    // Equality is allowed here, since the list may end flush with the right edge of the input box.
    QVERIFY(main.medium->geometry().right() <= input.right());
    // The group box is drawn behind the result box, which takes the clicks.
    QCOMPARE(main.dialog.childAt(result.center()), main.result);

    // Sizes are dialog units of the dialog's font: a quarter of the average
    // letter width (in whole pixels) across, an eighth of the font height down.
    const QFontMetrics metrics(main.dialog.font());
    // The 52 letters are measured as one string and divided by 52. An advance of 364 pixels, for
    // example, gives a base width of 7.
    const int baseX = qRound(
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0);
    const int baseY = metrics.height();
    // With base units 7 and 16, for example, 216 by 14 dialog units become 216*7/4 = 378 by
    // 14*16/8 = 28 pixels. Rounding happens once, after the multiplication.
    QCOMPARE(input.size(), QSize(qRound(216 * baseX / 4.0), qRound(14 * baseY / 8.0)));
    QCOMPARE(main.dialog.size(), QSize(qRound(239 * baseX / 4.0), qRound(111 * baseY / 8.0)));
}

void BalancerDlgTest::tabOrderIsTheTemplateOrder()
{
    ShownMainDialog main;
    // The walk starts in the input box and ends there, so the list also checks that the order
    // closes to a ring. The two read-only result boxes are stops as well, so that their text can
    // be reached by keyboard.
    const QList<QWidget*> expected{main.medium, main.balance,     main.check,  main.explain, main.reset,
                                   main.result, main.rightAnswer, main.advice, main.input};
    QCOMPARE(QApplication::focusWidget(), main.input);
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void BalancerDlgTest::adviceButtonShowsOneAmpersand()
{
    ShownMainDialog main;
    // In a button text a single ampersand marks the next character as a shortcut and is not drawn;
    // only a doubled one stands for itself. An empty mnemonic shows that no shortcut came about by
    // accident.
    QCOMPARE(QKeySequence::mnemonic(main.advice->text()), QKeySequence());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(main.advice);
    QVERIFY(accessible);
    // The accessible name is the text with the ampersand marks resolved, so it shows what a reader
    // of the button sees: one ampersand.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("问题&建议"));
}

void BalancerDlgTest::contextMenuOpensTheAboutBox()
{
    ShownMainDialog main;
    bool aboutSeen = false;
    // Two waits are nested: this one catches the menu, and its callback sets up the wait for the
    // about box before pressing the key that opens it. Everything happens inside the sendEvent at
    // the end.
    WhenShown([] { return QApplication::activePopupWidget(); },
              [&aboutSeen](QWidget* popup) {
                  auto* menu = qobject_cast<QMenu*>(popup);
                  QVERIFY(menu);
                  QStringList items;
                  for (const QAction* action : menu->actions()) {
                      if (!action->isSeparator())
                          items << action->text();
                  }
                  // Apart from separators the menu holds exactly this one item; an additional
                  // entry would fail here.
                  QCOMPARE(items, QStringList{Utf8(cases::kAboutMenuItem)});
                  WhenModalShown<CAboutBox>([&aboutSeen](QtDialogWindow* about) {
                      aboutSeen = true;
                      QCOMPARE(about->windowTitle(), Utf8(cases::kAboutCaption));
                      const QStringList texts = LabelTexts(about);
                      QVERIFY(texts.contains(Utf8(cases::kAboutVersionLine)));
                      QVERIFY(texts.contains(Utf8(cases::kAboutAuthorLine)));
                      QVERIFY(!about->windowIcon().isNull());
                      QLabel* icon = nullptr;
                      // The icon is a label too and is recognised by its picture. It is needed
                      // before the next loop, which compares every other label with it.
                      for (QLabel* label : about->findChildren<QLabel*>()) {
                          if (!label->pixmap().isNull())
                              icon = label;
                      }
                      QVERIFY(icon);
                      for (const QLabel* label : about->findChildren<QLabel*>()) {
                          if (label != icon)
                              QVERIFY(icon->geometry().right() < label->x());
                      }
                      QPushButton* ok = about->findChild<QPushButton*>();
                      QVERIFY(ok);
                      QCOMPARE(ok->text(), Utf8(cases::kOkText));
                      // Unlike the main dialog, this one has a default button, so Enter closes it.
                      QVERIFY(ok->isDefault());
                      QTest::keyClick(KeyTarget(about), Qt::Key_Return);
                      QVERIFY(!about->isVisible());
                  });
                  QTest::keyClick(menu, Qt::Key_A);   // the item's mnemonic
              });
    const QPoint background(2, 2);
    // The point must lie on bare dialog background. On a child widget a real right click would go
    // to that child first.
    QCOMPARE(main.dialog.childAt(background), nullptr);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, background, main.dialog.mapToGlobal(background));
    QApplication::sendEvent(&main.dialog, &rightClick);
    QVERIFY(aboutSeen);
    QVERIFY(main.dialog.isVisible());
}

void BalancerDlgTest::aboutCommandIgnoresTheLowFourBits_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<bool>("opensAbout");
    for (const cases::SysCommandCase& row : cases::kSysCommandCases)
        QTest::newRow(row.name) << row.command << row.opensAbout;
}

void BalancerDlgTest::aboutCommandIgnoresTheLowFourBits()
{
    QFETCH(unsigned, command);
    QFETCH(bool, opensAbout);
    ShownMainDialog main;
    bool aboutSeen = false;
    if (opensAbout) {
        WhenModalShown<CAboutBox>([&aboutSeen](QtDialogWindow* about) {
            aboutSeen = true;
            QTest::keyClick(KeyTarget(about), Qt::Key_Escape);
        });
    }
    // Calls the handler directly with the number a system menu would send. It must return only
    // after the about box has been closed, because the flag is read on the next line.
    main.dlg.OnSysCommand(command, 0);
    QCOMPARE(aboutSeen, opensAbout);
    // Holds for both kinds of row: no modal window may be left open to disturb the next test.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void BalancerDlgTest::adviceDialogLeavesTheMainDialogAsItWas_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("closed by 确定") << false;
    QTest::newRow("closed by Esc") << true;
}

void BalancerDlgTest::adviceDialogLeavesTheMainDialogAsItWas()
{
    QFETCH(bool, byEsc);
    ShownMainDialog main;
    QTest::keyClicks(main.input, kExample);
    QTest::mouseClick(main.balance, Qt::LeftButton);
    // The input now differs from the one that was balanced. If closing the advice dialog balanced
    // again or cleared anything, the comparisons at the end would notice.
    QTest::keyClicks(main.input, QStringLiteral("+O2"));

    bool adviceSeen = false;
    WhenModalShown<suggestion>([byEsc, &adviceSeen](QtDialogWindow* advice) {
        adviceSeen = true;
        QCOMPARE(advice->windowTitle(), Utf8(cases::kAdviceCaption));
        QVERIFY(!advice->windowIcon().isNull());
        const QStringList texts = LabelTexts(advice);
        QVERIFY(texts.contains(Utf8(cases::kAdviceVersionLine)));
        QVERIFY(texts.contains(Utf8(cases::kAdviceExample)));
        // The long welcome text is looked up by its beginning and then checked at its end, so the
        // wording in between is not fixed by this test.
        const auto welcome = std::find_if(texts.begin(), texts.end(), [](const QString& text) {
            return text.startsWith(QStringLiteral("   欢迎使用\"Tamsio\",本软件能在瞬间配\n"));
        });
        // Must come before the iterator is used: if no label matched, it points past the end of
        // the list.
        QVERIFY(welcome != texts.end());
        QVERIFY(welcome->endsWith(QStringLiteral("注意事项:\n1.区分大小写,如Ca不能写成ca或者CA\n"
                                                 "2.离子方程式用 ^ 标出电荷,如 Fe^3+、\n"
                                                 "   SO4^2-、电子写作 e^-.")));
        QPushButton* ok = advice->findChild<QPushButton*>();
        QVERIFY(ok);
        QCOMPARE(ok->text(), Utf8(cases::kOkText));
        if (byEsc)
            QTest::keyClick(KeyTarget(advice), Qt::Key_Escape);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!advice->isVisible());
    });
    // Returns only after the advice dialog has been closed again, so the flag and both texts can
    // be checked right away.
    QTest::mouseClick(main.advice, Qt::LeftButton);
    QVERIFY(adviceSeen);
    QCOMPARE(main.input->text(), kExample + "+O2");
    QCOMPARE(main.result->text(), kExampleBalanced);
}

void BalancerDlgTest::longResultIsShownFromItsStart()
{
    ShownMainDialog main;
    main.input->setText(QStringLiteral("K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O"));
    QTest::mouseClick(main.balance, Qt::LeftButton);
    const QString shown = main.result->text();
    QVERIFY2(shown.startsWith(QStringLiteral("10K4Fe(CN)6+")), qPrintable(shown));
    // The test means something only if the text does not fit: a result narrower than the box would
    // look the same with the cursor at either end.
    QVERIFY(main.result->fontMetrics().horizontalAdvance(shown) > main.result->width());
    // The box scrolls to its cursor when it is drawn: at the start, not at the end.
    QCOMPARE(main.result->cursorPosition(), 0);
    // Painting is what brings the scroll position up to date, so the box is drawn once before the
    // cursor's place is asked for.
    main.result->grab();
    const QRect cursorPlace = main.result->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Scrolled to the start, the cursor stands near the left edge; scrolled to the end, it would
    // be near the right. In a box 400 pixels wide it has to be left of pixel 100.
    QVERIFY2(cursorPlace.left() < main.result->width() / 4, qPrintable(QString::number(cursorPlace.left())));
}

void BalancerDlgTest::groupFrameIsDrawnWhole()
{
    // The result box lies inside the group box "结果" and over the line of its
    // frame; every pixel of the frame the group box draws must still show in
    // the dialog, along all four sides.
    ShownMainDialog main;
    main.input->setText(kExample);
    QTest::mouseClick(main.balance, Qt::LeftButton);
    auto* group = main.dialog.findChild<QGroupBox*>();
    QVERIFY(group);
    // Draws the group box alone. The result box is its sibling and not its child, so this picture
    // shows the frame with nothing over it, to compare with the picture of the whole dialog.
    const QImage frame = group->grab().toImage();
    // Widget positions are used below as pixel positions in these images, which needs a device
    // pixel ratio of 1.
    const QImage dialog = main.dialog.grab().toImage();
    // Moves the result box into the group box's coordinates: with the group at (10, 40) and the
    // result at (20, 52), it becomes (10, 12).
    const QRect result = main.result->geometry().translated(-group->pos());
    QVERIFY(QRect(QPoint(), frame.size()).contains(result));

    // The frame's top line: the first row that differs from the background,
    // looked for above the middle of the result box, clear of the title.
    const int middle = result.center().x();
    // Row 0 lies above the frame's line, because the title is centred on that line, and so
    // supplies the background colour.
    const QRgb background = frame.pixel(middle, 0);
    int top = 0;
    // The height limit comes first in the condition, so that no pixel below the picture is read if
    // the column has one colour throughout.
    while (top < frame.height() && frame.pixel(middle, top) == background)
        ++top;
    QVERIFY2(top <= result.top() + 2, "the frame's top line is expected where the result box begins");
    const int bottom = frame.height() - 1;
    const int right = frame.width() - 1;
    // Makes sure the frame's lower line really is in the last row. Otherwise the comparison along
    // the bottom would only compare background with background.
    QVERIFY(frame.pixel(middle, bottom) != background);

    // Compares one frame pixel, given in the group box's coordinates, with the pixel at the same
    // place in the dialog, and reports the first one that differs.
    const auto sameAsDrawn = [&](int x, int y) {
        const QPoint inDialog = group->pos() + QPoint(x, y);
        if (dialog.pixel(inDialog) == frame.pixel(x, y))
            return true;
        qWarning("frame pixel (%d, %d) of the group box is covered", x, y);
        return false;
    };
    // The top edge is compared over two rows, since the result box begins close to it and could
    // hide part of the line.
    for (int x = 0; x <= right; ++x) {
        QVERIFY(sameAsDrawn(x, top));
        QVERIFY(sameAsDrawn(x, top + 1));
        QVERIFY(sameAsDrawn(x, bottom));
    }
    for (int y = top; y <= bottom; ++y) {
        QVERIFY(sameAsDrawn(0, y));
        QVERIFY(sameAsDrawn(right, y));
    }
    // Still the result box, not the frame behind it, takes a click on it.
    QCOMPARE(main.dialog.childAt(main.result->geometry().topLeft() + QPoint(2, 1)), main.result);
}

void BalancerDlgTest::focusReturnsToTheInputBox_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typedAfter");
    // A refusal that points at a place selects it, so this one must point at
    // none: an element on one side only (kErrOneSided).
    QTest::newRow("after 配平, typing goes on where it stopped") << false << "H2+O2=H2"
                                                                 << "O";
    QTest::newRow("after 重置, the next equation is typed at once") << true << kExample << "H2+O2=H2O";
}

void BalancerDlgTest::focusReturnsToTheInputBox()
{
    QFETCH(bool, reset);
    QFETCH(QString, before);
    QFETCH(QString, typedAfter);
    ShownMainDialog main;
    QTest::keyClicks(main.input, before);
    // The click is the step under test: it gives the button the focus for a moment, and the
    // program has to return it to the input box.
    QTest::mouseClick(reset ? main.reset : main.balance, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), main.input);
    // Keys go where the focus is; Enter then balances instead of pressing the button again.
    QTest::keyClicks(QApplication::focusWidget(), typedAfter);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(main.input->text(), QStringLiteral("H2+O2=H2O"));
    QCOMPARE(main.result->text(), QStringLiteral("2H2+O2=2H2O"));
}

void BalancerDlgTest::pasteDropsTrailingLineBreaks_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom");   // -1: the cursor stays at the end
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("byKeys");   // Ctrl+V, or the context menu's Paste
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    for (const cases::PasteCase& row : cases::kPasteCases) {
        QTest::newRow(row.name) << Utf8(row.before) << row.selectFrom << row.selectLength << Utf8(row.pasted) << row.byKeys
                                << Utf8(row.after) << row.cursor;
    }
}

void BalancerDlgTest::pasteDropsTrailingLineBreaks()
{
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, pasted);
    QFETCH(bool, byKeys);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    ShownMainDialog main;
    QTest::keyClicks(main.input, before);
    // Pasting replaces a selection, so these rows check the cut-off line breaks in the middle of a
    // text too. With -1 the cursor stays where typing left it.
    if (selectFrom >= 0)
        main.input->setSelection(selectFrom, selectLength);
    QApplication::clipboard()->setText(pasted);
    if (byKeys)
        QTest::keySequence(main.input, QKeySequence::Paste);
    else
        main.input->paste();   // what the context menu's Paste does
    QCOMPARE(main.input->text(), after);
    QCOMPARE(main.input->cursorPosition(), cursor);
    // Typing goes on at the cursor, and no line break reaches the engine unasked.
    if (after == kExample) {
        QTest::keyClick(main.input, Qt::Key_Return);
        QCOMPARE(main.result->text(), kExampleBalanced);
    }
}

void BalancerDlgTest::busyCursorWhileBalancing()
{
    ShownMainDialog main;
    QList<Qt::CursorShape> seen;
    // The signal arrives while the result is being written, the one moment at which the test can
    // look at the cursor in the middle of the work.
    connect(main.result, &QLineEdit::textChanged, [&seen] {
        const QCursor* cursor = QApplication::overrideCursor();
        // No override cursor is recorded as an arrow, so a result written without the busy cursor
        // shows up as a wrong entry instead of a missing one.
        seen << (cursor ? cursor->shape() : Qt::ArrowCursor);
    });
    main.input->setText(kExample);
    QTest::mouseClick(main.balance, Qt::LeftButton);
    // The list must have exactly one entry, so the result has to be written in a single step, and
    // while the busy cursor is set.
    QCOMPARE(seen, QList<Qt::CursorShape>{Qt::WaitCursor});
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void BalancerDlgTest::resultMenuAddsCopyItemsAfterItsOwn()
{
    ShownMainDialog main;
    main.input->setText(kExample);
    QTest::mouseClick(main.balance, Qt::LeftButton);
    const auto texts = [](const QList<QAction*>& actions) {
        QStringList list;
        for (const QAction* action : actions)
            list << action->text();
        return list;
    };
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr. It
    // serves as the model for what Qt offers by itself.
    const std::unique_ptr<QMenu> standard(main.result->createStandardContextMenu());
    const QStringList own = texts(standard->actions());
    WithResultMenu(main, [&](QMenu* menu) {
        const QStringList shown = texts(menu->actions());
        // Qt's own items must come first and unchanged. If there are n of them, the menu has n + 3
        // entries: a separator and the two copy items follow.
        QCOMPARE(shown.mid(0, own.size()), own);
        const QList<QAction*> added = menu->actions().mid(own.size());
        QCOMPARE(added.size(), 3);
        QVERIFY(added[0]->isSeparator());
        QCOMPARE(added[1]->text(), Utf8(cases::kCopyFormattedItem));
        QCOMPARE(added[2]->text(), Utf8(cases::kCopyLatexItem));
        // Nothing was chosen, so the menu has to be closed here for the sendEvent in
        // WithResultMenu to return.
        menu->close();
    });
    QVERIFY(own.size() >= 2);   // 复制 and 全选 at least, for a read-only box
}

void BalancerDlgTest::copyItemsOnlyForABalancedEquation_data()
{
    QTest::addColumn<QStringList>("balanced");   // pressed 配平 on each, in order
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("enabled");
    for (const cases::CopyStateCase& row : cases::kCopyStateCases) {
        QStringList balanced;
        // Either input may be null in the table, for rows with fewer than two balances; null
        // entries are skipped and no empty equation is balanced for them.
        for (const char* input : {row.first, row.second}) {
            if (input)
                balanced << Utf8(input);
        }
        QTest::newRow(row.name) << balanced << row.reset << row.enabled;
    }
}

void BalancerDlgTest::copyItemsOnlyForABalancedEquation()
{
    QFETCH(QStringList, balanced);
    QFETCH(bool, reset);
    QFETCH(bool, enabled);
    ShownMainDialog main;
    // Several balances in a row show that the state of the copy items follows the last one, not
    // the first success.
    for (const QString& input : balanced) {
        main.input->setText(input);
        QTest::mouseClick(main.balance, Qt::LeftButton);
    }
    if (reset)
        QTest::mouseClick(main.reset, Qt::LeftButton);
    // A known marker, so that afterwards it can be told whether anything was copied at all.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    WithResultMenu(main, [enabled](QMenu* menu) {
        for (const char* text : {cases::kCopyFormattedItem, cases::kCopyLatexItem}) {
            const QAction* item = MenuItem(menu, text);
            QVERIFY(item);
            QCOMPARE(item->isEnabled(), enabled);
        }
        // A disabled item cannot be chosen.
        menu->setActiveAction(MenuItem(menu, cases::kCopyLatexItem));
        QTest::keyClick(menu, Qt::Key_Return);
        // Return on a disabled item leaves the menu open, so it is closed explicitly. Where the
        // item was enabled, the menu has already gone.
        menu->close();
    });
    // Enabled rows must have replaced the marker, disabled ones must have left it alone.
    QCOMPARE(QApplication::clipboard()->text() != QStringLiteral("before"), enabled);
}

void BalancerDlgTest::copyItemsPutTheAnswerOnTheClipboard_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("latex");
    for (const cases::CopyCase& row : cases::kCopyCases)
        QTest::newRow(row.name) << Utf8(row.input) << Utf8(row.unicode) << Utf8(row.html) << Utf8(row.latex);
}

void BalancerDlgTest::copyItemsPutTheAnswerOnTheClipboard()
{
    QFETCH(QString, input);
    QFETCH(QString, unicode);
    QFETCH(QString, html);
    QFETCH(QString, latex);
    ShownMainDialog main;
    main.input->setText(input);
    QTest::mouseClick(main.balance, Qt::LeftButton);
    // The input is changed after balancing, so a copy made from the current input instead of the
    // balanced answer would not match.
    QTest::keyClicks(main.input, Utf8(cases::kTypedAfterBalancing));

    ChooseFromResultMenu(main, cases::kCopyFormattedItem);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied);
    // One copy offers the equation in two forms: plain text with Unicode characters for simple
    // editors, and HTML for programs that accept formatting.
    QCOMPARE(copied->text(), unicode);
    QVERIFY(copied->hasHtml());
    // The fragment itself, after whatever the document around it declares.
    QVERIFY2(copied->html().endsWith(html), qPrintable(copied->html()));
    QVERIFY(copied->html().contains(QStringLiteral("utf-8")));

    ChooseFromResultMenu(main, cases::kCopyLatexItem);
    // Asked for again, because the clipboard owns its data and the second copy replaced the object
    // the pointer referred to.
    copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QCOMPARE(copied->text(), latex);
    // LaTeX is source text and must come without an HTML form; a word processor would otherwise
    // prefer that form when pasting.
    QVERIFY(!copied->hasHtml());
}

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because a class with Q_OBJECT defined in a .cpp file needs its meta-object code in the same
// translation unit.
QTEST_MAIN(BalancerDlgTest)
#include "balancerdlg_test.moc"

// The layer that turns dialog templates into widgets: unit conversion, style
// bits, data exchange and what Enter does.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dataexchange.h"
#include "dialogtemplate.h"
#include "dialogunits.h"
#include "dialog.h"
#include "qtdialoghost.h"
#include "uitestsupport.h"

namespace {
using namespace style;

// Builds dialogs from small hand-written templates and checks the widgets that come out of them. A
// test hands a template to a CDialog, takes its Qt window through QtWindow, then compares widgets
// with the style bits, positions and texts the template gives. Tests that depend on focus or on
// Enter show the window and wait until it is exposed. The unit arithmetic is checked by itself,
// from rows of numbers. The templates are constants shared between tests, while each test makes
// its own dialog.
constexpr int kPlainEdit = 10;
constexpr int kReadOnlyEdit = 11;
constexpr int kHiddenEdit = 12;
constexpr int kPrefixText = 20;
constexpr int kNoPrefixText = 21;
constexpr int kPlainButton = 30;
constexpr int kDisabledButton = 31;

// clang-format off
constexpr ControlTemplate kFixtureControls[] = {
    {kPlainEdit, ControlKind::Edit, "typed", {10, 10, 100, 14}, kChild | kVisible | kBorder | kTabStop},
    {kReadOnlyEdit, ControlKind::Edit, "", {10, 30, 100, 14}, kChild | kVisible | kEditReadOnly},
    {kHiddenEdit, ControlKind::Edit, "", {10, 50, 100, 14}, kChild | kTabStop},
    {kPrefixText, ControlKind::Text, "R&&D &Notes&", {120, 10, 60, 8}, kChild | kVisible},
    {kNoPrefixText, ControlKind::Text, "R&&D &Notes&", {120, 20, 60, 8}, kChild | kVisible | kNoPrefix},
    {kPlainButton, ControlKind::Button, "&Go", {120, 40, 50, 14}, kChild | kVisible | kTabStop},
    {kDisabledButton, ControlKind::Button, "Off", {120, 60, 50, 14}, kChild | kVisible | kTabStop | kDisabled},
    {kStaticId, ControlKind::GroupBox, "Frame", {5, 5, 110, 45}, kChild | kVisible},
};
// clang-format on
constexpr DialogTemplate kFixture{
    900, "Fixture", {0, 0, 200, 80}, kPopup | kCaption | kSystemMenu, 0, {9, "MS Shell Dlg", 0, false, 1}, kFixtureControls,
};

// The same dialog with an OK button that is the default button.
// clang-format off
constexpr ControlTemplate kWithDefaultControls[] = {
    {kPlainEdit, ControlKind::Edit, "", {10, 10, 100, 14}, kChild | kVisible | kBorder | kTabStop},
    {kPlainButton, ControlKind::Button, "&Go", {120, 40, 50, 14}, kChild | kVisible | kTabStop},
    {CDialog::kOk, ControlKind::DefaultButton, "OK", {120, 60, 50, 14}, kChild | kVisible | kTabStop},
};
// clang-format on
constexpr DialogTemplate kWithDefault{
    901,
    "Fixture",
    {0, 0, 200, 80},
    kPopup | kCaption | kSystemMenu,
    0,
    {9, "MS Shell Dlg", 0, false, 1},
    kWithDefaultControls,
};

// A dialog that binds its one edit box to a member.
class ExchangeDialog : public CDialog {
public:
    explicit ExchangeDialog(const DialogTemplate* dialogTemplate) : CDialog(dialogTemplate) {}
    // Empty until an exchange fills it, so the first exchange into the controls overwrites the
    // "typed" that kFixture gives the box.
    std::string m_text;

protected:
    // One line serves both directions: `dx` carries which way the text moves, so the binding
    // cannot differ between loading and saving.
    void DoDataExchange(DataExchange& dx) override { DDX_Text(dx, kPlainEdit, m_text); }
};
// A dialog with menu commands: one always there, one while `m_allowed`
// holds, and one with no handler.
class MenuDialog : public CDialog {
public:
    static constexpr int kAlways = 700;
    static constexpr int kWhenAllowed = 701;
    // The constructor registers nothing under this number, so asking whether it is enabled has to
    // give false.
    static constexpr int kUnhandled = 702;

    explicit MenuDialog(const DialogTemplate* dialogTemplate) : CDialog(dialogTemplate)
    {
        // Both commands share one handler, so a difference in their enabled state can come only
        // from the condition registered for kWhenAllowed.
        OnCommand(kAlways, kClicked, &MenuDialog::OnAnything);
        OnCommand(kWhenAllowed, kClicked, &MenuDialog::OnAnything);
        OnCommandEnabled(kWhenAllowed, &MenuDialog::Allowed);
    }
    bool m_allowed = false;

private:
    void OnAnything() {}
    bool Allowed() const { return m_allowed; }
};
}   // namespace

// Qt Test runs the private slots in the order declared here. A slot named like another with _data
// added fills the table for it, and the other then runs once for each row.
class DialogLayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mulDivRoundsHalfAwayFromZero_data();
    void mulDivRoundsHalfAwayFromZero();
    void averageLetterWidthRoundsToNearest_data();
    void averageLetterWidthRoundsToNearest();
    void controlsFollowTheirStyleBits();
    void staticTextShowsAmpersandsAsStyled();
    void controlsAreDialogUnitsOfTheDialogFont();
    void updateDataMovesTextBothWays();
    void enterPressesOnlyAFocusedOrDefaultButton_data();
    void enterPressesOnlyAFocusedOrDefaultButton();
    void missingTemplateCannotRun();
    void menuCommandsNeedAHandlerAndPassTheirTest();
};

void DialogLayerTest::initTestCase() { InitDialogTests(); }

void DialogLayerTest::mulDivRoundsHalfAwayFromZero_data()
{
    // The rows below stream their values in the order of these columns, and QFETCH looks a column
    // up by this name and type; change them together.
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << 8 << 7 << 4 << 14;
    QTest::newRow("below half rounds down") << 9 << 5 << 4 << 11;   // 11.25
    QTest::newRow("half rounds up") << 9 << 6 << 4 << 14;           // 13.5
    QTest::newRow("above half rounds up") << 9 << 7 << 4 << 16;     // 15.75
    // -9 * 6 / 4 is -13.5, which goes to -14. Adding a half and rounding down would give -13.
    QTest::newRow("negative half rounds away from zero") << -9 << 6 << 4 << -14;
    QTest::newRow("negative denominator") << 9 << 6 << -4 << -14;
    // The product is 6,000,000,000, beyond a 32-bit int, though the quotient fits. It has to be
    // formed in a wider type.
    QTest::newRow("no overflow in the product") << 2000000000 << 3 << 4 << 1500000000;
    // A zero denominator is answered with -1 instead of a division, so a caller cannot tell it
    // from a true result of -1.
    QTest::newRow("zero denominator") << 5 << 5 << 0 << -1;
}

void DialogLayerTest::mulDivRoundsHalfAwayFromZero()
{
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    QCOMPARE(DialogUnits::MulDiv(number, numerator, denominator), expected);
}

void DialogLayerTest::averageLetterWidthRoundsToNearest_data()
{
    QTest::addColumn<int>("widthOf52");
    QTest::addColumn<int>("expected");
    // The input is the width of 52 letters together: 337 / 52 = 6.48, 338 / 52 = 6.5 and 364 / 52
    // = 7. Plain integer division would give 6 for the middle one.
    QTest::newRow("6.48 is 6") << 337 << 6;
    QTest::newRow("6.5 is 7") << 338 << 7;
    QTest::newRow("exactly 7") << 364 << 7;
}

void DialogLayerTest::averageLetterWidthRoundsToNearest()
{
    QFETCH(int, widthOf52);
    QFETCH(int, expected);
    QCOMPARE(DialogUnits::AverageLetterWidth(widthOf52), expected);
}

void DialogLayerTest::controlsFollowTheirStyleBits()
{
    CDialog fixture(&kFixture);
    QtDialogWindow& dialog = *QtWindow(fixture);
    dialog.show();
    // The focus check further down needs a window that is really on screen; before that the focus
    // widget may still be unset.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QLineEdit* plain = dialog.Edit(kPlainEdit);
    QLineEdit* readOnly = dialog.Edit(kReadOnlyEdit);
    QVERIFY(plain && readOnly);
    QCOMPARE(plain->text(), QStringLiteral("typed"));
    // The plain box has the border and tab stop bits and the read-only box has neither, so the two
    // groups of checks show the same bits set and clear.
    QVERIFY(plain->hasFrame());
    QVERIFY(!plain->isReadOnly());
    QVERIFY(plain->focusPolicy() & Qt::TabFocus);
    QVERIFY(!readOnly->hasFrame());
    QVERIFY(readOnly->isReadOnly());
    QVERIFY(!(readOnly->focusPolicy() & Qt::TabFocus));
    // isHidden asks about the control's own state. isVisible would also be false for a control
    // whose parent is not shown.
    QVERIFY(dialog.Control(kHiddenEdit)->isHidden());
    QVERIFY(!dialog.Control(kDisabledButton)->isEnabled());
    // Its kind is Button, not DefaultButton. The rows below in which Enter does nothing depend on
    // no button of kFixture being the default.
    QVERIFY(!dialog.Button(kPlainButton)->isDefault());
    // The first visible control with a tab stop has the focus.
    QCOMPARE(QApplication::focusWidget(), plain);
    // The group box lies behind the edit boxes it frames.
    QCOMPARE(dialog.childAt(readOnly->geometry().center()), readOnly);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Fixture"));
}

void DialogLayerTest::staticTextShowsAmpersandsAsStyled()
{
    CDialog fixture(&kFixture);
    const QtDialogWindow& dialog = *QtWindow(fixture);
    // "&" marks a mnemonic: "&&" shows one "&", a lone "&" shows nothing.
    QCOMPARE(qobject_cast<QLabel*>(dialog.Control(kPrefixText))->text(), QStringLiteral("R&D Notes"));
    // With kNoPrefix the four ampersands are ordinary characters, and the text comes through
    // unchanged.
    QCOMPARE(qobject_cast<QLabel*>(dialog.Control(kNoPrefixText))->text(), QStringLiteral("R&&D &Notes&"));
}

void DialogLayerTest::controlsAreDialogUnitsOfTheDialogFont()
{
    CDialog fixture(&kFixture);
    const QtDialogWindow& dialog = *QtWindow(fixture);
    // Expected sizes are computed from the font the dialog really got, so the checks hold whatever
    // metrics the platform's fonts have.
    const DialogUnits units(dialog.font());
    QCOMPARE(dialog.font().pointSize(), 9);
    QCOMPARE(dialog.size(), QSize(units.ToPixelsX(200), units.ToPixelsY(80)));
    QCOMPARE(dialog.Control(kPlainButton)->geometry(), units.ToPixels(DialogRect{120, 40, 50, 14}));

    // A larger font makes larger dialog units, and the same dialog grows with it.
    DialogTemplate larger = kFixture;
    // Declared before the dialog that is given a pointer to it, `larger` also outlives that
    // dialog.
    larger.font.pointSize = 18;
    CDialog largeFixture(&larger);
    const QtDialogWindow& large = *QtWindow(largeFixture);
    // Twice the point size should come near twice the pixels. Asking for more than 3/2 leaves room
    // for metrics that are rounded to whole pixels.
    QVERIFY(large.width() > dialog.width() * 3 / 2);
    QVERIFY(large.Control(kPlainButton)->height() > dialog.Control(kPlainButton)->height() * 3 / 2);
}

void DialogLayerTest::updateDataMovesTextBothWays()
{
    ExchangeDialog dialog(&kFixture);
    QLineEdit* edit = QtWindow(dialog)->Edit(kPlainEdit);
    QtWindow(dialog)->show();   // the first exchange, members into controls, empties the box
    QCOMPARE(edit->text(), QString());
    edit->setText(QStringLiteral("H2+O2=H2O"));
    // Typing does not reach the member by itself; it keeps its old value until UpdateData(true).
    QCOMPARE(dialog.m_text, std::string());
    dialog.UpdateData(true);
    QCOMPARE(dialog.m_text, std::string("H2+O2=H2O"));
    // Characters beyond ASCII show that the member's bytes are read as UTF-8.
    dialog.m_text = "方程式";
    dialog.UpdateData(false);
    QCOMPARE(edit->text(), QStringLiteral("方程式"));
}

void DialogLayerTest::enterPressesOnlyAFocusedOrDefaultButton_data()
{
    QTest::addColumn<bool>("withDefault");
    QTest::addColumn<bool>("focusOnButton");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("no default button, focus in edit: nothing") << false << false << false << false;
    QTest::newRow("no default button, focus on button: that button") << false << true << false << true;
    QTest::newRow("default OK, focus in edit: OK ends") << true << false << true << false;
    QTest::newRow("default OK, focus on another button: that button") << true << true << false << true;
}

void DialogLayerTest::enterPressesOnlyAFocusedOrDefaultButton()
{
    QFETCH(bool, withDefault);
    QFETCH(bool, focusOnButton);
    QFETCH(bool, ends);
    QFETCH(bool, clicked);
    // Both templates put the edit box first and hold the same Go button, so a row changes nothing
    // but the default button and the focus.
    CDialog fixture(withDefault ? &kWithDefault : &kFixture);
    QtDialogWindow& dialog = *QtWindow(fixture);
    bool goClicked = false;
    connect(dialog.Button(kPlainButton), &QPushButton::clicked, [&goClicked] { goClicked = true; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (focusOnButton)
        dialog.Button(kPlainButton)->setFocus();
    // The key goes to the focused widget, as from a keyboard, and reaches the dialog's own Enter
    // handling only if that widget passes it on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Ending the dialog hides its window, so visibility tells whether it ended.
    QCOMPARE(!dialog.isVisible(), ends);
    QCOMPARE(goClicked, clicked);
    if (ends)
        QCOMPARE(dialog.result(), CDialog::kOk);
}

void DialogLayerTest::missingTemplateCannotRun()
{
    // Made from a number that no template has. DoModal must return at once with kFailed; a modal
    // loop without a window would hang the test.
    CDialog dialog(12345);
    QCOMPARE(dialog.DoModal(), CDialog::kFailed);
}

void DialogLayerTest::menuCommandsNeedAHandlerAndPassTheirTest()
{
    MenuDialog dialog(&kFixture);
    QVERIFY(dialog.IsCommandEnabled(MenuDialog::kAlways));
    QVERIFY(!dialog.IsCommandEnabled(MenuDialog::kWhenAllowed));
    // Nothing but the member changes between the two questions, so the condition has to be
    // evaluated at each call and not remembered.
    dialog.m_allowed = true;
    QVERIFY(dialog.IsCommandEnabled(MenuDialog::kWhenAllowed));
    QVERIFY(!dialog.IsCommandEnabled(MenuDialog::kUnhandled));
}

QTEST_MAIN(DialogLayerTest)
#include "dialoglayer_test.moc"

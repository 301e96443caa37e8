#include "korveldlg.h"

#include "aboutbox.h"
#include "explain/answerformats.h"
#include "balance/chemequation.h"
#include "balance/equationcheck.h"
#include "explain/checkwording.h"
#include "explain/severalbalances.h"
#include "dataexchange.h"
#include "explaindlg.h"
#include "resource.h"
#include "explain/skeletoncompletion.h"
#include "explain/substanceexplanation.h"
#include "suggestion.h"

CBalancerDlg::CBalancerDlg(CDialog* parent) : CDialog(res::kMainDialog, parent)
{
    OnCommand(res::kBalanceButton, kClicked, &CBalancerDlg::OnBalance);
    OnCommand(res::kExplainButton, kClicked, &CBalancerDlg::OnExplain);
    OnCommand(res::kCheckButton, kClicked, &CBalancerDlg::OnCheck);
    OnCommand(res::kResetButton, kClicked, &CBalancerDlg::OnReset);
    OnCommand(res::kAdviceButton, kClicked, &CBalancerDlg::OnAdvice);
    // Enter in the input box balances rather than ending the dialog, so the
    // equation typed is never lost by a reflex.
    OnCommand(res::kInputBox, kEnterPressed, &CBalancerDlg::OnBalance);
    OnCommand(res::kCopyFormattedCommand, kClicked, &CBalancerDlg::OnCopyFormatted);
    OnCommand(res::kCopyLatexCommand, kClicked, &CBalancerDlg::OnCopyLatex);
    OnCommandEnabled(res::kCopyFormattedCommand, &CBalancerDlg::HoldsBalancedEquation);
    OnCommandEnabled(res::kCopyLatexCommand, &CBalancerDlg::HoldsBalancedEquation);
}

CBalancerDlg::~CBalancerDlg() = default;

void CBalancerDlg::DoDataExchange(DataExchange& dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, res::kInputBox, m_input);
    DDX_Text(dx, res::kResultBox, m_output);
    DDX_Text(dx, res::kRightAnswerBox, m_rightAnswer);
    DDX_CBIndex(dx, res::kMediumList, m_medium);
}

bool CBalancerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (SystemMenu* pSysMenu = GetSystemMenu()) {
        const std::string strAboutMenu = Host()->LoadResourceString(res::kAboutMenuText);
        if (!strAboutMenu.empty()) {
            pSysMenu->AppendSeparator();
            pSysMenu->AppendItem(res::kAboutCommand, strAboutMenu);
        }
    }
    return true;
}

void CBalancerDlg::OnSysCommand(unsigned command, std::intptr_t param)
{
    if ((command & 0xFFF0) == res::kAboutCommand) {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(command, param);
    }
}

void CBalancerDlg::OnBalance() { BalanceAndShow(); }

void CBalancerDlg::OnExplain()
{
    // A refusal is shown as 配平 shows it, and there is nothing to explain;
    // but typed coefficients are checked, and the right answer explained.
    std::vector<std::string> completion;
    if (!BalanceAndShow(&completion)) {
        if (m_refusal == korvel::kErrNotEquation || m_refusal == korvel::kErrUnknownName) {
            if (SelectedMedium() == korvel::Medium::None)
                ExplainSubstanceAlone();
            return;
        }
        if (m_refusal != korvel::kErrCoefficient || !CheckAndShow(&completion))
            return;
    }
    CExplainDlg explain(*m_answer, std::move(completion), this);
    explain.SetCellSource(m_input, SelectedMedium());
    explain.DoModal();
}

// One substance typed alone, which 配平 refuses as no equation: its
// explanation, with nothing to draw; a mixture's name is refused.
void CBalancerDlg::ExplainSubstanceAlone()
{
    const korvel::SubstanceExplanation substance = korvel::ExplainSubstance(m_input);
    if (substance.error == korvel::kErrMixture) {
        m_output = CChemEquation::GetErrorText(substance.error);
        m_rightAnswer = substance.reason;
        UpdateData(false);
        SelectInInput(substance.at, substance.length);
        return;
    }
    if (substance.error != 0)
        return;
    const auto noEquation = std::make_unique<CChemEquation>();   // large for a stack
    CExplainDlg explain(*noEquation, substance.lines, this);
    explain.m_equation = substance.formula;
    explain.DoModal();
}

void CBalancerDlg::OnCheck() { CheckAndShow(); }

bool CBalancerDlg::CheckAndShow(std::vector<std::string>* opening)
{
    CWaitCursor wait(*this);
    UpdateData(true);
    std::unique_ptr<CChemEquation> chem = korvel::BalanceAsTyped(m_input.c_str());
    const korvel::EquationCheck check = korvel::CheckEquation(*chem);
    if (opening)
        *opening = korvel::CheckExplanation(check, *chem);
    m_output = korvel::CheckResultLine(check, *chem);
    m_rightAnswer = check.correct ? std::string() : korvel::CheckAnswerLine(*chem);
    UpdateData(false);
    // The first wrong element or coefficient; else where a refusal points.
    const korvel::CheckProblem* placed = nullptr;
    for (const korvel::CheckProblem& problem : check.problems)
        if (placed == nullptr && problem.at > 0)
            placed = &problem;
    if (placed != nullptr)
        SelectInInput(placed->at, placed->length);
    else
        SelectInInput(chem->ErrorPosition(), chem->ErrorLength());
    const bool balanced = chem->m_error == 0;
    m_refusal = chem->m_error;
    m_answer = balanced ? std::move(chem) : nullptr;
    return balanced;
}

void CBalancerDlg::SelectInInput(int at, int length)
{
    // Back to the equation, so that it can be corrected at once.
    GotoDlgCtrl(res::kInputBox);
    if (at > 0)
        SelectText(res::kInputBox, at - 1, length);
}

korvel::Medium CBalancerDlg::SelectedMedium() const
{
    return m_medium > 0 && m_medium <= 3 ? static_cast<korvel::Medium>(m_medium) : korvel::Medium::None;
}

bool CBalancerDlg::BalanceAndShow(std::vector<std::string>* completion)
{
    CWaitCursor wait(*this);
    UpdateData(true);
    // The equation goes to the engine exactly as typed, in UTF-8. The list's
    // lines are in the order of korvel::Medium.
    const korvel::Medium medium = SelectedMedium();
    // Without a medium it balances the equation as it stands.
    korvel::CompletedEquation completed = korvel::BalanceInMedium(m_input.c_str(), medium);
    if (completion)
        *completion = korvel::CompletionLines(completed);   // none without added terms
    std::unique_ptr<CChemEquation> chem = std::move(completed.chem);
    const bool balanced = chem->m_error == 0;
    m_output = balanced ? std::string(chem->GetResult()) : CChemEquation::GetErrorText(chem->m_error);
    // An answer that is one of several balances says so on the second line.
    m_rightAnswer = korvel::SeveralBalancesLine(*chem);
    UpdateData(false);
    // Where the engine names the place that is wrong, that place is selected.
    SelectInInput(chem->ErrorPosition(), chem->ErrorLength());
    m_refusal = chem->m_error;
    // Kept while the result box shows its answer, for the copies.
    m_answer = balanced ? std::move(chem) : nullptr;
    return balanced;
}

void CBalancerDlg::OnReset()
{
    m_input.clear();
    m_output.clear();
    m_rightAnswer.clear();
    m_answer.reset();
    UpdateData(false);
    GotoDlgCtrl(res::kInputBox);
}

void CBalancerDlg::OnAdvice()
{
    suggestion sugg(nullptr);
    sugg.DoModal();
}

void CBalancerDlg::OnCopyFormatted()
{
    // Word and WPS paste the HTML with real subscripts; plain-text programs
    // take the same answer in Unicode sub- and superscript digits.
    if (m_answer)
        CopyToClipboard(korvel::FormatAnswer(*m_answer, korvel::AnswerFormat::Unicode),
                        korvel::FormatAnswer(*m_answer, korvel::AnswerFormat::Html));
}

void CBalancerDlg::OnCopyLatex()
{
    if (m_answer)
        CopyToClipboard(korvel::FormatAnswer(*m_answer, korvel::AnswerFormat::Latex));
}

#include "korveldlg.h"

#include "aboutbox.h"
#include "chemequation.h"
#include "dataexchange.h"
#include "resource.h"
#include "suggestion.h"

CBalancerDlg::CBalancerDlg(CDialog* parent) : CDialog(res::kMainDialog, parent)
{
    OnCommand(res::kBalanceButton, kClicked, &CBalancerDlg::OnBalance);
    OnCommand(res::kResetButton, kClicked, &CBalancerDlg::OnReset);
    OnCommand(res::kAdviceButton, kClicked, &CBalancerDlg::OnAdvice);
    // Enter in the input box balances rather than ending the dialog, so the
    // equation typed is never lost by a reflex.
    OnCommand(res::kInputBox, kEnterPressed, &CBalancerDlg::OnBalance);
}

void CBalancerDlg::DoDataExchange(DataExchange& dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, res::kInputBox, m_input);
    DDX_Text(dx, res::kResultBox, m_output);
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

void CBalancerDlg::OnBalance()
{
    CWaitCursor wait(*this);
    UpdateData(true);
    // The equation goes to the engine exactly as typed, in UTF-8.
    CChemEquation chem;
    chem.SetEquation(m_input.c_str());
    chem.Balance();
    if (chem.m_error == 0)
        m_output = chem.GetResult();
    else
        m_output = CChemEquation::GetErrorText(chem.m_error);
    UpdateData(false);
    // Back to the equation, so that it can be corrected at once; where the
    // engine names the place that is wrong, that place is selected.
    GotoDlgCtrl(res::kInputBox);
    if (chem.ErrorPosition() > 0)
        SelectText(res::kInputBox, chem.ErrorPosition() - 1, chem.ErrorLength());
}

void CBalancerDlg::OnReset()
{
    m_input.clear();
    m_output.clear();
    UpdateData(false);
    GotoDlgCtrl(res::kInputBox);
}

void CBalancerDlg::OnAdvice()
{
    suggestion sugg(nullptr);
    sugg.DoModal();
}

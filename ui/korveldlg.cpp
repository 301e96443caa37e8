#include "korveldlg.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "aboutbox.h"
#include "chemequation.h"
#include "dataexchange.h"
#include "resource.h"
#include "resources.h"
#include "suggestion.h"
#include "waitcursor.h"

CBalancerDlg::CBalancerDlg(QWidget* parent)
    : TemplateDialog(res::kMainDialog, parent), m_hIcon(LoadResourceIcon(res::kProgramIcon))
{
    connect(Button(res::kBalanceButton), &QPushButton::clicked, this, &CBalancerDlg::OnBalance);
    connect(Button(res::kResetButton), &QPushButton::clicked, this, &CBalancerDlg::OnReset);
    connect(Button(res::kAdviceButton), &QPushButton::clicked, this, &CBalancerDlg::OnAdvice);
    // Enter in the input box balances rather than ending the dialog, so the
    // equation typed is never lost by a reflex.
    connect(Edit(res::kInputBox), &QLineEdit::returnPressed, this, &CBalancerDlg::OnBalance);
}

void CBalancerDlg::DoDataExchange(DataExchange& dx)
{
    TemplateDialog::DoDataExchange(dx);
    DDX_Text(dx, res::kInputBox, m_input);
    DDX_Text(dx, res::kResultBox, m_output);
}

bool CBalancerDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();

    if (QMenu* systemMenu = GetSystemMenu()) {
        const QString strAboutMenu = LoadResourceString(res::kAboutMenuText);
        if (!strAboutMenu.isEmpty()) {
            systemMenu->addSeparator();
            AppendCommand(systemMenu, res::kAboutCommand, strAboutMenu);
        }
    }

    setWindowIcon(m_hIcon);
    return true;
}

void CBalancerDlg::OnSysCommand(unsigned command, std::intptr_t param)
{
    if ((command & 0xFFF0) == res::kAboutCommand) {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
    } else {
        TemplateDialog::OnSysCommand(command, param);
    }
}

void CBalancerDlg::OnBalance()
{
    const CWaitCursor wait;
    UpdateData(true);
    // The equation goes to the engine exactly as typed, in UTF-8.
    const QByteArray equation = m_input.toUtf8();
    CChemEquation chem;
    chem.SetEquation(equation.constData());
    chem.Balance();
    if (chem.m_error == 0)
        m_output = QString::fromUtf8(chem.GetResult());
    else
        m_output = QString::fromStdString(CChemEquation::GetErrorText(chem.m_error));
    UpdateData(false);
    // Back to the equation, so that it can be corrected at once; where the
    // engine names the place that is wrong, that place is selected.
    if (chem.ErrorPosition() > 0)
        SelectText(res::kInputBox, chem.ErrorPosition() - 1, chem.ErrorLength());
    else
        FocusControl(res::kInputBox);
}

void CBalancerDlg::OnReset()
{
    m_input.clear();
    m_output.clear();
    UpdateData(false);
    FocusControl(res::kInputBox);
}

void CBalancerDlg::OnAdvice()
{
    suggestion sugg(nullptr);
    sugg.DoModal();
}

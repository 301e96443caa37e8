#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialog.h"

class CChemEquation;

// The main dialog: type an equation, choose the medium a skeleton is
// completed in, balance it, and read the balanced equation or the engine's
// message in the result box; 讲解 also opens the explanation of the answer.
//
// The window manager draws the minimised window and its drag image from the
// window icon, so the dialog needs no painting of its own for them.
class CBalancerDlg : public CDialog {
public:
    explicit CBalancerDlg(CDialog* parent = nullptr);
    ~CBalancerDlg() override;

    // Commands of the system menu; the about item opens the about box.
    void OnSysCommand(unsigned command, std::intptr_t param) override;

    std::string m_input;    // the text of the input box, the equation as typed (UTF-8)
    std::string m_output;   // the text of the result box
    int m_medium = 0;       // the line of the medium list: korvel::Medium's order

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    void OnBalance();
    void OnExplain();
    // Balances the equation typed in the medium chosen and shows the answer
    // or the message; gives whether it balanced. `completion` gets the lines
    // that say what the medium added.
    bool BalanceAndShow(std::vector<std::string>* completion = nullptr);
    void OnReset();
    void OnAdvice();
    // The result box's context menu: the answer shown, as a document wants it.
    void OnCopyFormatted();
    void OnCopyLatex();
    bool HoldsBalancedEquation() const { return m_answer != nullptr; }

    // The engine of the last 配平 while the result box shows its answer; it
    // writes the copies.
    std::unique_ptr<CChemEquation> m_answer;
};

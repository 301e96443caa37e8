#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialog.h"
#include "explain/skeletoncompletion.h"

class CChemEquation;

// The main dialog: type an equation, choose the medium a skeleton is
// completed in, balance it, and read the balanced equation or the engine's
// message in the result box; 讲解 also opens the explanation of the answer,
// and 检查 checks the equation as the student wrote it, coefficients included.
//
// The window manager draws the minimised window and its drag image from the
// window icon, so the dialog needs no painting of its own for them.
class CBalancerDlg : public CDialog {
public:
    explicit CBalancerDlg(CDialog* parent = nullptr);
    ~CBalancerDlg() override;

    // Commands of the system menu; the about item opens the about box.
    void OnSysCommand(unsigned command, std::intptr_t param) override;

    std::string m_input;         // the text of the input box, the equation as typed (UTF-8)
    std::string m_output;        // the text of the result box
    std::string m_rightAnswer;   // its second line: after 检查, the right answer; after 配平,
                                 // that the answer is one of several balances
    int m_medium = 0;            // the line of the medium list: korvel::Medium's order

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    void OnBalance();
    void OnExplain();
    void OnCheck();
    void ExplainSubstanceAlone();
    // Checks the equation as typed, coefficients included, and shows the
    // check; gives whether the equation without them balanced. `opening`
    // gets the check's lines, with which an explanation starts.
    bool CheckAndShow(std::vector<std::string>* opening = nullptr);
    // Selects the place that is wrong in the input box, where there is one.
    void SelectInInput(int at, int length);
    // Balances the equation typed in the medium chosen and shows the answer
    // or the message; gives whether it balanced. `completion` gets the lines
    // that say what the medium added.
    bool BalanceAndShow(std::vector<std::string>* completion = nullptr);
    // The medium list's choice; its lines are in the order of korvel::Medium.
    korvel::Medium SelectedMedium() const;
    void OnReset();
    void OnAdvice();
    // The result box's context menu: the answer shown, as a document wants it.
    void OnCopyFormatted();
    void OnCopyLatex();
    bool HoldsBalancedEquation() const { return m_answer != nullptr; }

    // The engine of the last 配平 while the result box shows its answer; it
    // writes the copies.
    std::unique_ptr<CChemEquation> m_answer;
    int m_refusal = 0;   // the code of the last answer shown, 0 when it balanced
};

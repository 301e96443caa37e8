#pragma once

#include <memory>
#include <string>

#include "dialog.h"

class CChemEquation;

// The main dialog: type an equation, balance it, and read the balanced
// equation or the engine's message in the result box.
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

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    void OnBalance();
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

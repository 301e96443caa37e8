#pragma once

#include <string>
#include <vector>

#include "draw/bridgelayout.h"
#include "dialog.h"
#include "explain/equationanalysis.h"

class CChemEquation;

// 讲解: a balanced equation explained as a teacher explains it. It shows the
// equation, the picture of its electron transfer (双线桥 or 单线桥), and the
// explanation: the oxidation states, the agents and products, the electrons
// transferred, the steps of the balancing and the masses. Its buttons copy
// the text and save the picture as PNG or SVG.
class CExplainDlg : public CDialog {
public:
    // `answer` (balanced) must outlive the dialog; `completion` says what
    // the medium added, if anything.
    CExplainDlg(const CChemEquation& answer, std::vector<std::string> completion, CDialog* parent = nullptr);

    // What 复制文字 copies: the equation, then the explanation, one line each.
    std::string CopiedText() const;
    const korvel::Bridge& Picture() const { return m_bridge; }

    std::string m_equation;      // the equation box
    std::string m_explanation;   // the explanation box
    std::string m_note;          // what the last save did
    int m_bridgeKind = 0;        // the line of the bridge list: korvel::BridgeKind's order

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnTimer(int id) override;

private:
    void OnBridgeKindChanged();
    void OnCopyText();
    void OnSavePicture();
    // Lays out the bridge chosen and hands it, or the reason there is none, to the picture.
    void ShowPicture();

    const CChemEquation& m_answer;
    korvel::EquationAnalysis m_analysis;
    korvel::Bridge m_bridge;
};

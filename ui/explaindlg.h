#pragma once

#include <string>
#include <vector>

#include "draw/bridgelayout.h"
#include "dialog.h"
#include "explain/equationanalysis.h"
#include "explain/skeletoncompletion.h"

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

    // What the cell list writes its electrodes from: the equation as typed
    // (an electrolysis its reactants only) and the medium chosen.
    void SetCellSource(std::string typed, korvel::Medium medium);

    // What 复制文字 copies: the equation, then the explanation, one line each.
    std::string CopiedText() const;
    const korvel::Bridge& Picture() const { return m_bridge; }

    std::string m_equation;      // the equation box
    std::string m_explanation;   // the explanation box
    std::string m_note;          // what the last save did
    int m_bridgeKind = 0;        // the line of the bridge list: korvel::BridgeKind's order
    int m_cellKind = 0;          // the line of the cell list: 不是电池, then korvel::CellKind's order

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnTimer(int id) override;

private:
    void OnBridgeKindChanged();
    void OnCellKindChanged();
    void OnCopyText();
    void OnSavePicture();
    // Lays out the bridge chosen and hands it, or the reason there is none, to the picture.
    void ShowPicture();

    const CChemEquation& m_answer;
    korvel::EquationAnalysis m_analysis;
    korvel::Bridge m_bridge;
    std::string m_rest;   // the explanation that follows the cell's lines
    std::string m_cellTyped;
    korvel::Medium m_cellMedium = korvel::Medium::None;
};

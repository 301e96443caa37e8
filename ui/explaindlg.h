#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calculationlines.h"
#include "draw/bridgelayout.h"
#include "dialog.h"
#include "explain/equationanalysis.h"
#include "explain/skeletoncompletion.h"

class CChemEquation;

// 讲解: a balanced equation explained as a teacher explains it. It shows the
// equation, the picture of its electron transfer (双线桥 or 单线桥), and the
// explanation: the oxidation states, the agents and products, the electrons
// transferred, the steps of the balancing and the masses. Its lists put a
// cell's electrodes and the ionic equation (or the 电离方程式) first; its 计算
// row puts the steps of a calculation from one or two known quantities
// last; its 比例 row rebalances an equation of several balances with a
// given ratio. Its buttons copy the text and save the picture as PNG or SVG.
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
    int m_ionicKind = 0;         // the line of the ionic list: 不写, 离子方程式, 电离方程式
    int m_givenTerm = 0;         // the line of the first 已知 list: the answer's terms
    std::string m_givenQuantity;
    int m_secondTerm = 0;   // the line of the second 已知 list: 无, then the answer's terms
    std::string m_secondQuantity;
    std::string m_ratio;   // the 比例 box

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnTimer(int id) override;

private:
    void OnBridgeKindChanged();
    // The cell or the ionic list: the lines the explanation opens with.
    void OnOpeningChanged();
    void OnCalculate();
    void OnRatio();
    // The explanation box from its parts: a ratio's refusal, the cell's and
    // the ionic lines, the explanation, the calculation.
    void ShowExplanation();
    // Shows `answer` from now on: the equation box's text, the analysis and
    // the explanation after the opening lines (the picture is ShowPicture's).
    void Explain(const CChemEquation& answer);
    void OnCopyText();
    void OnSavePicture();
    // Lays out the bridge chosen and hands it, or the reason there is none, to the picture.
    void ShowPicture();
    // 讲解 of one substance typed alone: an answer with no terms.
    bool SubstanceAlone() const { return m_openedAnswer.TermCount() == 0; }

    const CChemEquation& m_openedAnswer;           // the answer 讲解 was opened with
    std::unique_ptr<CChemEquation> m_rebalanced;   // that answer with the ratio given, if one was
    const CChemEquation* m_answer = nullptr;       // the answer shown: one of the two
    korvel::EquationAnalysis m_analysis;
    korvel::Bridge m_bridge;
    std::vector<std::string> m_completion;   // what the medium added, or the check
    std::string m_rest;                      // the explanation that follows the cell's and ionic lines
    std::string m_ratioRefusal;              // why the ratio typed did not rebalance
    std::vector<GivenEntry> m_given;         // the known quantities of the last 计算
    std::string m_cellTyped;
    korvel::Medium m_cellMedium = korvel::Medium::None;
};

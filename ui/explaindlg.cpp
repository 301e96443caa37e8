#include "explaindlg.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "balance/chemequation.h"
#include "balance/givenratio.h"
#include "celllines.h"
#include "dataexchange.h"
#include "draw/drawlistsvg.h"
#include "ioniclines.h"
#include "resource.h"

namespace {
// The picture's resolution in a PNG file: twice the screen's, for print.
constexpr int kPngScale = 2;
constexpr double kNoteSize = 15;
constexpr double kNoteMargin = 12;
// 已复制 stays as long as on the web page.
constexpr int kCopiedTimer = 1;
constexpr int kCopiedMilliseconds = 2000;

// One line of text in the formula ink, for where there is no bridge to draw.
korvel::DrawList NoteDrawing(const std::string& note)
{
    korvel::DrawList list;
    korvel::DrawText text;
    double width = 0;
    text.text = note;
    // PlaceGlyphs also reports the text's width, which sizes the list below: a width of 100 gives
    // 100 + 2 * 12 = 124.
    text.glyphX = korvel::PlaceGlyphs(note, kNoteMargin, kNoteSize, &width);
    text.size = kNoteSize;
    text.baseline = kNoteMargin + korvel::kAscent * kNoteSize;
    list.width = width + 2 * kNoteMargin;
    list.height = (korvel::kAscent + korvel::kDescent) * kNoteSize + 2 * kNoteMargin;
    list.texts.push_back(std::move(text));
    return list;
}

// Whether `text` ends with `end`, ignoring the case of ASCII letters.
bool EndsWith(const std::string& text, const std::string& end)
{
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // Compares backwards from the last character, so "a.PNG" ends with ".png". The length test
    // must come first, or a shorter text would be read past its beginning.
    return text.size() >= end.size() && std::equal(end.rbegin(), end.rend(), text.rbegin(), same);
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }
}   // namespace

CExplainDlg::CExplainDlg(const CChemEquation& answer, std::vector<std::string> completion, CDialog* parent)
    : CDialog(res::kExplainDialog, parent), m_openedAnswer(answer), m_completion(std::move(completion))
{
    OnCommand(res::kBridgeKindList, kSelectionChanged, &CExplainDlg::OnBridgeKindChanged);
    OnCommand(res::kCellKindList, kSelectionChanged, &CExplainDlg::OnOpeningChanged);
    OnCommand(res::kIonicKindList, kSelectionChanged, &CExplainDlg::OnOpeningChanged);
    OnCommand(res::kCalculateButton, kClicked, &CExplainDlg::OnCalculate);
    OnCommand(res::kGivenQuantityBox, kEnterPressed, &CExplainDlg::OnCalculate);
    OnCommand(res::kSecondQuantityBox, kEnterPressed, &CExplainDlg::OnCalculate);
    OnCommand(res::kRatioButton, kClicked, &CExplainDlg::OnRatio);
    OnCommand(res::kRatioBox, kEnterPressed, &CExplainDlg::OnRatio);
    OnCommand(res::kCopyTextButton, kClicked, &CExplainDlg::OnCopyText);
    OnCommand(res::kSavePictureButton, kClicked, &CExplainDlg::OnSavePicture);
    Explain(answer);
    m_explanation = m_rest;
}

void CExplainDlg::Explain(const CChemEquation& answer)
{
    m_answer = &answer;
    m_analysis = korvel::AnalyseEquation(answer);
    m_equation = answer.GetResult();
    std::vector<std::string> lines = m_completion;
    lines.insert(lines.end(), m_analysis.explanation.begin(), m_analysis.explanation.end());
    m_rest = Joined(lines);
}

void CExplainDlg::SetCellSource(std::string typed, korvel::Medium medium)
{
    m_cellTyped = std::move(typed);
    m_cellMedium = medium;
}

std::string CExplainDlg::CopiedText() const { return m_equation + '\n' + m_explanation + '\n'; }

void CExplainDlg::DoDataExchange(DataExchange& dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, res::kExplainEquation, m_equation);
    DDX_Text(dx, res::kExplanationBox, m_explanation);
    DDX_Text(dx, res::kExplainNote, m_note);
    DDX_CBIndex(dx, res::kBridgeKindList, m_bridgeKind);
    DDX_CBIndex(dx, res::kCellKindList, m_cellKind);
    DDX_CBIndex(dx, res::kIonicKindList, m_ionicKind);
    DDX_CBIndex(dx, res::kGivenTermList, m_givenTerm);
    DDX_Text(dx, res::kGivenQuantityBox, m_givenQuantity);
    DDX_CBIndex(dx, res::kSecondTermList, m_secondTerm);
    DDX_Text(dx, res::kSecondQuantityBox, m_secondQuantity);
    DDX_Text(dx, res::kRatioBox, m_ratio);
}

bool CExplainDlg::OnInitDialog()
{
    // The 已知 lists get their lines before the members are first shown in them.
    if (DialogHost* host = Host()) {
        for (const std::string& formula : GivenFormulas(m_openedAnswer)) {
            host->AppendListLine(res::kGivenTermList, formula);
            host->AppendListLine(res::kSecondTermList, formula);
        }
        // A ratio decides only between several balances.
        host->EnableControl(res::kRatioBox, m_openedAnswer.SeveralBalances());
        host->EnableControl(res::kRatioButton, m_openedAnswer.SeveralBalances());
        // One substance alone has its lines and no reaction to ask them of.
        if (SubstanceAlone())
            for (const int control : {res::kCellKindList, res::kIonicKindList, res::kGivenTermList, res::kGivenQuantityBox,
                                      res::kSecondTermList, res::kSecondQuantityBox, res::kCalculateButton})
                host->EnableControl(control, false);
    }
    CDialog::OnInitDialog();
    ShowPicture();
    return true;
}

void CExplainDlg::OnBridgeKindChanged()
{
    // ShowPicture reads m_bridgeKind, not the list, so the new choice must be saved into the
    // member first.
    UpdateData(true);
    ShowPicture();
}

void CExplainDlg::OnOpeningChanged()
{
    UpdateData(true);
    ShowExplanation();
}

void CExplainDlg::OnCalculate()
{
    UpdateData(true);
    const std::vector<std::string> formulas = GivenFormulas(*m_answer);
    m_given.clear();
    const auto add = [&](int line, const std::string& quantity) {
        if (line >= 0 && static_cast<std::size_t>(line) < formulas.size() && !IsBlank(quantity))
            m_given.push_back({formulas[static_cast<std::size_t>(line)], quantity});
    };
    add(m_givenTerm, m_givenQuantity);
    add(m_secondTerm - 1, m_secondQuantity);
    ShowExplanation();
}

// The answer with the ratio typed, or the one 讲解 opened with when the box
// is blank; a ratio refused leaves the answer shown as it is.
void CExplainDlg::OnRatio()
{
    UpdateData(true);
    m_ratioRefusal.clear();
    if (IsBlank(m_ratio)) {
        m_rebalanced.reset();
        Explain(m_openedAnswer);
    } else if (const std::optional<korvel::GivenRatio> ratio = korvel::ReadGivenRatio(m_ratio); !ratio) {
        if (DialogHost* host = Host())
            m_ratioRefusal = host->LoadResourceString(res::kRatioFormNote);
    } else {
        // The terms of the answer shown, its coefficients read out of the way.
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(m_openedAnswer.GetResult());
        chem->ReadTypedCoefficients();
        chem->SetRatio(*ratio);
        chem->Balance();
        if (chem->m_error != 0) {
            m_ratioRefusal = CChemEquation::GetErrorText(chem->m_error);
        } else {
            m_rebalanced = std::move(chem);
            Explain(*m_rebalanced);
        }
    }
    ShowPicture();
    ShowExplanation();
}

void CExplainDlg::ShowExplanation()
{
    DialogHost* host = Host();
    std::vector<std::string> lines;
    if (!m_ratioRefusal.empty())
        lines.push_back(m_ratioRefusal);
    if (host) {
        for (std::string& line :
             CellLines(m_cellTyped, m_cellKind, m_cellMedium, host->LoadResourceString(res::kOverallCellLine)))
            lines.push_back(std::move(line));
        for (std::string& line : IonicLines(*m_answer, m_ionicKind, host->LoadResourceString(res::kIonicEquationLine),
                                            host->LoadResourceString(res::kIonizationLine)))
            lines.push_back(std::move(line));
    }
    if (!m_rest.empty())
        lines.push_back(m_rest);
    for (std::string& line : CalculationLines(*m_answer, m_given))
        lines.push_back(std::move(line));
    m_explanation = Joined(lines);
    // These two alone: the boxes typed in keep their cursors.
    if (host) {
        host->SetControlText(res::kExplainEquation, m_equation);
        host->SetControlText(res::kExplanationBox, m_explanation);
    }
}

void CExplainDlg::ShowPicture()
{
    const auto kind = m_bridgeKind == 1 ? korvel::BridgeKind::Single : korvel::BridgeKind::Double;
    m_bridge = korvel::LayoutBridge(*m_answer, m_analysis.transfer, kind);
    int note = 0;
    switch (m_bridge.status) {
    case korvel::BridgeStatus::Drawn: break;
    case korvel::BridgeStatus::NoTransfer: note = res::kNoTransferNote; break;
    case korvel::BridgeStatus::Undecided: note = res::kUndecidedNote; break;
    case korvel::BridgeStatus::OneSided: note = res::kOneSidedNote; break;
    }
    DialogHost* host = Host();
    if (!host)
        return;
    // One substance alone: its formula in the picture's place, and no word of a transfer.
    if (SubstanceAlone()) {
        host->SetPicture(res::kBridgePicture, NoteDrawing(m_equation));
        host->EnableControl(res::kSavePictureButton, false);
        host->EnableControl(res::kBridgeKindList, false);
        return;
    }
    host->SetPicture(res::kBridgePicture, note == 0 ? m_bridge.drawing : NoteDrawing(host->LoadResourceString(note)));
    host->EnableControl(res::kSavePictureButton, note == 0);
    // Neither bridge can be drawn without a transfer whose states are known;
    // a 单线桥 that cannot be drawn leaves the way back to the 双线桥.
    const bool neither = m_bridge.status == korvel::BridgeStatus::NoTransfer
                         || m_bridge.status == korvel::BridgeStatus::Undecided;
    host->EnableControl(res::kBridgeKindList, !neither);
}

void CExplainDlg::OnCopyText()
{
    CopyToClipboard(CopiedText());
    DialogHost* host = Host();
    if (!host)
        return;
    // The note alone: UpdateData would scroll the explanation back to its start.
    m_note = host->LoadResourceString(res::kCopiedNote);
    host->SetControlText(res::kExplainNote, m_note);
    host->StartTimer(kCopiedTimer, kCopiedMilliseconds);
}

// 已复制 goes after a moment, unless a save has said something since.
void CExplainDlg::OnTimer(int id)
{
    DialogHost* host = Host();
    if (id != kCopiedTimer || !host || m_note != host->LoadResourceString(res::kCopiedNote))
        return;
    m_note.clear();
    host->SetControlText(res::kExplainNote, m_note);
}

void CExplainDlg::OnSavePicture()
{
    DialogHost* host = Host();
    if (!host || m_bridge.status != korvel::BridgeStatus::Drawn)
        return;
    // clang-format off
    const FileType types[] = {
        {host->LoadResourceString(res::kPngFileType), "png"},
        {host->LoadResourceString(res::kSvgFileType), "svg"},
    };
    // clang-format on
    std::string path = host->LoadResourceString(m_bridgeKind == 1 ? res::kSingleBridgeFileName : res::kDoubleBridgeFileName)
                       + ".png";
    int type = 0;
    if (!AskSaveFileName(host->LoadResourceString(res::kSavePictureCaption), types, path, type) || path.empty())
        return;
    // The type follows an extension typed; a name without one gets the type's.
    bool typedExtension = false;
    for (std::size_t i = 0; i < std::size(types); ++i) {
        if (EndsWith(path, "." + types[i].extension)) {
            type = static_cast<int>(i);
            typedExtension = true;
        }
    }
    const bool svg = type == 1;
    if (!typedExtension)
        path += svg ? ".svg" : ".png";
    const std::string bytes = svg ? korvel::SvgDocument(m_bridge.drawing) : host->RenderPng(m_bridge.drawing, kPngScale);
    const bool saved = !bytes.empty() && host->WriteFile(path, bytes);
    m_note = host->LoadResourceString(saved ? res::kSavedNote : res::kSaveFailedNote) + path;
    UpdateData(false);
}

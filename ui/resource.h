#pragma once

// Numbers of the program's resources, controls and commands.
namespace res {
// Dialog templates.
inline constexpr int kAboutDialog = 100;
inline constexpr int kMainDialog = 102;
inline constexpr int kAdviceDialog = 130;
inline constexpr int kExplainDialog = 140;
// Strings.
inline constexpr int kAboutMenuText = 101;
inline constexpr int kSavePictureCaption = 141;
inline constexpr int kPngFileType = 142;
inline constexpr int kSvgFileType = 143;
inline constexpr int kSavedNote = 144;
inline constexpr int kSaveFailedNote = 145;
inline constexpr int kCopiedNote = 160;
inline constexpr int kNoTransferNote = 146;
inline constexpr int kUndecidedNote = 147;
inline constexpr int kOneSidedNote = 148;
inline constexpr int kDoubleBridgeFileName = 149;
inline constexpr int kSingleBridgeFileName = 150;
inline constexpr int kOverallCellLine = 151;
inline constexpr int kIonicEquationLine = 152;
inline constexpr int kIonizationLine = 153;
inline constexpr int kRatioFormNote = 154;
// Icons.
inline constexpr int kProgramIcon = 132;
// Controls of the main dialog.
inline constexpr int kInputBox = 1000;
inline constexpr int kBalanceButton = 1001;
inline constexpr int kResetButton = 1002;
inline constexpr int kResultBox = 1003;
inline constexpr int kAdviceButton = 1004;
inline constexpr int kExplainButton = 1005;
inline constexpr int kMediumList = 1006;
inline constexpr int kCheckButton = 1007;
inline constexpr int kRightAnswerBox = 1008;
// Controls of the 讲解 dialog.
inline constexpr int kExplainEquation = 1100;
inline constexpr int kBridgeKindList = 1101;
inline constexpr int kBridgePicture = 1102;
inline constexpr int kExplanationBox = 1103;
inline constexpr int kCopyTextButton = 1104;
inline constexpr int kSavePictureButton = 1105;
inline constexpr int kExplainNote = 1106;
inline constexpr int kCellKindList = 1107;
inline constexpr int kIonicKindList = 1108;
inline constexpr int kGivenTermList = 1109;
inline constexpr int kGivenQuantityBox = 1110;
inline constexpr int kSecondTermList = 1111;
inline constexpr int kSecondQuantityBox = 1112;
inline constexpr int kCalculateButton = 1113;
inline constexpr int kRatioBox = 1114;
inline constexpr int kRatioButton = 1115;
// The about item of the main dialog's menu.
inline constexpr unsigned kAboutCommand = 0x0010;
// Items of the result box's context menu, numbered clear of the controls and
// of the edit boxes' own items.
inline constexpr int kCopyFormattedCommand = 32771;
inline constexpr int kCopyLatexCommand = 32772;
}   // namespace res

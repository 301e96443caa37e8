#pragma once

// Numbers of the program's resources, controls and commands.
namespace res {
// Dialog templates.
inline constexpr int kAboutDialog = 100;
inline constexpr int kMainDialog = 102;
inline constexpr int kAdviceDialog = 130;
// Strings.
inline constexpr int kAboutMenuText = 101;
// Icons.
inline constexpr int kProgramIcon = 132;
// Controls of the main dialog.
inline constexpr int kInputBox = 1000;
inline constexpr int kBalanceButton = 1001;
inline constexpr int kResetButton = 1002;
inline constexpr int kResultBox = 1003;
inline constexpr int kAdviceButton = 1004;
// The about item of the main dialog's menu.
inline constexpr unsigned kAboutCommand = 0x0010;
// Items of the result box's context menu, numbered clear of the controls and
// of the edit boxes' own items.
inline constexpr int kCopyFormattedCommand = 32771;
inline constexpr int kCopyLatexCommand = 32772;
}  // namespace res

#pragma once

#include <string>

// The texts of the dialogs, as the web page shows them, taken from the
// dialog templates: a JSON object with
//   "title", "inputLabel", "resultGroup", "balance", "reset", "advice"
//     from the main dialog (its caption, the label over the input box, the
//     title of the result group and the three buttons), and
//   "adviceDialog", "aboutDialog", each {"caption", "texts", "close"}: the
//     caption, the static texts from top to bottom and the button.
// Mnemonic markers are resolved as the dialogs show them ("&&" is one "&").
std::string PageTexts();

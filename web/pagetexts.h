#pragma once

#include <string>

// The texts of the dialogs, as the web page shows them, taken from the
// dialog templates: a JSON object with
//   "title", "inputLabel", "resultGroup", "balance", "reset", "advice"
//     from the main dialog (its caption, the label over the input box, the
//     title of the result group and the three buttons),
//   "copyFormatted", "copyLatex" the copy items of the result box's menu,
//   "adviceDialog", "aboutDialog", each {"caption", "texts", "close"}: the
//     caption, the static texts from top to bottom and the button, and
//   the page's own words where the dialog has none: "copyLink", "copied",
//   "explain", "check", "mediumChoice", "medium" {"none", "acidic", "basic",
//   "neutral"}, "bridge" {"double", "single"} and "noBridge" {"noTransfer",
//   "undecided", "oneSided"}, why a picture is not drawn; 讲解's fields
//   "ionic", "ionization", "ratio" {"label", "example", "form"} and
//   "amounts" {"legend", "given", "example"}.
// Mnemonic markers are resolved as the dialogs show them ("&&" is one "&").
std::string PageTexts();

#pragma once

#include <string>

class CChemEquation;

// One equation's answer as a JSON object on one line, for the web page and
// for scripts. Fields are only ever added, never renamed or dropped:
//   "equation"    the text as given (UTF-8; invalid bytes become U+FFFD)
//   "error"       0, or the code of the refusal
//   "result"      the balanced equation; "" on a refusal
//   "message"     the refusal's fixed message; "" when balanced
//   "at"          where a refusal points: its first character, 1-based, in
//                 code points of "equation"; 0 when it points nowhere
//   "length"      how many characters it points at; 0 when it points nowhere
//   "candidates"  the candidates the counting search tried
//   "source"      "search" or "exact" for a balanced equation, else "none"
// `chem` is the workspace after SetEquation(equation) and Balance().
std::string AnswerRecord(const char* equation, const CChemEquation& chem);

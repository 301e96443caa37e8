#pragma once

#include <string>

#include "balance/textbookmarkrule.h"
#include "explain/answerformats.h"

class CChemEquation;

// The answer written with ↑ and ↓ where the textbook puts them
// (balance/textbookmarkrule.h), as korvel-cli --marks writes it.
namespace korvel {

// A wanted mark is added or put in place of the other one, a typed ↑ or ↓
// that is not wanted goes, a state symbol stays. Where every mark agrees,
// or nothing is judged (a half-reaction), it is 配平's answer itself. For a
// balanced equation (m_error 0).
std::string MarkedAnswer(const CChemEquation& chem, AnswerFormat format = AnswerFormat::Text);

}   // namespace korvel

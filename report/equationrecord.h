#pragma once

#include <span>
#include <string>
#include <vector>

#include "explain/answerformats.h"

class CChemEquation;

namespace korvel {

struct RecordOptions {
    bool stats = false;                        // add the search's sweep and sub-search
    AnswerFormat format = AnswerFormat::Text;  // add the answer in this form as "formatted"
    const char* medium = nullptr;              // the medium a skeleton was completed in: "acidic", ...
    const std::vector<bool>* added = nullptr;  // per term: added for the medium
    std::span<const std::string> completion;   // what was added and why, before the steps
};

// The record korvel-cli --json writes for one equation, and the web page
// reads: one JSON object on one line (no line break), UTF-8. Its fields are
// a contract; they only ever grow:
//   input       the line as given
//   result      the answer text, or null
//   error       null, or {code, message, at, length}
//   source      "search", "exact", "redox", or null
//   candidates  the candidates the counting search tried
//   balances    independent balances the atoms allow; 0 when refused
//   terms       in the typed order: {text, side ("left"/"right"), coefficient,
//               charge, mass (decimal string or null), oxidation: [{element,
//               state ("+7", "-1", "0", "+8/3" or null), atoms}], suffix}
//   redox       null, or {electrons, changes: [{element, from, to, from_term,
//               to_term, atoms, electrons, kind}], oxidizing_agents,
//               reducing_agents, oxidation_products, reduction_products, ...}
//   mass_ratio  coefficient times formula mass for each term, decimal strings
//   steps       the lines korvel-cli --explain prints
//   medium      with --medium: "acidic", "basic" or "neutral"
// `input` is the text given to `chem` (bytes that are not UTF-8 are
// replaced in the record).
std::string EquationRecord(const char* input, const CChemEquation& chem, const RecordOptions& options = {});

enum class ResultSource;   // balance/balancingpolicy.h
// Where an answer came from as the record and korvel-cli --stats name it:
// "search", "exact" or "redox"; nullptr for none.
const char* SourceName(ResultSource source);

}  // namespace korvel

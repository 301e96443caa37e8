#pragma once

#include <span>
#include <string>
#include <vector>

#include "explain/answerformats.h"

class CChemEquation;

namespace korvel {
struct CellEquations;
struct ReactionAmounts;
}

namespace korvel {

struct EquationCheck;          // balance/equationcheck.h
struct IonicEquation;          // explain/ionicequation.h
struct Ionization;             // chemistry/ionizationequation.h
struct SubstanceExplanation;   // explain/substanceexplanation.h

struct RecordOptions {
    bool stats = false;                         // add the search's sweep and sub-search
    AnswerFormat format = AnswerFormat::Text;   // add the answer in this form as "formatted"
    const char* medium = nullptr;               // the medium a skeleton was completed in: "acidic", ...
    const std::vector<bool>* added = nullptr;   // per term: added for the medium
    std::span<const std::string> completion;    // what was added and why, before the steps
    const EquationCheck* check = nullptr;       // korvel-cli --check: the equation checked as written
    const CellEquations* cell = nullptr;        // with --cell: the electrode equations
    const IonicEquation* ionic = nullptr;       // korvel-cli --ionic: the ionic equation of the answer
    const ReactionAmounts* amounts = nullptr;   // with --given: the calculation from the known quantities
    // One substance typed alone: "substance" and its explanation as the steps,
    // or, for a mixture's name, its refusal in place of the balance's.
    const SubstanceExplanation* substance = nullptr;
    bool marks = false;   // korvel-cli --marks: add the answer with the textbook's ↑ and ↓
};

// The record korvel-cli --json writes for one equation and the web page
// reads, on one line; docs/json.md is the contract of its fields.
// `input` is the text given to `chem` (bytes that are not UTF-8 are
// replaced in the record).
std::string EquationRecord(const char* input, const CChemEquation& chem, const RecordOptions& options = {});

// The record korvel-cli --ionize --json writes for one formula.
std::string IonizationRecord(const char* input, const Ionization& ionization);

enum class ResultSource;   // balance/balancingpolicy.h
// Where an answer came from as the record and korvel-cli --stats name it:
// "search", "exact" or "redox"; nullptr for none.
const char* SourceName(ResultSource source);

}   // namespace korvel

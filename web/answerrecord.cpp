/*
 * Turns a finished workspace into one line of JSON, with m_error choosing between the answer's
 * fields and the refusal's. ordered_json writes the fields in the order they are assigned here, so
 * moving a line changes the output.
 */
#include "answerrecord.h"

#include <nlohmann/json.hpp>

#include "chemequation.h"

namespace {
const char* SourceName(korvel::ResultSource source)
{
    switch (source) {
    case korvel::ResultSource::Search: return "search";
    case korvel::ResultSource::Exact: return "exact";
    case korvel::ResultSource::Redox: return "redox";
    case korvel::ResultSource::None: break;
    }
    return "none";
}
}  // namespace

std::string AnswerRecord(const char* equation, const CChemEquation& chem)
{
    // A refusal blanks the result and sets the source to "none", whatever the workspace holds; the
    // candidate count is reported either way.
    const bool balanced = chem.m_error == 0;
    nlohmann::ordered_json record;
    record["equation"] = equation;
    record["error"] = chem.m_error;
    record["result"] = balanced ? chem.GetResult() : "";
    record["message"] = CChemEquation::GetErrorText(chem.m_error);
    record["at"] = chem.ErrorPosition();
    record["length"] = chem.ErrorLength();
    record["candidates"] = chem.Stats().candidates;
    record["source"] = balanced ? SourceName(chem.Stats().source) : "none";
    // Text typed as bytes that are not UTF-8 is still answered, not aborted on.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The engine's face to the web page: plain C functions that take and give
// UTF-8 strings. Each returned string stays valid until the next call.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "chemequation.h"
#include "equationrecord.h"
#include "pagetexts.h"

namespace {
std::string g_answer;
std::string g_texts;
}  // namespace

extern "C" {

// Balances one equation as typed; the answer is the JSON record korvel-cli
// --json writes (report/equationrecord.h).
EMSCRIPTEN_KEEPALIVE const char* korvel_balance(const char* equation)
{
    // A fresh workspace for every equation, on the heap: it is large for a stack.
    const auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(equation);
    chem->Balance();
    g_answer = korvel::EquationRecord(equation, *chem);
    return g_answer.c_str();
}

// The dialog texts the page shows, as JSON (pagetexts.h).
EMSCRIPTEN_KEEPALIVE const char* korvel_page_texts()
{
    if (g_texts.empty())
        g_texts = PageTexts();
    return g_texts.c_str();
}
}

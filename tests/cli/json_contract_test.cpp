// korvel-cli --json against the page that documents it: every key the tool
// writes is listed in docs/json.md, and every key listed there is written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "shell.h"

namespace {

using Json = nlohmann::json;

// The keys of the page's tables: the first cell of each row, in backticks
// ("| `terms[].text` | ...").
std::set<std::string> DocumentedKeys()
{
    std::ifstream page(KORVEL_JSON_DOC);
    std::set<std::string> keys;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind("| `", 0) != 0)
            continue;
        const std::size_t end = line.find('`', 3);
        if (end != std::string::npos)
            keys.insert(line.substr(3, end - 3));
    }
    return keys;
}

// Every key of `value` as a path: "error.code", "terms[].oxidation[].state".
void CollectKeys(const Json& value, const std::string& path, std::set<std::string>& keys)
{
    if (value.is_object()) {
        for (const auto& [key, field] : value.items()) {
            const std::string named = path.empty() ? key : path + "." + key;
            keys.insert(named);
            CollectKeys(field, named, keys);
        }
    } else if (value.is_array()) {
        for (const Json& element : value)
            CollectKeys(element, path + "[]", keys);
    }
}

// The keys of every record korvel-cli writes for `arguments`.
std::set<std::string> WrittenKeys(const std::string& arguments)
{
    const Output out = Shell("'" KORVEL_CLI "' --json " + arguments + " 2>/dev/null");
    std::set<std::string> keys;
    std::istringstream lines(out.text);
    for (std::string line; std::getline(lines, line);)
        CollectKeys(Json::parse(line), "", keys);
    return keys;
}

// Between them these lines reach every key: a redox answer, a refusal, an
// electron written as a loss, an annotation, and a completed skeleton with
// the options that add fields; every kind of problem --check names; the
// electrodes of both kinds of cell; an ionic equation and a reaction that
// is not ionic; an ionization and a refusal; the marked answer; the calculation from two known
// reactants, one of them in excess, and a refused one; a substance alone.
// clang-format off
const char* const kRuns[] = {
    "'KMnO4+HCl=KCl+MnCl2+Cl2+H2O' 'H2+O2' 'Zn-e^-=Zn^2+' 'CaCO3+HCl=CaCl2+H2O+CO2↑' NH4NO3 铁锈",
    "--stats --format=latex --medium=acidic 'MnO4^-+Fe^2+=Mn^2++Fe^3+' 'Fe^3+=Cu'",
    "--check '3Cl2+2KI+3H2O=6HCl+KIO3' 'Cu+Ag^+=Cu^2++Ag' '4H2+2O2=4H2O' '2H2+1O2=2H2O' 'H2+1/2O2=H2O' '0H2+O2=2H2O' 'Fe+CuSO4=FeSO4+Cu↓'",
    "--cell=galvanic --medium=basic 'CH4+O2'",
    "--cell=electrolytic 'NaCl+H2O' 'KMnO4'",
    "--ionic 'CaCO3+HCl=CaCl2+H2O+CO2' 'H2+Cl2=点燃=HCl'",
    "--ionize H2CO3 Cu",
    "--marks --format=unicode 'CaCO3+HCl=CaCl2+H2O+CO2' 'H2+O2'",
    "--given=C=3g --given=O2=10g 'C+O2=CO2' 'C+CO2=CO' 'H2+O2'",
};
// clang-format on

TEST(JsonContract, EveryKeyWrittenIsDocumented)
{
    const std::set<std::string> documented = DocumentedKeys();
    ASSERT_FALSE(documented.empty()) << "no keys read from " KORVEL_JSON_DOC;
    for (const char* run : kRuns) {
        SCOPED_TRACE(run);
        for (const std::string& key : WrittenKeys(run))
            EXPECT_TRUE(documented.count(key))
                << "korvel-cli --json writes `" << key << "`, which " KORVEL_JSON_DOC " does not list";
    }
}

TEST(JsonContract, EveryDocumentedKeyIsWritten)
{
    std::set<std::string> written;
    for (const char* run : kRuns)
        written.merge(WrittenKeys(run));
    for (const std::string& key : DocumentedKeys())
        EXPECT_TRUE(written.count(key)) << KORVEL_JSON_DOC " lists `" << key << "`, which no run writes";
}

}   // namespace

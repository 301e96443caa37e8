// Runs the real korvel-cli binary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Output {
    std::string text;
    int status;
};

Output RunCli(const std::string& arguments, const std::string& input = "")
{
    const std::string command = "printf '" + input + "' | '" KORVEL_CLI "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Output out{"", -1};
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.text.append(buffer, read);
    const int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(Cli, BalancesEachArgumentOnItsOwnLine)
{
    const Output out = RunCli("'Ca(OH)2+HCl=CaCl2+H2O' 'H2+O2=H2O'");
    EXPECT_EQ(out.text, "Ca(OH)2+2HCl=CaCl2+2H2O\n2H2+O2=2H2O\n");
    EXPECT_EQ(out.status, 0);
}

TEST(Cli, ReportsRefusalsWithCodeAndMessage)
{
    const Output out = RunCli("'H2+O2=H2O' 'H2+O2' ''");
    EXPECT_EQ(out.text, "2H2+O2=2H2O\nerror 4: 该式不是化学方程式\nerror 1: 方程式不能为空\n");
    EXPECT_EQ(out.status, 1);
}

TEST(Cli, ReadsStandardInputLineByLine)
{
    const Output out = RunCli("--stats", "C3H8+O2=CO2+H2O\\r\\nH2+O2\\n");
    EXPECT_EQ(out.text, "C3H8+5O2=3CO2+4H2O\tcandidates=5 source=search\n"
                        "error 4: 该式不是化学方程式\tcandidates=0\n");
    EXPECT_EQ(out.status, 1);
}

TEST(Cli, AnswersHelpVersionAndUsageErrors)
{
    const Output help = RunCli("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.text.find("Usage: korvel-cli"), std::string::npos);
    const Output version = RunCli("--version");
    EXPECT_EQ(version.text, "korvel-cli 1.0.0.1\n");
    EXPECT_EQ(version.status, 0);
    const Output bad = RunCli("--frobnicate H2=H");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.text.find("unknown option '--frobnicate'"), std::string::npos);
}

}  // namespace

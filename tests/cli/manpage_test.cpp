// The manual pages as the build writes them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell.h"

namespace {

const std::string kPages[] = {KORVEL_MAN_DIR "/korvel-cli.1.gz", KORVEL_MAN_DIR "/korvel.1.gz"};

TEST(ManPage, RendersWithoutWarnings)
{
    for (const std::string& page : kPages) {
        SCOPED_TRACE(page);
        // As lintian renders a page, then with every warning groff has.
        const Output man = Shell("LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '" + page
                                 + "' 2>&1 >/dev/null");
        EXPECT_EQ(man.text, "");
        EXPECT_EQ(man.status, 0);
        const Output groff = Shell("zcat '" + page + "' | groff -man -Tutf8 -ww -z 2>&1");
        EXPECT_EQ(groff.text, "");
        EXPECT_EQ(groff.status, 0);
    }
}

// The options a text lists: in `lines`, those that start with `indent`
// spaces and then a dash; the name runs to a space, an "=" or the line's end.
std::set<std::string> OptionsListed(const std::string& lines, std::size_t indent)
{
    std::set<std::string> options;
    const std::string start = std::string("\n").append(indent, ' ').append("-");
    for (std::size_t at = lines.find(start); at != std::string::npos; at = lines.find(start, at + 1)) {
        const std::size_t name = at + 1 + indent;
        options.insert(lines.substr(name, lines.find_first_of(" =\n", name) - name));
    }
    return options;
}

// The part of `text` from the line `heading` to the line `next`.
std::string Section(const std::string& text, const std::string& heading, const std::string& next)
{
    const std::size_t begin = text.find(std::string("\n").append(heading).append("\n"));
    const std::size_t end = text.find(std::string("\n").append(next).append("\n"), begin);
    if (begin == std::string::npos || end == std::string::npos)
        return "";
    return text.substr(begin, end - begin);
}

TEST(ManPage, DocumentsEveryOptionThatHelpLists)
{
    const Output help = Shell("'" KORVEL_CLI "' --help");
    ASSERT_EQ(help.status, 0);
    const std::set<std::string> helpOptions = OptionsListed(Section(help.text, "Options:", "Exit status:"), 2);
    EXPECT_TRUE(helpOptions.count("--stats")) << help.text;

    const Output page = Shell("LC_ALL=C.UTF-8 MANWIDTH=80 man -P cat -l '" + kPages[0] + "'");
    ASSERT_EQ(page.status, 0);
    EXPECT_EQ(OptionsListed(Section(page.text, "OPTIONS", "INPUT"), 7), helpOptions) << page.text;
}

}   // namespace

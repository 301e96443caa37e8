// korvel-manpages OUTPUT_DIR VERSION DATE: writes korvel-cli.1 and korvel.1
// into OUTPUT_DIR. Run by the build.
#include <cstdio>
#include <fstream>
#include <string>

#include "manpage.h"

namespace {

bool Write(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    // close() writes out what is still buffered, so the test below also catches a late error such
    // as a full disk.
    file.close();
    if (!file)
        std::fprintf(stderr, "korvel-manpages: cannot write %s\n", path.c_str());
    return static_cast<bool>(file);
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("Usage: korvel-manpages OUTPUT_DIR VERSION DATE\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    // && stops at the first failure: when korvel-cli.1 cannot be written, korvel.1 is not
    // attempted and main returns 1.
    const bool written = Write(dir + "/korvel-cli.1", korvel::cli::CliManPage(argv[2], argv[3]))
                         && Write(dir + "/korvel.1", korvel::cli::DialogManPage(argv[2], argv[3]));
    return written ? 0 : 1;
}

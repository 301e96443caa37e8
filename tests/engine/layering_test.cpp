// Every include inside the engine names its folder, and a folder uses only the
// folders before it in the engine's list of layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Walks the .h and .cpp files under the engine's root and reports the quoted includes that break
// the order of its folders. KORVEL_ENGINE_LAYERS lists the folders from lowest to highest,
// separated by commas, and a file may include from its own folder or a lower one. IncludeFaults
// picks the includes out with IncludedPath, ranks both folders with LayerOf and returns sorted
// messages. One test runs this on the real tree, the other on a small tree with known faults.
std::vector<std::string> Layers()
{
    std::vector<std::string> layers;
    std::stringstream list(KORVEL_ENGINE_LAYERS);
    for (std::string name; std::getline(list, name, ',');)
        layers.push_back(name);
    return layers;
}

// The place in the list is the rank, from 0. A folder not in the list gives -1, which the caller
// reports as a fault.
int LayerOf(const std::vector<std::string>& layers, const std::string& folder)
{
    auto at = std::find(layers.begin(), layers.end(), folder);
    return at == layers.end() ? -1 : static_cast<int>(at - layers.begin());
}

// The path of a line `#include "path"`, spaces allowed around the '#'.
// Read by hand: std::regex trips GCC 12's maybe-uninitialized warning in
// the sanitizer build.
std::optional<std::string> IncludedPath(const std::string& line)
{
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    const std::string keyword = "include";
    if (at == std::string::npos || line.compare(at, keyword.size(), keyword) != 0)
        return std::nullopt;
    at = line.find_first_not_of(" \t", at + keyword.size());
    // An include in angle brackets ends here, so library headers are not checked. The same test
    // drops a longer word such as include_next, which passes the prefix comparison above.
    if (at == std::string::npos || line[at] != '"')
        return std::nullopt;
    const std::size_t end = line.find('"', at + 1);
    if (end == std::string::npos || end == at + 1)
        return std::nullopt;
    // In #include "core/limits.h" the quotes stand at 9 and 23, which leaves 23-9-1=13 characters.
    return line.substr(at + 1, end - at - 1);
}

// One fault a line: "file:line: what is wrong".
std::vector<std::string> IncludeFaults(const fs::path& root, const std::vector<std::string>& layers)
{
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".h" && path.extension() != ".cpp")
            continue;
        const fs::path relative = fs::relative(path, root);
        // For a file directly in the root this is the file's own name, which is no layer, so it is
        // reported below.
        const std::string folder = relative.begin()->string();
        const std::string where = "engine/" + relative.generic_string();
        const int own = LayerOf(layers, folder);
        // Exactly two parts are allowed, the folder and the file, so a file in a subfolder of a
        // layer is a fault as well.
        if (own < 0 || std::distance(relative.begin(), relative.end()) != 2) {
            faults.push_back(where + ": not in one of the engine's folders");
            continue;
        }
        std::ifstream in(path);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::optional<std::string> included = IncludedPath(line);
            if (!included)
                continue;
            const std::string& target = *included;
            const std::string at = where + ":" + std::to_string(number) + ": ";
            const auto slash = target.find('/');
            // A target without a slash gets the same -1 as an unknown folder. This makes an
            // include of a neighbour by its bare name a fault even when that file exists.
            const int used = slash == std::string::npos ? -1 : LayerOf(layers, target.substr(0, slash));
            if (used < 0)
                faults.push_back(at + "\"" + target + "\" does not name an engine folder");
            else if (used > own)
                faults.push_back(at + folder + " may not use " + target.substr(0, slash));
            else if (!fs::exists(root / target))
                faults.push_back(at + "\"" + target + "\" does not exist");
        }
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

TEST(EngineLayers, EveryIncludeRespectsTheOrderOfFolders)
{
    const auto faults = IncludeFaults(KORVEL_ENGINE_DIR, Layers());
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// The check itself on a small tree: an include upward, one without a folder
// and a file outside every folder are each named with file and line.
TEST(EngineLayers, NamesTheFileAndLineOfEachFault)
{
    const fs::path root = fs::temp_directory_path()
                          / ("korvel_layers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears a tree that an interrupted run may have left under this name; its files would add
    // faults of their own.
    fs::remove_all(root);
    fs::create_directories(root / "core");
    fs::create_directories(root / "text");
    std::ofstream(root / "core" / "limits.h") << "#pragma once\n";
    std::ofstream(root / "text" / "reading.h") << "#pragma once\n#include \"core/limits.h\"\n";
    std::ofstream(root / "core" / "upward.h") << "#pragma once\n\n#include \"text/reading.h\"\n#include \"limits.h\"\n";
    std::ofstream(root / "stray.h") << "#pragma once\n";
    const auto faults = IncludeFaults(root, {"core", "text"});
    fs::remove_all(root);
    // The include of core from text points downward and must not appear here.
    EXPECT_EQ(Joined(faults), "engine/core/upward.h:3: core may not use text\n"
                              "engine/core/upward.h:4: \"limits.h\" does not name an engine folder\n"
                              "engine/stray.h: not in one of the engine's folders\n");
}

}   // namespace

// The folders of src/ are floors listed in src/README.md, ground first: a file
// may include its own floor and the floors beneath it (earlier in the list),
// never one above it. Every folder of src/ must be on the list, so a new one
// has to be placed before it can be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = fs::path(PPI_SOURCE_DIR) / "src";

// The floors in order: the lines of src/README.md that start with "- `name/`".
std::vector<std::string> floors_in_order() {
    static const std::regex entry(R"(^- `([a-z_]+)/`)");
    std::ifstream map(kSourceDir / "README.md");
    std::vector<std::string> floors;
    for (std::string line; std::getline(map, line);) {
        std::smatch match;
        if (std::regex_search(line, match, entry)) floors.push_back(match[1]);
    }
    return floors;
}

struct Include {
    std::string file;  // relative to src/
    int line;
    std::string target_floor;
};

// The project includes of every file under `floor`, as "floor/file" paths.
std::vector<Include> includes_of(const std::string& floor) {
    static const std::regex project_include(R"(^\s*#\s*include\s*"([a-z_]+)/)");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / floor)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        if (extension != ".hpp" && extension != ".cpp") continue;
        std::ifstream source(entry.path());
        int number = 0;
        for (std::string line; std::getline(source, line);) {
            ++number;
            std::smatch match;
            if (std::regex_search(line, match, project_include)) {
                found.push_back({fs::relative(entry.path(), kSourceDir).string(), number, match[1]});
            }
        }
    }
    return found;
}

TEST(Layering, EveryFolderIsAFloorOfTheMap) {
    const std::vector<std::string> floors = floors_in_order();
    ASSERT_GE(floors.size(), 2u) << "src/README.md lists no floors";
    const std::set<std::string> listed(floors.begin(), floors.end());
    EXPECT_EQ(listed.size(), floors.size()) << "a floor is listed twice in src/README.md";
    for (const auto& entry : fs::directory_iterator(kSourceDir)) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_TRUE(listed.contains(folder)) << "src/" << folder << "/ is not placed in src/README.md";
    }
}

TEST(Layering, NoFloorIncludesOneAboveIt) {
    const std::vector<std::string> floors = floors_in_order();
    std::map<std::string, std::size_t> height;
    for (std::size_t i = 0; i < floors.size(); ++i) height[floors[i]] = i;
    std::size_t includes_seen = 0;
    for (const std::string& floor : floors) {
        for (const Include& include : includes_of(floor)) {
            ++includes_seen;
            const auto target = height.find(include.target_floor);
            ASSERT_NE(target, height.end())
                << "src/" << include.file << ":" << include.line << " includes from " << include.target_floor
                << "/, which is not a floor of src/README.md";
            EXPECT_LE(target->second, height[floor])
                << "src/" << include.file << ":" << include.line << " (" << floor << "/) includes from "
                << include.target_floor << "/, a floor above it";
        }
    }
    // Guards against a pattern that silently matches nothing.
    EXPECT_GT(includes_seen, 100u);
}

}  // namespace

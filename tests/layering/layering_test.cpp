// The folders of the game depend on each other one way only: a folder includes only folders below it
// in the layer order (and engine/ none of the game's). Header-only files would hide a wrong include
// from the linker, so the includes themselves are read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string_view Folder;
    int Rank;  // folders of the same rank are side by side: none includes another
};

// Lowest first. tools/, tests/, bench/ and fuzz/ stand above app/ and may use one another.
constexpr Layer LayerOrder[] = {
    {"engine", 0},   {"common", 1},   {"rules", 2},    {"storage", 3}, {"preferences", 4},
    {"ai", 5},       {"ui", 6},       {"table", 7},    {"tutorial", 8}, {"online", 8},
    {"services", 8}, {"flow", 9},     {"app", 10},     {"tools", 11},   {"tests", 11},
    {"bench", 11},   {"fuzz", 11},
};
constexpr int TopRank = 11;

std::optional<int> RankOf(std::string_view folder) {
    for (const Layer& layer : LayerOrder) {
        if (layer.Folder == folder) return layer.Rank;
    }
    return std::nullopt;
}

// Why a file in folder `from` may not include a file of folder `to`; none when it may.
std::optional<std::string> Violation(std::string_view from, std::string_view to) {
    if (from == to) return std::nullopt;
    const auto fromRank = RankOf(from), toRank = RankOf(to);
    if (!fromRank) return std::string(from) + "/ is not in the layer order";
    if (!toRank) return std::string(to) + "/ is not in the layer order";
    if (*toRank < *fromRank) return std::nullopt;
    if (*toRank == *fromRank && *fromRank == TopRank) return std::nullopt;
    if (*toRank == *fromRank) return std::string(to) + "/ stands beside " + std::string(from) + "/";
    return std::string(to) + "/ is above " + std::string(from) + "/";
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

// Folders directly under the source root that hold C++ sources (the build folders aside).
std::vector<std::string> TopFoldersWithSources(const fs::path& root) {
    const fs::path binary = fs::weakly_canonical(GIN_BINARY_DIR);
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.starts_with(".") || name.starts_with("build")) continue;
        if (fs::weakly_canonical(entry.path()) == binary) continue;
        for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
            if (file.is_regular_file() && IsSource(file.path())) {
                folders.push_back(name);
                break;
            }
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

TEST(LayeringTest, OrderAllowsOnlyIncludesOfLowerFolders) {
    const struct {
        const char* From;
        const char* To;
        bool Allowed;
    } cases[] = {
        {"rules", "common", true},     {"common", "rules", false},     {"rules", "storage", false},
        {"storage", "rules", true},    {"ai", "ui", false},            {"ui", "preferences", true},
        {"table", "flow", false},      {"flow", "table", true},        {"online", "services", false},
        {"tutorial", "online", false}, {"services", "table", true},    {"engine", "common", false},
        {"app", "flow", true},         {"app", "tools", false},        {"tests", "app", true},
        {"tests", "tools", true},      {"table", "table", true},       {"network", "rules", false},
        {"rules", "network", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!Violation(c.From, c.To).has_value(), c.Allowed) << c.From << " -> " << c.To;
    }
}

TEST(LayeringTest, EveryFolderWithSourcesIsInTheOrder) {
    for (const std::string& folder : TopFoldersWithSources(GIN_SOURCE_DIR)) {
        EXPECT_TRUE(RankOf(folder).has_value()) << folder << "/ holds sources but is not in the layer order";
    }
}

TEST(LayeringTest, NoFolderIncludesOneAboveOrBesideIt) {
    const fs::path root = GIN_SOURCE_DIR;
    const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<std::string> faults;
    std::size_t includes = 0;
    for (const Layer& layer : LayerOrder) {
        const fs::path folder = root / layer.Folder;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const std::string target = match[1];
                const auto slash = target.find('/');
                if (slash == std::string::npos) continue;
                const std::string top = target.substr(0, slash);
                // Only the repository's own folders; <nlohmann/json.hpp> and the like are not ours.
                if (!RankOf(top) && !fs::is_directory(root / top)) continue;
                ++includes;
                if (const auto why = Violation(layer.Folder, top)) {
                    faults.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(number) +
                                     " includes " + target + " (" + *why + ")");
                }
            }
        }
    }
    EXPECT_GT(includes, 1000u) << "the includes were not found under " << root;
    std::string report;
    for (const std::string& fault : faults) report += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " includes against the layer order:" << report;
}

} // namespace

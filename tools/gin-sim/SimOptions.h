#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CorvaneLab {

// The command line of gin-sim.
struct SimOptions {
    std::optional<int> LevelA;
    std::optional<int> LevelB;
    long long Games = 1000;
    std::uint64_t Seed = 1;
    int Threads = 1;
    bool Json = false;
    bool ListLevels = false;
    bool Help = false;
    int MaxRounds = 200;
    // The levels asset; empty: the shipped one.
    std::string LevelsFile;

    // None, with a one-line reason in `error`, for unknown options or bad values.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

} // namespace CorvaneLab

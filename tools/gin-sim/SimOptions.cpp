/*
 * Turns the words of a command line into a SimOptions value, or into nothing plus a reason in
 * error. One pass reads the options from left to right, so a repeated option keeps its last value,
 * and checks on single values happen on the spot. The check that needs several options together
 * waits until the pass is over.
 */
#include "SimOptions.h"

#include <charconv>
#include <limits>

namespace CorvaneLab {

namespace {

// Accepts the text only when all of it is one number that fits T. std::from_chars skips no spaces
// and takes no leading plus sign.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // For "12x" the parse itself succeeds but ptr stops at the x, so comparing it with end turns
    // the text down.
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

const char* SimOptions::Usage() {
    return "usage: gin-sim --a LEVEL --b LEVEL --games N --seed S [--threads T] [--json] "
           "[--levels-file FILE] [--max-rounds R]\n"
           "       gin-sim --levels [--levels-file FILE]\n";
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word whatever it looks like and moves i past it. "--games --json"
        // therefore tries "--json" as the number and fails.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--json") {
            options.Json = true;
        } else if (arg == "--levels") {
            options.ListLevels = true;
        } else if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--a" || arg == "--b") {
            if (!value(text)) return std::nullopt;
            // Parsed into a plain int first, because the fields are optionals and stay empty until
            // a valid level is known.
            int level = 0;
            if (!ParseNumber(text, level)) {
                error = "level for " + arg + " is not a number: " + text;
                return std::nullopt;
            }
            (arg == "--a" ? options.LevelA : options.LevelB) = level;
        } else if (arg == "--games") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, options.Games) || options.Games < 1) {
                error = "--games needs a positive number: " + text;
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, options.Seed)) {
                error = "--seed needs a non-negative number: " + text;
                return std::nullopt;
            }
        } else if (arg == "--threads") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, options.Threads) || options.Threads < 1 || options.Threads > 256) {
                error = "--threads needs a number from 1 to 256: " + text;
                return std::nullopt;
            }
        } else if (arg == "--max-rounds") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, options.MaxRounds) || options.MaxRounds < 1) {
                error = "--max-rounds needs a positive number: " + text;
                return std::nullopt;
            }
        } else if (arg == "--levels-file") {
            if (!value(options.LevelsFile)) return std::nullopt;
        } else {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
    }
    // Help and the level list need no players. The test is whether a level was given, not its
    // value, so level 0 counts as given. A bad option after --help still fails, since the loop has
    // returned by then.
    if (!options.Help && !options.ListLevels && (!options.LevelA || !options.LevelB)) {
        error = "both --a LEVEL and --b LEVEL are required";
        return std::nullopt;
    }
    return options;
}

} // namespace CorvaneLab

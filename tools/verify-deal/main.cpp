// verify-deal: checks every finished round of a deal journal (deals.jsonl) against the commitment the
// game published at its deal. One line per round; exit 1 when any round fails, 2 on a usage error.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/DataFolder.h"
#include "storage/DealVerifier.h"

namespace {

constexpr const char* Usage =
    "usage: verify-deal [FILE | --data-dir DIR]\n"
    "Checks every finished round in a deal journal: the revealed salt and deck hash to the commitment\n"
    "made at the deal, and the deck is the 52 cards each once. Without arguments it reads deals.jsonl in\n"
    "the game's data folder.\n";

} // namespace

int main(int argc, char** argv) {
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (argument == "--data-dir" && i + 1 < argc) {
            Engine::DataFolder::SetOverride(argv[++i]);
            continue;
        }
        if (!argument.empty() && argument[0] != '-' && file.empty()) {
            file = argument;
            continue;
        }
        std::fprintf(stderr, "verify-deal: unexpected argument '%s' (see --help)\n", argument.c_str());
        return 2;
    }
    if (file.empty()) file = Engine::DataFolder::DealsFile().string();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        std::fprintf(stderr, "verify-deal: %s is a folder, not a deal journal (name a data folder with --data-dir)\n",
                     file.c_str());
        return 2;
    }
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "verify-deal: cannot read %s\n", file.c_str());
        return 2;
    }
    const CorvaneLab::DealVerifier::Report report = CorvaneLab::DealVerifier::Verify(in);
    for (const auto& round : report.Rounds) std::printf("%s\n", CorvaneLab::DealVerifier::Describe(round).c_str());
    std::printf("%zu rounds: %d verified, %d failed, %d open\n", report.Rounds.size(), report.Verified, report.Failed,
                report.Open);
    return report.Passed() ? 0 : 1;
}

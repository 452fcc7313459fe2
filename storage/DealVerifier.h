#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace CorvaneLab {

// Checks a deal journal (deals.jsonl, see DealJournal): every revealed round must hash to the
// commitment made at its deal, and its deck must be the 52 cards each once. A reveal is paired with
// the latest unrevealed commitment of the same game and round; a repeated, identical reveal (the
// game killed between writing it and saving) counts once.
class DealVerifier {
public:
    enum class Outcome : std::int32_t { Verified = 0, Open = 1, Failed = 2 };

    struct Round {
        std::string Game;
        std::int64_t Number = 0;
        std::string Commitment;
        bool Scripted = false;
        Outcome Result = Outcome::Open;
        std::string Reason;  // why it failed
        std::size_t Line = 0; // of the commitment (or of the bad line), from 1
    };

    struct Report {
        std::vector<Round> Rounds;  // in the order of their commitments (bad lines where they stand)
        int Verified = 0, Open = 0, Failed = 0;
        bool Passed() const { return Failed == 0; }
    };

    static Report Verify(std::istream& journal);
    // "game 1f2e… round 3 (line 5): verified 3f2a 9c01 77be", "…: FAILED: …", "…: open, not revealed yet".
    static std::string Describe(const Round& round);
};

} // namespace CorvaneLab

#pragma once
#include <filesystem>
#include <string>

#include "rules/IDealJournal.h"

namespace CorvaneLab {

// deals.jsonl in the data folder: one JSON object a line, appended. At the deal
//   {"game":"…","round":n,"commitment":"…","scripted":false}
// and at the round's end the same with "salt" and "deck" added. Each line goes out in one append, so
// two running copies of the game never interleave their lines. A failure to write is logged once and
// play goes on.
class DealJournal : public IDealJournal {
public:
    explicit DealJournal(std::filesystem::path file) : _file(std::move(file)) {}

    void OnDealCommitted(const GameSave& gameSave) override;
    void OnDealRevealed(const GameSave& gameSave) override;

    const std::filesystem::path& File() const { return _file; }

    static std::string CommitLine(const GameSave& gameSave);
    static std::string RevealLine(const GameSave& gameSave);

private:
    void Append(const std::string& line);

    std::filesystem::path _file;
    bool _warned = false;
};

} // namespace CorvaneLab

#pragma once
#include <filesystem>
#include <string>

#include "rules/IDealJournal.h"

namespace CorvaneLab {

class StorageHealth;

// deals.jsonl in the data folder: one JSON object a line, appended. At the deal
//   {"game":"…","round":n,"commitment":"…","scripted":false}
// and at the round's end the same with "salt" and "deck" added. Each line goes out in one append, so
// two running copies of the game never interleave their lines. A line that cannot be written is
// logged (once a spell) and told to StorageHealth, and play goes on; the file is tried again at every
// line. A deal whose commitment was not written cannot be checked later: StorageHealth remembers it,
// and its reveal is not written either (it would read as revealed without a commitment).
class DealJournal : public IDealJournal {
public:
    // `health` must outlive the journal.
    DealJournal(std::filesystem::path file, StorageHealth& health) : _file(std::move(file)), _health(health) {}

    void OnDealCommitted(const GameSave& gameSave) override;
    void OnDealRevealed(const GameSave& gameSave) override;

    const std::filesystem::path& File() const { return _file; }

    static std::string CommitLine(const GameSave& gameSave);
    static std::string RevealLine(const GameSave& gameSave);

private:
    // False (with errno's text in `error`) when the line did not reach the file.
    bool Append(const std::string& line, std::string& error);
    void Report(bool written, const std::string& error);

    std::filesystem::path _file;
    StorageHealth& _health;
    bool _warned = false;
};

} // namespace CorvaneLab

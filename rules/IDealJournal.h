#pragma once

namespace CorvaneLab {

class GameSave;

// Seam to the deal journal: told when a round's deal is committed (after the deal) and when it is
// revealed (at the round's end). The record's Deal holds what to write. This base writes nothing.
class IDealJournal {
public:
    virtual ~IDealJournal() = default;
    virtual void OnDealCommitted(const GameSave& /*gameSave*/) {}
    virtual void OnDealRevealed(const GameSave& /*gameSave*/) {}

    static IDealJournal& None() {
        static IDealJournal instance;
        return instance;
    }
};

} // namespace CorvaneLab

#pragma once
#include <optional>

#include "common/JsonRecord.h"
#include "rules/PredefinedCardSet.h"

namespace CorvaneLab {

// A scripted deal: who deals and the fixed cards. The tutorial's data and the development test round
// are made of these; the rules engine deals them (GameManager::TryApplyTutorialRound).
class TutorialRound {
public:
    bool IsPlayerDealer = false; // the player deals, so the computer moves first
    std::optional<PredefinedCardSet> CardSet; // a round without a card set is not applied
};

GIN_JSON_RECORD(TutorialRound, IsPlayerDealer, CardSet)

} // namespace CorvaneLab

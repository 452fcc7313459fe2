#pragma once
#include <string>

#include "preferences/LocalizationController.h"
#include "rules/RoundBonusTypes.h"
#include "rules/RoundResultTypes.h"

namespace CorvaneLab {

// The localization terms of round and game outcomes: those of the localization controller's data
// when it has them, else the shipped ones.
class RoundResultTerms {
public:
    static std::string ResultTerm(RoundResultTypes result) {
        if (const LocalizationController* localization = LocalizationController::Existing())
            if (const ResultLocalizationInfo* info = localization->GetResultLocalizationInfo(result)) return info->Term;
        switch (result) {
        case RoundResultTypes::PlayerWon: return "result/player-won";
        case RoundResultTypes::PlayerLost: return "result/player-lost";
        case RoundResultTypes::Draw: return "result/draw";
        }
        return "result/draw";
    }
    // A game ends on the round that decides it, so its outcome is that round's.
    static std::string GameResultTerm(RoundResultTypes lastRound) {
        switch (lastRound) {
        case RoundResultTypes::PlayerWon: return "result/game-won";
        case RoundResultTypes::PlayerLost: return "result/game-lost";
        case RoundResultTypes::Draw: return "popup/game-result/title";
        }
        return "popup/game-result/title";
    }
    // A round without a gin, big gin or undercut shows the general bonus label.
    static std::string BonusTerm(RoundBonusTypes bonus) {
        if (const LocalizationController* localization = LocalizationController::Existing())
            for (const RoundBonusTypeLocalizationInfo& info : localization->Data.RoundBonusTypeTerms)
                if (info.RoundBonusType == bonus) return info.Term;
        switch (bonus) {
        case RoundBonusTypes::Gin: return "bonus/gin";
        case RoundBonusTypes::BigGin: return "bonus/big-gin";
        case RoundBonusTypes::Undercut: return "bonus/undercut";
        case RoundBonusTypes::None: return "common/bonus";
        }
        return "common/bonus";
    }
};

} // namespace CorvaneLab

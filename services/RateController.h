#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "common/SingletonComponent.h"
#include "rules/RoundResultTypes.h"
#include "services/RateInfo.h"
#include "services/RateRepository.h"
#include "services/RateSettings.h"
#include "services/SessionInfo.h"
#include "storage/PlayerPrefsGameStorage.h"

namespace CorvaneLab {

// Decides when to ask the player to rate the game and records the answer: after a won round, once
// the player has played enough, at most a few times; a good rating opens the store's review dialog.
class RateController : public SingletonComponent<RateController> {
public:
    // What the rules look at, answered by the running game.
    struct Sources {
        std::function<SessionInfo()> Session;
        std::function<std::int32_t()> TutorialStage;
        // The result of the last round's score; none without one.
        std::function<std::optional<RoundResultTypes>()> LastRoundResult;
        // Opens the store's review dialog.
        std::function<void()> OpenReview;
    };

    explicit RateController(CorvaneLab::RateSettings settings);
    // Over a given storage (tests); it must outlive the controller.
    RateController(CorvaneLab::RateSettings settings, IGameStorage& storage);

    CorvaneLab::RateSettings RateSettings;
    void SetSources(Sources sources) { _sources = std::move(sources); }

    bool CanAskForRate() const;
    // One answered or dismissed prompt, with the stars given (none: closed without a rating).
    void CompleteRate(std::optional<std::int32_t> userRating);
    const RateInfo& Info() const { return _rateInfo; }

private:
    PlayerPrefsGameStorage _ownStorage;
    RateRepository _repository;
    RateInfo _rateInfo;
    Sources _sources;
};

} // namespace CorvaneLab

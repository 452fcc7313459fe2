#include "services/RateController.h"

#include <utility>

#include "common/CommonLogger.h"
#include "storage/StoredCounter.h"

namespace CorvaneLab {

// Members initialise in declaration order: the storage must precede the repository that refers to
// it, and the repository must precede the record loaded through it.
RateController::RateController(CorvaneLab::RateSettings settings)
    : RateSettings(settings), _repository(_ownStorage), _rateInfo(_repository.Load()) {}

RateController::RateController(CorvaneLab::RateSettings settings, IGameStorage& storage)
    : RateSettings(settings), _repository(storage), _rateInfo(_repository.Load()) {}

bool RateController::CanAskForRate() const {
    if (_rateInfo.Completed || _rateInfo.AskedTimes >= RateSettings.MaxAskAttempts) return false;
    const SessionInfo session = _sources.Session ? _sources.Session() : SessionInfo{};
    if (session.SessionNumber < RateSettings.MinSessionNumber ||
        session.DurationSeconds < RateSettings.MinSessionDurationSeconds)
        return false;
    // With an interval of 3 and a prompt in session 4, sessions 5 and 6 are refused and 7 is
    // allowed.
    if (_rateInfo.LastAskedAtSession != 0 &&
        session.SessionNumber - _rateInfo.LastAskedAtSession < RateSettings.SessionsInterval)
        return false;
    const std::int32_t stage = _sources.TutorialStage ? _sources.TutorialStage() : 0;
    if (stage < RateSettings.MinTutorialStage) return false;
    if (RateSettings.ShowOnlyAfterWonRounds) {
        const std::optional<RoundResultTypes> last = _sources.LastRoundResult ? _sources.LastRoundResult() : std::nullopt;
        // An empty result also differs from PlayerWon, so no finished round means no prompt.
        if (last != RoundResultTypes::PlayerWon) return false;
    }
    return true;
}

void RateController::CompleteRate(std::optional<std::int32_t> userRating) {
    const bool redirect = userRating && *userRating >= RateSettings.MinStarsToRedirect && !_rateInfo.Completed;
    _rateInfo.AskedTimes = StoredCounter::Next(_rateInfo.AskedTimes);
    _rateInfo.Completed = redirect || _rateInfo.AskedTimes >= RateSettings.MaxAskAttempts;
    _rateInfo.LastAskedAtSession = _sources.Session ? _sources.Session().SessionNumber : 0;
    _repository.Save(_rateInfo);
    CommonLogger::Log("Rating prompt answered with {0} stars", userRating ? *userRating : 0);
    if (redirect && _sources.OpenReview) _sources.OpenReview();
}

} // namespace CorvaneLab

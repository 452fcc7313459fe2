#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "rules/GameAction.h"
#include "rules/StateNames.h"

namespace CorvaneLab {

class GameController;

// Plays the human side through the real triggers: on the player's turn it asks the computer player
// for the hint and performs it (at a tutorial prompt, the move the prompt asks for), closes the
// tutorial's how-to-play popup, and continues the round and game results (through the round result
// popup's own button when the table has it, so the tutorial hears of it). It checks every save
// (the stored record read back) and stops the app after the given number of finished games or at
// the first broken invariant.
class AutoPlayer : public Engine::Component {
public:
    struct Summary {
        int Games = 0;
        int Rounds = 0;
        int PlayerWins = 0;
        int OpponentWins = 0;
        int Saves = 0;
        bool Resumed = false;
        std::optional<StateNames> ResumedState;
        std::string Failure; // empty while every invariant holds
    };

    explicit AutoPlayer(int games) : _games(games) {}

    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    bool IsDone() const { return _done; }
    const Summary& Result() const { return _summary; }
    // When set, the app is not asked to quit at the end (tests step it themselves).
    bool QuitWhenDone = true;
    // Frames without progress on the player's turn after which the move is sent again, and the number of
    // resends after which the run fails.
    int ResendAfterFrames = 120;
    int MaxResends = 3;
    // Seconds of game time a tutorial prompt stays before the autoplay answers it (screenshots).
    double PromptDelaySeconds = 0;

private:
    using MoveKey = std::tuple<int, int, int, int, int, bool, bool>;
    void OnSaved(StateNames state);
    void OnStateChanged(StateNames state);
    void PlayPlayerTurn();
    // The move the tutorial's current prompt asks for, when it is one the rules allow now.
    std::optional<GameAction> TutorialMove() const;
    // Whether a tutorial prompt was entered less than PromptDelaySeconds ago.
    bool IsPromptFresh() const;
    void ContinueResult(StateNames state);
    MoveKey CurrentMoveKey() const;
    void Fail(std::string reason);
    void Finish();

    int _games;
    Summary _summary;
    GameController* _controller = nullptr;
    std::size_t _savedToken = 0, _changedToken = 0, _resumedToken = 0, _stageToken = 0;
    double _stageSince = 0;
    int _entries = 0;
    int _nextSentForEntry = -1;
    std::optional<MoveKey> _lastKey;
    int _framesSinceMove = 0;
    int _resends = 0;
    bool _done = false;
};

} // namespace CorvaneLab

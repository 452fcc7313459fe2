#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "common/StateNames.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "rules/GameAction.h"

namespace CorvaneLab {

class AIController;
class GameController;
class MultiplayerController;
class PopupController;
class StorageHealth;
class TutorialController;

// Plays the human side through the real triggers: on the player's turn it asks the computer player
// for the hint and performs it (at a tutorial prompt, the move the prompt asks for), closes the
// tutorial's how-to-play popup, and continues the round and game results (through the round result
// popup's own button when the table has it, so the tutorial hears of it). A game result it resumes
// into (a game that ended before the run) is closed and not counted. It checks every save (the stored
// record read back) and stops the app after the given number of finished games or at the first broken
// invariant, the first save that could not be written or the first deal the journal could not record.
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
        std::string SaveFailure; // which save could not be written; empty while every save is written
        // Online play: the points booked by the games played, the player's points and tier at the end.
        int PointsBooked = 0;
        std::optional<int> Points;
        std::string Tier;
    };

    // What it plays through and looks at; each must outlive it. Only the controller and the storage's
    // health are needed; without the others it plays by the first legal move, answers no popup and
    // follows no tutorial prompt.
    struct Collaborators {
        GameController* Controller = nullptr;
        const StorageHealth* Health = nullptr;
        AIController* Computer = nullptr;
        TutorialController* Tutorial = nullptr;
        PopupController* Popups = nullptr;
        MultiplayerController* Multiplayer = nullptr;
    };

    // With online set, every game is an online game, started as the player starts one (the online
    // choice, then the leaderboard's offer of another game).
    AutoPlayer(int games, bool online, Collaborators with) : _games(games), _online(online), _with(with) {}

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
    // While this holds the table is covered (a consent popup, an advertisement): nothing is played.
    std::function<bool()> HoldWhile;
    // In a window, where the loop sleeps while nothing moves: look at the table this often, and wait
    // this long on the player's turn before moving, as a person would. Unset: every frame, at once.
    std::optional<double> LookSeconds;
    double ThinkSeconds = 0;

    std::optional<double> NextUpdateDue() const override;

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
    void StartOnlineGame(bool force);
    void CheckOnlineResult();
    void ReportOnline();
    bool IsLeaderboardUp() const;
    void CloseOnlinePopups();
    MoveKey CurrentMoveKey() const;
    void Fail(std::string reason);
    void Finish();

    int _games;
    bool _online;
    Summary _summary;
    // The frame an online game was last asked for (-1: none pending), and frames counted by Update; a
    // request that started nothing (no advertisement) is made again after a while.
    int _onlineRequestedAtFrame = -1;
    int _frames = 0;
    static constexpr int RetryOnlineAfterFrames = 3600;
    int _gameResultEntry = -1;
    int _framesSinceNext = 0;
    int _framesPopupShown = 0;
    // Frames the result and the leaderboard are looked at before another online game.
    static constexpr int LeaderboardFrames = 30;
    std::optional<int> _startPoints;
    Collaborators _with;
    GameController* _controller = nullptr;
    Engine::Subscription _saved, _changed, _resumed, _stage;
    double _stageSince = 0;
    int _entries = 0;
    int _nextSentForEntry = -1;
    std::optional<MoveKey> _lastKey;
    // The move key last seen on the player's turn, and since when (the think pause runs from there).
    std::optional<MoveKey> _seenKey;
    double _seenSince = 0;
    int _framesSinceMove = 0;
    int _resends = 0;
    bool _done = false;
    // The game result a resumed run opened with was closed (it is not counted).
    bool _resumedResultClosed = false;
};

} // namespace CorvaneLab

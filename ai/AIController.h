#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ai/AIControllerData.h"
#include "ai/AIDecisionMaker.h"
#include "ai/AILevel.h"
#include "ai/AIRepository.h"
#include "common/SingletonComponent.h"
#include "engine/core/Event.h"
#include "rules/GameAction.h"
#include "rules/IComputerLevels.h"

namespace CorvaneLab {

class GameComputer;
class GameContext;
class GameManager;
class MeldCalculator;
class Statistics;

// The computer player: decides the computer's moves, suggests the player's move as a hint, and keeps
// the level new games are played at (chosen by hand and stored, or moved after streaks). A thin
// single instance over AIDecisionMaker and AILevelSelector; the game controller attaches the game.
class AIController : public SingletonComponent<AIController>, public IComputerLevels {
public:
    // The levels asset; the composition root hands it in with UseData (or reads it with LoadData).
    AIControllerData Data;

    AIController();
    ~AIController() override;

    // Reads the levels asset into Data (and, once awake, the current level again); false (logged)
    // when it cannot be read.
    bool LoadData(const std::filesystem::path& file);
    void UseData(AIControllerData data);
    // Wiring. The references must outlive the controller (or be detached with DetachGame).
    void AttachGame(const GameContext& context, const GameComputer& gameComputer, const MeldCalculator& meldCalculator,
                    const GameManager* gameManager = nullptr);
    void DetachGame();
    // The repository of the stored level (by default over the game's preference store).
    void SetRepository(std::unique_ptr<AIRepository> repository);
    // Where the streaks of finished games are read from (the statistics).
    void SetStatisticsSource(std::function<const Statistics*()> source) { _statistics = std::move(source); }
    // The current online tier's opponent levels as (level number, weight) pairs; empty when none.
    void SetOpponentLevelsSource(std::function<std::vector<std::pair<int, int>>()> source) {
        _opponentLevels = std::move(source);
    }
    // Development switches of the debug settings; ignored in release builds.
    void SetDiagnostics(bool randomActionAI, bool debugAI, bool debugAIDiscardCalculations);

    // Raised when the player picks a level while a single-player game runs: the table shows the
    // setting-changed popup (the game keeps its level, the new one applies from the next game).
    Engine::Event<> LevelChangedDuringGame;

    // Engine step: loads the stored level (quietly the built-in level while no asset is read yet).
    void Awake() override;
    // Reads the stored level number (the first default level when it names none).
    void LoadLevel();

    // The computer's move now; none only when no move is legal.
    std::optional<GameAction> ChooseAction();
    // The suggested move for the player's current decision, kept until ResetHint.
    std::optional<GameAction> GetHint();
    void ResetHint();
    // The hint's choice among the given legal moves of the player (not kept).
    std::optional<GameAction> GetHintAmong(const std::vector<GameAction>& actions) const;

    const AILevel& CurrentAI() const { return _currentAI; }
    void SetCurrentAI(const AILevel& level) { _currentAI = level; }
    // The level of the game in progress (its record's number), else CurrentAI.
    const AILevel& GetCurrentGameAI() const;
    const AILevel* GetLevel(int level) const;
    std::vector<AILevel> GetVisibleLevels() const;
    // The player's choice of a level number.
    void SetLevel(int level);
    bool WasAILevelChangedManually() const;

    // IComputerLevels: the level number a new game records; the automatic change after a game.
    std::int32_t GetAILevel(bool multiplayer) override;
    void OnGameFinished() override;

    // The decision steps, for the current game.
    std::optional<GameAction> PickTakeAction(const std::vector<GameAction>& actions, const AILevel& aiLevel) const;
    std::optional<GameAction> PickDiscardAction(const std::vector<GameAction>& actions, const AILevel& aiLevel) const;
    float CalculateDiscardedCardValue(Card card, const AILevel& aiLevel) const;

private:
    std::optional<GameAction> GetHintAction();
    // The level list falls back to the built-in starting level when the asset defines none.
    void SelectStartLevel(int storedLevel);
    AIRepository& Repository() const;

    AILevel _currentAI;
    mutable std::optional<std::int32_t> _unknownLevelWarned;
    std::optional<GameAction> _hintAction;
    mutable std::unique_ptr<AIRepository> _repository;  // made on first use
    const GameContext* _context = nullptr;
    const GameManager* _gameManager = nullptr;
    std::unique_ptr<AIDecisionMaker> _decisions;
    std::function<const Statistics*()> _statistics;
    std::function<std::vector<std::pair<int, int>>()> _opponentLevels;
    bool _awake = false;
    bool _dataLoaded = false;
    bool _randomActionAI = false;
    bool _debugAI = false;
    bool _debugAIDiscardCalculations = false;
};

} // namespace CorvaneLab

#include "ai/AIController.h"

#include "ai/AILevelSelector.h"
#include "common/CommonLogger.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "rules/GameSave.h"
#include "rules/MeldCalculator.h"
#include "rules/RandomUtils.h"
#include "storage/Statistics.h"

namespace CorvaneLab {

AIController::AIController() = default;
AIController::~AIController() = default;

bool AIController::LoadData(const std::filesystem::path& file) {
    std::optional<AIControllerData> data = AIControllerData::LoadFromFile(file);
    if (!data) return false;
    UseData(std::move(*data));
    return true;
}

void AIController::UseData(AIControllerData data) {
    Data = std::move(data);
    _dataLoaded = true;
    if (_awake) LoadLevel();
}

void AIController::AttachGame(const GameContext& context, const GameComputer& gameComputer,
                              const MeldCalculator& meldCalculator, const GameManager* gameManager) {
    _context = &context;
    _gameManager = gameManager;
    _decisions = std::make_unique<AIDecisionMaker>(context, gameComputer, meldCalculator);
    // The new decision maker has not seen switches set before the game was attached, so the stored
    // copies are handed over.
    _decisions->SetDiagnostics(_debugAI, _debugAIDiscardCalculations);
    _hintAction.reset();
}

void AIController::DetachGame() {
    _decisions.reset();
    _context = nullptr;
    _gameManager = nullptr;
    _hintAction.reset();
}

void AIController::SetRepository(std::unique_ptr<AIRepository> repository) { _repository = std::move(repository); }

AIRepository& AIController::Repository() const {
    // Created through a mutable member because const queries come here too. If SetRepository was
    // called first, the default repository is never built.
    if (!_repository) _repository = std::make_unique<AIRepository>();
    return *_repository;
}

void AIController::SetDiagnostics(bool randomActionAI, bool debugAI, bool debugAIDiscardCalculations) {
    _randomActionAI = randomActionAI;
    _debugAI = debugAI;
    _debugAIDiscardCalculations = debugAIDiscardCalculations;
    if (_decisions) _decisions->SetDiagnostics(debugAI, debugAIDiscardCalculations);
}

void AIController::Awake() {
    _awake = true;
    // The composition root may read the asset after the scene made the component.
    if (Data.AILevels.empty() && !_dataLoaded) {
        // An asset that was read but lists no levels does not stop here; it goes on to LoadLevel.
        _currentAI = AILevel();
        return;
    }
    LoadLevel();
}

void AIController::LoadLevel() { SelectStartLevel(Repository().GetAILevel()); }

void AIController::SelectStartLevel(int storedLevel) {
    if (const AILevel* level = AILevelSelector(Data).GetStartLevel(storedLevel)) {
        // Stored as a copy, so the level in play does not change when LoadData replaces Data.
        _currentAI = *level;
        return;
    }
    CommonLogger::LogWarn("No AI levels are defined; playing at the built-in starting level");
    _currentAI = AILevel();
}

std::optional<GameAction> AIController::ChooseAction() {
    if (!_decisions) {
        CommonLogger::LogError("AIController: no game is attached; no action chosen");
        return std::nullopt;
    }
    return _decisions->ChooseAction(GetCurrentGameAI(), Data.KnockWhenPossible, _randomActionAI);
}

std::optional<GameAction> AIController::GetHint() {
    // Kept because rules with a probability could give a different answer on each call. An empty
    // result is not kept, so the next call tries again. Once the decision changes, ResetHint must
    // run or the old move is returned.
    if (!_hintAction) _hintAction = GetHintAction();
    return _hintAction;
}

void AIController::ResetHint() { _hintAction.reset(); }

std::optional<GameAction> AIController::GetHintAmong(const std::vector<GameAction>& actions) const {
    if (!_decisions) return std::nullopt;
    return _decisions->ChooseAction(actions, Data.HintAILevel, false, false);
}

std::optional<GameAction> AIController::GetHintAction() {
    if (!_decisions) return std::nullopt;
    // Hints use their own level, not the opponent's, and the random-action switch never applies to
    // them.
    return _decisions->ChooseAction(Data.HintAILevel, Data.KnockWhenPossible, false);
}

const AILevel& AIController::GetCurrentGameAI() const {
    if (_context != nullptr)
        if (const GameSave* save = _context->GameSave()) {
            if (const AILevel* level = GetLevel(save->AILevel)) return *level;
            // A resumed record can name a level that does not exist; say so once per such level.
            if (_unknownLevelWarned != save->AILevel) {
                // Remembering the number lets the repeated lookups of one game log a single line.
                _unknownLevelWarned = save->AILevel;
                CommonLogger::LogWarn("Stored value at key GameSaveKey: computer level {0} names no level; level {1} is used",
                                      save->AILevel, _currentAI.Level);
            }
        }
    return _currentAI;
}

const AILevel* AIController::GetLevel(int level) const { return AILevelSelector(Data).GetLevel(level); }

std::vector<AILevel> AIController::GetVisibleLevels() const { return AILevelSelector(Data).GetVisibleLevels(); }

void AIController::SetLevel(int level) {
    const AILevel* chosen = GetLevel(level);
    if (chosen == nullptr) {
        CommonLogger::LogWarn("Could not find AI Level {0}", level);
        return;
    }
    // The level already chosen: nothing changes, so nothing is stored or announced.
    if (chosen->Level == _currentAI.Level) return;
    _currentAI = *chosen;
    Repository().SetAILevel(chosen->Level, true);
    // The player's choice must survive a crash right after it.
    Repository().CommitChanges();
    const bool activeGame = _gameManager != nullptr ? _gameManager->HasActiveGame()
                                                    : (_context != nullptr && !_context->IsGameFinished());
    // Back to the level the game is played at: nothing waits for the next game.
    const GameSave* game = _context != nullptr ? _context->GameSave() : nullptr;
    const bool differsFromGame = game == nullptr || game->AILevel != chosen->Level;
    if (activeGame && differsFromGame && !(_context != nullptr && _context->MultiplayerGame)) LevelChangedDuringGame.Invoke();
}

bool AIController::WasAILevelChangedManually() const {
    return Repository().WasAILevelChangedManually();
}

std::int32_t AIController::GetAILevel(bool multiplayer) {
    if (multiplayer && _opponentLevels) {
        const std::vector<std::pair<int, int>> levels = _opponentLevels();
        long long weights = 0;
        // Negative weights count as zero, so weights 3, 0 and -2 add up to 3. The draw below runs
        // only when at least one weight is positive.
        for (const auto& [number, weight] : levels) weights += weight > 0 ? weight : 0;
        if (weights > 0)
            return RandomUtils::PickRandomItem(levels, [](const std::pair<int, int>& entry) { return entry.second; })
                .first;
        // A tier whose weights are all zero cannot draw; it plays at the current level instead.
        if (!levels.empty())
            CommonLogger::LogWarn("The tier's opponent levels all have weight 0; using AI level {0}", _currentAI.Level);
    }
    return _currentAI.Level;
}

void AIController::OnGameFinished() {
    // A choice made by hand turns the automatic change off.
    if (WasAILevelChangedManually()) return;
    if (_context != nullptr && _context->MultiplayerGame) return;
    const Statistics* statistics = _statistics ? _statistics() : nullptr;
    if (statistics == nullptr) return;
    const AILevelSelector selector(Data);
    const std::optional<int> offset = selector.GetAutomaticOffset(statistics->GameWinStreak, statistics->GameLoseStreak);
    if (!offset) return;
    const AILevel* level = selector.GetLevelByOffset(_currentAI.Level, *offset);
    if (level == nullptr) {
        CommonLogger::LogWarn("Could not change the current AI level with offset {0} from level {1}", *offset,
                              _currentAI.Level);
        return;
    }
    // Unlike SetLevel, this writes nothing to the repository, so a later LoadLevel still goes by
    // the stored number.
    _currentAI = *level;
    CommonLogger::Log("AI Level was automatically switched to {0}", _currentAI.Level);
}

std::optional<GameAction> AIController::PickTakeAction(const std::vector<GameAction>& actions,
                                                       const AILevel& aiLevel) const {
    return _decisions ? _decisions->PickTakeAction(actions, aiLevel) : std::nullopt;
}

std::optional<GameAction> AIController::PickDiscardAction(const std::vector<GameAction>& actions,
                                                          const AILevel& aiLevel) const {
    return _decisions ? _decisions->PickDiscardAction(actions, aiLevel) : std::nullopt;
}

float AIController::CalculateDiscardedCardValue(Card card, const AILevel& aiLevel) const {
    // Without a game each card scores a neutral 0.
    return _decisions ? _decisions->CalculateDiscardedCardValue(card, aiLevel) : 0.0f;
}

} // namespace CorvaneLab

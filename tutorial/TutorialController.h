#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "common/SingletonComponent.h"
#include "common/StateNames.h"
#include "engine/core/Event.h"
#include "rules/DebugSettings.h"
#include "rules/GameAction.h"
#include "rules/ITutorialPermissions.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "table/FadeFocusLocation.h"
#include "tutorial/ITutorialServices.h"
#include "tutorial/TutorialRepository.h"
#include "tutorial/TutorialSettings.h"

namespace CorvaneLab {

class GameComputer;
class GameContext;
class GameManager;

// What the tutorial reads of the game; set by the composition root (or a test).
struct TutorialBindings {
    GameContext* Context = nullptr;
    const GameComputer* Computer = nullptr;
    GameManager* Manager = nullptr;
    std::function<std::optional<StateNames>()> CurrentState;
};

// Scripts the first three rounds of a new player and then keeps the one-time tips. It plays the stages'
// rules of its settings: the stage advances on hooks the game states, the table and the popups call;
// at each prompt stage it points at what the player must touch, shows the stage's tip and restricts
// the moves (the permission queries, consulted by the legal-move checks). It deals the scripted rounds
// and plays the computer's scripted moves. Acts only in games against the computer.
class TutorialController : public SingletonComponent<TutorialController>, public ITutorialPermissions {
public:
    TutorialSettings Settings;
    // Raised on every stage change.
    Engine::Event<TutorialStage> OnStageChanged;

    // The progress is stored through `storage` (the game's preference store when none is given).
    // The stage loaded at creation is reported through `services`; they may be replaced later. Without
    // a storage the controller keeps its own on the preferences.
    TutorialController(TutorialSettings settings, DebugSettings debugSettings, IGameStorage* storage,
                       ITutorialServices& services);
    ~TutorialController() override;

    void Bind(const TutorialBindings& bindings) { _bindings = bindings; }
    void SetServices(ITutorialServices& services) { _services = &services; }
    ITutorialServices& Services() const { return *_services; }

    // Reads the stored stage, mapping the stages a restart cannot resume at.
    void OnCreate() override;

    // Queries.
    bool IsTutorialActive() const;
    TutorialStage CurrentStage() const { return _currentStage; }
    bool HasPassedTutorialStage(TutorialStage stage) const { return ToValue(_currentStage) >= ToValue(stage); }
    bool HasPassedTutorialRounds() const { return HasPassedTutorialStage(TutorialStage::ThirdRoundEnd); }
    bool IsTutorialStageShown(TutorialStage stage) const { return _repository.IsTutorialStageShown(stage); }
    bool ShouldShowTip(TutorialTips tip) const;
    bool HasShownTutorialTip(TutorialTips tip) const { return _repository.HasShownTutorialTip(tip); }
    void SetTutorialTipAsShown(TutorialTips tip) { _repository.SetTutorialTipAsShown(tip); }
    // Shows the tip for `seconds` the first time it is asked for (then the tip before it comes back).
    void ExplainOnce(TutorialTips tip, double seconds);
    const TutorialStageData* GetTutorialStageData(TutorialStage stage) const;
    const TutorialRound* GetTutorialRound() const;
    bool TryApplyTutorialRound(GameManager& manager);
    bool TryChooseAction(GameAction& action) const;
    // The move the current stage prompts the player for, if it names one.
    std::optional<GameAction> PromptedMove() const;
    int HintButtonBumps() const { return _repository.GetHintButtonBumps(); }

    // ITutorialPermissions.
    bool CanPass() const override;
    bool CanTakeFromStock() const override;
    bool CanTakeFromDiscard() const override;
    bool CanDiscard(Card card) const override;
    std::optional<FadeFocusLocation> ShouldOverrideMask() const;

    // Hooks.
    void OnStateChanged(StateNames state);
    void OnCardDistribution();
    void OnDiscardReveal();
    void OnTookFromStock();
    void OnTookFromDiscard();
    void OnDiscarded(Card card);
    void OnPassed();
    void OnKnocked();
    void OnGin();
    void OnBigGin();
    void OnRoundFinished();
    void OnRoundResultShown();
    void OnRoundResultContinue();
    void OnDismissedHowToPlayPopup();
    // "I know how to play" on the how-to-play popup: the tutorial is skipped and the round the launch
    // dealt from the script is dealt again at random.
    void OnSkippedHowToPlayPopup();
    void OnInactive();
    void ShowHintTip(const GameAction& hintAction);
    // Shows a tip if the tip rules allow it; the routine ends with the tip's animation.
    Engine::Routine ShowTip(TutorialTips tip, std::optional<double> duration, std::string parameter,
                            bool restorePreviousTip);

private:
    void SetStage(TutorialStage stage);
    void SetAndProcess(TutorialStage stage);
    void ProcessCurrentTutorialStage();
    const TutorialStageRule* CurrentRule() const;
    // Applies the current stage's first rule for `hook` whose condition holds (none while the round is
    // played unscripted); the rule applied, if any.
    const TutorialHookRule* ApplyRule(TutorialHook hook, std::optional<Card> card = std::nullopt);
    bool Holds(TutorialCondition condition, std::optional<Card> card) const;
    void RunSteps(const std::vector<TutorialStep>& steps);
    void RunStep(const TutorialStep& step);
    // The current stage forbids `move` at the player's turn.
    bool Forbids(TutorialMove move) const;
    void ShowCardsPlayedIfDue();
    bool IsPlayersTurn() const;
    bool IsStage(TutorialStage stage) const { return _currentStage == stage; }
    // A round of the tutorial is being played whose scripted deal is missing from the settings: it was
    // dealt at random, so none of its stages' rules apply; its end leads to the next round's start.
    bool IsRoundUnscripted() const;
    bool CanShowBumpButton() const;
    void RearrangeStock(const std::vector<Card>& topFirst);
    std::optional<Card> TopDiscard() const;
    // The player's cards with whether each is part of a meld.
    std::vector<std::pair<Card, bool>> PlayerCards() const;
    bool ChooseTakeThenDiscard(Card card, GameAction& action) const;

    TutorialBindings _bindings;
    DebugSettings _debugSettings;
    std::unique_ptr<PlayerPrefsGameStorage> _ownStorage;
    TutorialRepository _repository;
    ITutorialServices* _services = nullptr;
    TutorialStage _currentStage = TutorialStage::Splash;
    bool _hintButtonBumped = false;
};

} // namespace CorvaneLab

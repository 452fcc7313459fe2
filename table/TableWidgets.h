#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class Object;
class RectTransform;
class Text;
}

namespace CorvaneLab {

class AccessibilityControl;
class BottomTipControl;
class CallControl;
class CardContainer;
class CardsPlayedTipControl;
class DeadwoodCounterControl;
class DeadwoodDecreaseIndicatorControl;
class DeadwoodDifferenceControl;
class DealLabelControl;
class DiscardPile;
class DiscardPileHighlight;
class DrawTipControl;
class FadeFocusControl;
class GameScreen;
class GinShowcaseControl;
class HandControl;
class HintButton;
class HowToPlayHandControl;
class OpponentHandControl;
class PlayerHandControl;
class RemainingCardsControl;
class ScoreControl;
class StockPile;
class StorageNoticeControl;
class TutorialControl;
class UndercutShowcaseControl;
enum class CardLocations : std::int32_t;

// The table's widgets by name. The table builder hands in every one of them at once (a missing one
// is an error then, naming it), so readers get references; the few pieces built later by other
// builders (tutorial, popups, online views) are attached one by one and may be absent.
class TableWidgets {
public:
    // What the table builder made; every pointer must be set.
    struct Parts {
        CorvaneLab::GameScreen* GameScreen = nullptr;
        CorvaneLab::ScoreControl* ScoreControl = nullptr;
        CorvaneLab::DealLabelControl* DealLabelControl = nullptr;
        Engine::Object* NewGameButton = nullptr;
        Engine::RectTransform* ReorderableControlsContainer = nullptr;
        Engine::RectTransform* CardContainersRoot = nullptr;
        CorvaneLab::OpponentHandControl* OpponentHandControl = nullptr;
        CorvaneLab::StockPile* StockPile = nullptr;
        CorvaneLab::DiscardPile* DiscardPile = nullptr;
        CorvaneLab::PlayerHandControl* PlayerHandControl = nullptr;
        CorvaneLab::DiscardPileHighlight* DiscardPileHighlight = nullptr;
        DeadwoodCounterControl* PlayerDeadwood = nullptr;
        DeadwoodCounterControl* OpponentDeadwood = nullptr;
        CorvaneLab::DeadwoodDecreaseIndicatorControl* DeadwoodDecreaseIndicatorControl = nullptr;
        Engine::Text* DeadwoodLabelText = nullptr;
        CorvaneLab::HintButton* HintButton = nullptr;
        CallControl* PlayerCallControl = nullptr;
        CallControl* OpponentCallControl = nullptr;
        CorvaneLab::GinShowcaseControl* GinShowcaseControl = nullptr;
        CorvaneLab::UndercutShowcaseControl* UndercutShowcaseControl = nullptr;
        CorvaneLab::DeadwoodDifferenceControl* DeadwoodDifferenceControl = nullptr;
        CorvaneLab::BottomTipControl* BottomTipControl = nullptr;
        CorvaneLab::CardsPlayedTipControl* CardsPlayedTipControl = nullptr;
        CorvaneLab::DrawTipControl* DrawTipControl = nullptr;
        Engine::Object* RemainingCardsTooltipButton = nullptr;
        CorvaneLab::RemainingCardsControl* RemainingCardsControl = nullptr;
        CorvaneLab::FadeFocusControl* FadeFocusControl = nullptr;
        Engine::RectTransform* OverScreenContainer = nullptr;
        Engine::RectTransform* PlayerHandDropArea = nullptr;
        Engine::RectTransform* DiscardPileDropArea = nullptr;
        Engine::RectTransform* DragContainer = nullptr;
        CorvaneLab::StorageNoticeControl* StorageNoticeControl = nullptr;
        AccessibilityControl* Accessibility = nullptr;
    };

    // Throws std::logic_error naming the first widget missing from `parts`.
    void Fill(const Parts& parts);
    bool IsFilled() const { return _filled; }
    // The name of the first unset widget of `parts`, or empty when all are set.
    static std::string FirstMissing(const Parts& parts);

    CorvaneLab::GameScreen& GameScreen() const { return *Get().GameScreen; }
    CorvaneLab::ScoreControl& ScoreControl() const { return *Get().ScoreControl; }
    CorvaneLab::DealLabelControl& DealLabelControl() const { return *Get().DealLabelControl; }
    Engine::Object& NewGameButton() const { return *Get().NewGameButton; }
    Engine::RectTransform& ReorderableControlsContainer() const { return *Get().ReorderableControlsContainer; }
    Engine::RectTransform& CardContainersRoot() const { return *Get().CardContainersRoot; }
    CorvaneLab::OpponentHandControl& OpponentHandControl() const { return *Get().OpponentHandControl; }
    CorvaneLab::StockPile& StockPile() const { return *Get().StockPile; }
    CorvaneLab::DiscardPile& DiscardPile() const { return *Get().DiscardPile; }
    CorvaneLab::PlayerHandControl& PlayerHandControl() const { return *Get().PlayerHandControl; }
    CorvaneLab::DiscardPileHighlight& DiscardPileHighlight() const { return *Get().DiscardPileHighlight; }
    DeadwoodCounterControl& PlayerDeadwood() const { return *Get().PlayerDeadwood; }
    DeadwoodCounterControl& OpponentDeadwood() const { return *Get().OpponentDeadwood; }
    CorvaneLab::DeadwoodDecreaseIndicatorControl& DeadwoodDecreaseIndicatorControl() const {
        return *Get().DeadwoodDecreaseIndicatorControl;
    }
    Engine::Text& DeadwoodLabelText() const { return *Get().DeadwoodLabelText; }
    CorvaneLab::HintButton& HintButton() const { return *Get().HintButton; }
    CallControl& PlayerCallControl() const { return *Get().PlayerCallControl; }
    CallControl& OpponentCallControl() const { return *Get().OpponentCallControl; }
    CorvaneLab::GinShowcaseControl& GinShowcaseControl() const { return *Get().GinShowcaseControl; }
    CorvaneLab::UndercutShowcaseControl& UndercutShowcaseControl() const { return *Get().UndercutShowcaseControl; }
    CorvaneLab::DeadwoodDifferenceControl& DeadwoodDifferenceControl() const { return *Get().DeadwoodDifferenceControl; }
    CorvaneLab::BottomTipControl& BottomTipControl() const { return *Get().BottomTipControl; }
    CorvaneLab::CardsPlayedTipControl& CardsPlayedTipControl() const { return *Get().CardsPlayedTipControl; }
    CorvaneLab::DrawTipControl& DrawTipControl() const { return *Get().DrawTipControl; }
    Engine::Object& RemainingCardsTooltipButton() const { return *Get().RemainingCardsTooltipButton; }
    CorvaneLab::RemainingCardsControl& RemainingCardsControl() const { return *Get().RemainingCardsControl; }
    CorvaneLab::FadeFocusControl& FadeFocusControl() const { return *Get().FadeFocusControl; }
    Engine::RectTransform& OverScreenContainer() const { return *Get().OverScreenContainer; }
    Engine::RectTransform& PlayerHandDropArea() const { return *Get().PlayerHandDropArea; }
    Engine::RectTransform& DiscardPileDropArea() const { return *Get().DiscardPileDropArea; }
    Engine::RectTransform& DragContainer() const { return *Get().DragContainer; }
    CorvaneLab::StorageNoticeControl& StorageNoticeControl() const { return *Get().StorageNoticeControl; }
    AccessibilityControl& Accessibility() const { return *Get().Accessibility; }

    // Player 0 is the local player.
    HandControl& GetHandControl(int playerIndex) const;
    CallControl& GetCallControl(int playerIndex) const;
    // The pile or hand of a location; none for a location without one.
    CardContainer* GetCardContainer(CardLocations location) const;

    // Built after the table, by other builders; absent in scenes without them.
    void AttachTutorialControl(CorvaneLab::TutorialControl& control) { _tutorial = &control; }
    void AttachHowToPlayHand(CorvaneLab::HowToPlayHandControl& hand) { _howToPlayHand = &hand; }
    void AttachOnlineViews(Engine::Object& leaderboardButton, Engine::Object& playerProfile,
                           Engine::Object& opponentProfile);
    CorvaneLab::TutorialControl* TutorialControl() const { return _tutorial; }
    CorvaneLab::HowToPlayHandControl* HowToPlayHandControl() const { return _howToPlayHand; }
    Engine::Object* LeaderboardButton() const { return _leaderboardButton; }
    Engine::Object* PlayerProfile() const { return _playerProfile; }
    Engine::Object* OpponentProfile() const { return _opponentProfile; }

private:
    // The parts, once filled; reading a widget before the table is built is a fault of the caller.
    const Parts& Get() const;

    Parts _parts;
    bool _filled = false;
    CorvaneLab::TutorialControl* _tutorial = nullptr;
    CorvaneLab::HowToPlayHandControl* _howToPlayHand = nullptr;
    Engine::Object* _leaderboardButton = nullptr;
    Engine::Object* _playerProfile = nullptr;
    Engine::Object* _opponentProfile = nullptr;
};

} // namespace CorvaneLab

#pragma once
#include <optional>

#include "rules/Hand.h"
#include "table/CardContainer.h"
#include "table/PositionData.h"

namespace Engine {
class Text;
}

namespace CorvaneLab {

class DeadwoodPanelControl;
class HandDeadwoodControl;

// A hand on the table: lays its cards out, and at the end of a round discloses them as a row of
// melds and a row of deadwood on a panel with its value.
class HandControl : public CardContainer {
public:
    using CardContainer::CardContainer;

    CorvaneLab::HandDeadwoodControl* HandDeadwoodControl = nullptr;
    CorvaneLab::DeadwoodPanelControl* DeadwoodPanelControl = nullptr;
    // The tag that says whose hand it is at the disclosure ("You" or the opponent's name).
    Engine::RectTransform* OwnerTag = nullptr;
    Engine::Text* OwnerText = nullptr;
    int Side = 0;
    // The scale of the hand while it is played (ResetScale); the disclosure has its own.
    float PlayScale = 1.0f;

    void SetPositions(const PositionData& offline, const PositionData& multiplayer) {
        _offlinePosition = offline;
        _multiplayerPosition = multiplayer;
    }
    // The layout of the current game kind.
    const PositionData& Position() const;
    float ContainerHeight() const;
    // The table was laid out again: the height is read anew.
    void ForgetContainerHeight() { _containerHeight.reset(); }

    virtual Engine::Sequence Arrange(CardArrangeOrder cardArrangeOrder) = 0;
    // The hand this control shows, or null without a game.
    virtual CorvaneLab::Hand* Hand() const = 0;

    void Awake() override;
    Engine::Sequence ReceiveCard(CardItem* cardItem, CardRevealOption cardRevealOption,
                                 CardAttachMoments cardAttachMoment, NewCardInsertPosition newCardInsertPosition,
                                 std::optional<int> totalCards = std::nullopt, std::optional<int> cardIndex = std::nullopt,
                                 std::optional<Engine::Sequence> sequence = std::nullopt) override;
    Engine::Tween GetMoveTween(CardItem* cardItem, int cardIndex, int totalCards, double animationDuration) override;
    void ResetScale();
    Engine::Sequence Disclose();
    void HideOwner();

protected:
    virtual float DiscloseMeldCardSpacing() const;
    virtual float DiscloseComboSpacing() const;

private:
    PositionData _offlinePosition;
    PositionData _multiplayerPosition;
    mutable std::optional<float> _containerHeight;
};

} // namespace CorvaneLab

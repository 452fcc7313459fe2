#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace Engine {
class Localization;
class Text;
}

namespace CorvaneLab {

// One row of the scoreboard: the round number and both sides' points of that round.
class RoundScoreItem : public Engine::Component {
public:
    RoundScoreItem() = default;
    // A copy finds its texts again on its own object (by the names below).
    RoundScoreItem(const RoundScoreItem& other) : Engine::Component(other), Texts(other.Texts) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RoundScoreItem>(*this); }

    static constexpr const char* RoundNumberName = "Round";
    static constexpr const char* YourScoreName = "You";
    static constexpr const char* OpponentScoreName = "Opponent";

    Engine::Text* RoundNumberText = nullptr;
    Engine::Text* YourScoreText = nullptr;
    Engine::Text* OpponentScoreText = nullptr;
    // The language's texts, handed in by the builder.
    const Engine::Localization* Texts = nullptr;

    void Awake() override;
    // Shows round `roundNumber` (from 1) of the current record; a round the record lacks changes nothing.
    void UpdateRender(std::int32_t roundNumber);

private:
    void FindTexts();
};

} // namespace CorvaneLab

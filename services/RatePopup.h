#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "ui/Popup.h"

namespace Engine {
class AlphaGroup;
class Text;
}

namespace CorvaneLab {

class RateController;
class UIButton;

// Asks for a rating with five stars. Tapping a star fills the stars up to it and grows the popup to
// show the submit button; submit or close counts as one prompt, with or without the rating.
class RatePopup : public Popup {
public:
    static constexpr int StarCount = 5;
    static constexpr int ExpandAnimationId = 4701;

    Engine::Color EmptyStarColor = Engine::Color{0.34f, 0.42f, 0.37f, 1.0f};
    Engine::Color FilledStarColor = Engine::Color{1.0f, 0.80f, 0.25f, 1.0f};
    float ContentCollapsedHeight = 430.0f;
    float ContentExpandedHeight = 560.0f;
    double ExpandingAnimationDuration = 0.3;

    std::array<Engine::Text*, StarCount> Stars{};
    Engine::AlphaGroup* SubmitButton = nullptr;

    // Builds the popup under the layer in the card-table style; the prompt's answer goes to `rate`
    // (none: it is only closed). The controller must outlive the popup.
    static RatePopup* Build(Engine::Object* parent, RateController* rate);

    PopupNames Id() const override { return PopupNames::Rate; }
    void OnShowing(const PopupData& inData) override;

    // Star 1 to 5.
    void OnStarClicked(std::int32_t star);
    void OnSubmit();
    void OnClose();
    std::optional<std::int32_t> Rating() const { return _rating; }

private:
    void Finish(std::optional<std::int32_t> rating);

    RateController* _rate = nullptr;
    std::optional<std::int32_t> _rating;
    bool _finished = false;
};

} // namespace CorvaneLab

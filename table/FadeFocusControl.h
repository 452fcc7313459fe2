#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "table/FadeFocusLocation.h"

namespace Engine {
class AlphaGroup;
class Image;
class RectTransform;
}

namespace CorvaneLab {

class FadeFocusMask;

// Dims the table except the area where the player should act. The overlay is four panels around
// the chosen mask's rectangle, so the clear area follows the mask exactly.
class FadeFocusControl : public Engine::Component {
public:
    std::vector<FadeFocusMask*> Masks;
    // The hole the current mask cuts.
    FadeFocusMask* FocusMask = nullptr;
    // The dimming: its alpha group fades; its four panels are laid around the hole.
    Engine::AlphaGroup* Background = nullptr;
    std::array<Engine::Image*, 4> Panels{};
    double FadeAnimationDuration = 0.4;

    Engine::Tween Show(FadeFocusLocation location);
    Engine::Sequence Hide(FadeFocusLocation location);
    // None when nothing was shown yet.
    Engine::Sequence HideCurrent();
    void HideAll();
    std::optional<FadeFocusLocation> CurrentLocation() const { return _currentLocation; }

private:
    FadeFocusMask* MaskFor(FadeFocusLocation location) const;
    void LayPanelsAround(const FadeFocusMask* mask);

    std::optional<FadeFocusLocation> _currentLocation;
};

} // namespace CorvaneLab

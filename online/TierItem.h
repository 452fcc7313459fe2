#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class Image;
class LocalizationComponent;
class Text;
}

namespace CorvaneLab {

class Tier;

// One line of the tiers help: badge, name, where it starts and what its games are played to; the
// player's tier stands out.
class TierItem : public Engine::Component {
public:
    Engine::Image* Icon = nullptr;
    Engine::LocalizationComponent* Localize = nullptr;
    Engine::Text* Text = nullptr;
    Engine::LocalizationComponent* Details = nullptr;
    Engine::Color CommonColor = Engine::Color::White();
    Engine::Color CurrentColor = Engine::Color::White();
    Engine::Object* CurrentImage = nullptr;

    // Throws std::invalid_argument naming "tier" without a tier.
    void UpdateRender(const Tier* tier, const Tier* current);
};

} // namespace CorvaneLab

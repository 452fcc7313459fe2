#pragma once
#include "ai/AILevel.h"
#include "engine/core/Component.h"
#include "table/GradientInfo.h"

namespace Engine {
class Image;
class LocalizationComponent;
}

namespace CorvaneLab {

class AIController;
class CornerShape;
struct AILevelButtonAppearance;

// One segment of the difficulty selector: a computer level, in that level's colours when selected.
class AILevelItem : public Engine::Component {
public:
    Engine::Image* Gradient = nullptr;
    Engine::LocalizationComponent* Text = nullptr;
    // An outline on the level the game in progress is played at, while another waits for the next game.
    Engine::Image* InUseMark = nullptr;
    CorvaneLab::CornerShape* CornerShape = nullptr;
    GradientInfo InactiveGradient = GradientInfo::Of(Engine::Color{0.23f, 0.29f, 0.26f, 1}, Engine::Color{0.13f, 0.18f, 0.15f, 1});
    // For a level the table data gives no appearance.
    GradientInfo FallbackActiveGradient = GradientInfo::Of(Engine::Color{1.0f, 0.87f, 0.48f, 1}, Engine::Color{0.88f, 0.6f, 0.12f, 1});
    float CornerRadius = 25;
    CorvaneLab::AILevel AILevel;
    // Takes the level chosen; handed in by the builder.
    AIController* Computer = nullptr;

    void Setup(const CorvaneLab::AILevel& aiLevel, bool left, bool right);
    void UpdateActive(bool active);
    void UpdateInUse(bool inUse);
    bool IsMarkedInUse() const;
    void OnClick();

    bool IsActive() const { return _active; }
    // "ai-level/<id in lower case>".
    static std::string LocalizationTerm(const CorvaneLab::AILevel& aiLevel);

private:
    const AILevelButtonAppearance* _buttonAppearance = nullptr;
    bool _active = false;
};

} // namespace CorvaneLab

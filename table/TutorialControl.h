#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "table/PointingTypes.h"

namespace Engine {
class Object;
}

namespace CorvaneLab {

class PointingControl;
class TutorialTipControl;

// The table's one place for the tutorial and its explanatory messages: the tip bubble and the pointing
// hands, which it places over a point of the table or over the popups. Terms are looked up by the
// caller (the tutorial knows which term a stage or tip has).
class TutorialControl : public Engine::Component {
public:
    TutorialTipControl* TipControl = nullptr;
    // The popups' layer; the pointing layer is drawn just below it over the table, or above it.
    Engine::Object* PopupsContainer = nullptr;
    std::vector<PointingControl*> PointingControls;
    Engine::Object* PointingControlCanvas = nullptr;

    // Hides the bubble and every hand.
    void Awake() override;

    // A stage's prompt: stays until hidden.
    Engine::Tween ShowStageTip(const std::string& term, const std::string& value = {});
    // A tip for `duration` seconds (0: until hidden).
    Engine::Tween ShowTip(const std::string& term, double duration, const std::string& value, bool restorePreviousTip);
    bool IsShowingTips() const;
    bool IsShowingTerm(const std::string& term) const;
    Engine::Tween HideTip();

    // `position` in world space. Logs a warning when no hand has that type. With `follow`, the hand
    // keeps pointing where it says while shown (a card the player moves), and hides when it says none.
    void ShowPointingControl(Engine::Vec2 position, PointingControlLocation location, PointingTypes type,
                             std::function<std::optional<Engine::Vec2>()> follow = {});
    void HideAllPointingControls();
    // The visible hand of that type, or none.
    const PointingControl* ShownPointingControl(PointingTypes type) const;
    bool IsPointingOverPopups() const { return _overPopups; }

    void Update(float deltaTime) override;

private:
    bool _overPopups = false;
    PointingControl* _following = nullptr;
    std::function<std::optional<Engine::Vec2>()> _follow;
};

} // namespace CorvaneLab

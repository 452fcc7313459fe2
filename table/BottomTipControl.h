#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace Engine {
class AlphaGroup;
class Image;
class Text;
}

namespace CorvaneLab {

struct TableContext;

// A tip along the bottom of the table.
class BottomTipControl : public Engine::Component {
public:
    explicit BottomTipControl(const TableContext& table) : _table(table) {}

    Engine::AlphaGroup* CG = nullptr;
    Engine::Image* Gradient = nullptr;
    Engine::Text* Text = nullptr;
    double ShowHideAnimationDuration = 0.15;
    int AnimationId = 26464;

    void Awake() override;
    // None when already shown.
    Engine::Tween Show(const std::string& term);
    // A text already in the player's language, for `seconds`; it replaces a tip shown the same way.
    Engine::Tween ShowFor(const std::string& text, double seconds);
    Engine::Tween Hide(bool animate);
    bool IsShown() const;

private:
    Engine::Routine HideAfter(double seconds, int showing);

    int _timedShowings = 0;
    bool _timed = false;
    const TableContext& _table;
};

} // namespace CorvaneLab

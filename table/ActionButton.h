#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "engine/tween/Tween.h"
#include "rules/ActionNames.h"

namespace Engine {
class AlphaGroup;
class Image;
class Object;
}

namespace CorvaneLab {

struct TableContext;

// A call button of the player (Pass, Knock, Gin, Big Gin); only one is visible at a time.
class ActionButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    explicit ActionButton(const TableContext& table) : _table(table) {}

    ActionNames Id = ActionNames::Pass;
    Engine::Image* Gradient = nullptr;
    Engine::AlphaGroup* AlphaGroup = nullptr;
    Engine::Object* Glow = nullptr;
    double AnimationDuration = 0.2;

    virtual Engine::Tween Show(bool animate);
    // None when already hidden.
    Engine::Tween Hide(bool animate);
    void Setup();
    void ShowGlow();
    void HideGlow();
    bool IsShown() const;
    bool IsGlowing() const;
    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    const TableContext& _table;

private:
    // The running show or hide fade: a new one replaces it, so a hide that is still fading cannot
    // deactivate a button shown again since.
    Engine::Tween _fade;
};

} // namespace CorvaneLab

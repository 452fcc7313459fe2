#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class AlphaGroup;
class Image;
class LocalizationComponent;
class Text;
}

namespace CorvaneLab {

struct TableContext;

// The tutorial's tip bubble: one localized message at a time. Every animation of the bubble runs
// under one id, so that a new show first completes the running one (a pending hide hides, a pending
// restore puts the previous message back).
class TutorialTipControl : public Engine::Component {
public:
    explicit TutorialTipControl(const TableContext& table) : _table(table) {}

    static constexpr int AnimationId = 35346;

    Engine::AlphaGroup* CG = nullptr;
    Engine::LocalizationComponent* TipLocalize = nullptr;
    Engine::Image* Gradient = nullptr;
    Engine::Text* Text = nullptr;
    double ShowHideAnimationDuration = 0.2;

    // Colours from the table's data.
    void Awake() override;

    // Shows `term` (with `value` as its "value" parameter when not empty). A show duration of 0 keeps
    // the bubble until hidden; otherwise it fades out after that time, or returns to the message it
    // replaced when `restorePreviousTip` is set. None when the term is already showing.
    Engine::Tween Show(const std::string& term, double showDuration, const std::string& value, bool restorePreviousTip);
    Engine::Tween Hide();
    bool IsVisible() const;
    std::string CurrentTerm() const;
    std::string CurrentText() const;

private:
    const TableContext& _table;
};

} // namespace CorvaneLab

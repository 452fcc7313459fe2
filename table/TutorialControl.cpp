#include "table/TutorialControl.h"

#include "common/CommonLogger.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "table/PointingControl.h"
#include "table/TutorialTipControl.h"

namespace CorvaneLab {

void TutorialControl::Awake() {
    if (TipControl) TipControl->GetObject()->SetActive(false);
    HideAllPointingControls();
}

Engine::Tween TutorialControl::ShowStageTip(const std::string& term, const std::string& value) {
    return TipControl ? TipControl->Show(term, 0, value, false) : Engine::Tween();
}

Engine::Tween TutorialControl::ShowTip(const std::string& term, double duration, const std::string& value,
                                       bool restorePreviousTip) {
    return TipControl ? TipControl->Show(term, duration, value, restorePreviousTip) : Engine::Tween();
}

bool TutorialControl::IsShowingTips() const { return TipControl && TipControl->IsVisible(); }

bool TutorialControl::IsShowingTerm(const std::string& term) const {
    // The visibility test has to come first: the bubble keeps its last term after hiding, so the
    // term alone doesn't prove it is on screen.
    return IsShowingTips() && TipControl->CurrentTerm() == term;
}

Engine::Tween TutorialControl::HideTip() { return TipControl ? TipControl->Hide() : Engine::Tween(); }

void TutorialControl::ShowPointingControl(Engine::Vec2 position, PointingControlLocation location, PointingTypes type,
                                          std::function<std::optional<Engine::Vec2>()> follow) {
    PointingControl* hand = nullptr;
    for (PointingControl* control : PointingControls)
        if (control && control->PointingType == type) {
            hand = control;
            break;
        }
    if (hand == nullptr) {
        CommonLogger::LogWarn("Pointing control of type {0} was not found", std::string(PointingTypesName(type)));
        return;
    }
    // The layer is drawn right below the popups over the table, or above them.
    if (PointingControlCanvas && PopupsContainer && PointingControlCanvas->Parent() == PopupsContainer->Parent()) {
        _overPopups = location == PointingControlLocation::OverPopups;
        const std::size_t popups = PopupsContainer->GetSiblingIndex();
        const std::size_t layer = PointingControlCanvas->GetSiblingIndex();
        if (_overPopups && layer < popups) PointingControlCanvas->SetSiblingIndex(popups);
        if (!_overPopups && layer > popups) PointingControlCanvas->SetSiblingIndex(popups);
    }
    if (hand->Rt) hand->Rt->SetPosition(position);
    hand->Show();
    _following = follow ? hand : nullptr;
    _follow = std::move(follow);
}

void TutorialControl::Update(float /*deltaTime*/) {
    if (_following == nullptr || !_following->IsShown() || !_follow) return;
    const std::optional<Engine::Vec2> at = _follow();
    if (!at) {
        _following->Hide();
        _following = nullptr;
        return;
    }
    if (_following->Rt && _following->Rt->Position() != *at) _following->Rt->SetPosition(*at);
}

void TutorialControl::HideAllPointingControls() {
    _following = nullptr;
    _follow = nullptr;
    for (PointingControl* control : PointingControls)
        if (control) control->Hide();
}

const PointingControl* TutorialControl::ShownPointingControl(PointingTypes type) const {
    for (const PointingControl* control : PointingControls)
        if (control && control->PointingType == type && control->IsShown()) return control;
    return nullptr;
}

} // namespace CorvaneLab

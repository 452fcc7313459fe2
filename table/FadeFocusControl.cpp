#include "table/FadeFocusControl.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "table/FadeFocusMask.h"
#include "table/UIController.h"

namespace CorvaneLab {

FadeFocusMask* FadeFocusControl::MaskFor(FadeFocusLocation location) const {
    for (FadeFocusMask* mask : Masks)
        if (mask && mask->FocusLocation == location) return mask;
    return nullptr;
}

void FadeFocusControl::HideAll() {
    GetObject()->SetActive(false);
    for (FadeFocusMask* mask : Masks)
        if (mask) mask->GetObject()->SetActive(false);
}

void FadeFocusControl::LayPanelsAround(const FadeFocusMask* mask) {
    Engine::RectTransform* own = Engine::RectTransform::Of(GetObject());
    if (own == nullptr) return;
    const Engine::Vec2 size = own->Size();
    // The hole in this control's local space (centre origin), clamped to the control.
    float left = -size.X / 2, right = -size.X / 2, bottom = -size.Y / 2, top = -size.Y / 2;
    if (mask && mask->Rt) {
        const auto corners = mask->Rt->GetWorldCorners();
        const Engine::Vec2 a = own->InverseTransformPoint(corners[0]);
        const Engine::Vec2 b = own->InverseTransformPoint(corners[2]);
        left = std::clamp(std::min(a.X, b.X), -size.X / 2, size.X / 2);
        right = std::clamp(std::max(a.X, b.X), -size.X / 2, size.X / 2);
        bottom = std::clamp(std::min(a.Y, b.Y), -size.Y / 2, size.Y / 2);
        top = std::clamp(std::max(a.Y, b.Y), -size.Y / 2, size.Y / 2);
    }
    const float W = size.X / 2, H = size.Y / 2;
    struct Box {
        float X0, Y0, X1, Y1;
    };
    const Box boxes[4] = {{-W, top, W, H}, {-W, -H, W, bottom}, {-W, bottom, left, top}, {right, bottom, W, top}};
    for (int i = 0; i < 4; ++i) {
        Engine::Image* panel = Panels[static_cast<std::size_t>(i)];
        if (panel == nullptr) continue;
        Engine::RectTransform* rt = panel->GetRectTransform();
        const Box& box = boxes[i];
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta({std::max(0.0f, box.X1 - box.X0), std::max(0.0f, box.Y1 - box.Y0)});
        rt->SetAnchoredPosition({(box.X0 + box.X1) / 2, (box.Y0 + box.Y1) / 2});
    }
}

Engine::Tween FadeFocusControl::Show(FadeFocusLocation location) {
    HideAll();
    _currentLocation = location;
    GetObject()->SetActive(true);
    FocusMask = MaskFor(location);
    if (FocusMask) FocusMask->GetObject()->SetActive(true);
    LayPanelsAround(FocusMask);
    if (Background == nullptr) return {};
    Background->GetObject()->SetActive(true);
    Background->SetAlpha(0);
    const UIController* table = UIController::Instance();
    float target = 0.1f;
    if (table) {
        target = table->Data.ShouldDarkenUIMoreAt(table->Services().CurrentTutorialStage())
                     ? table->Data.FadeFocusTutorialOverlayOpacity
                     : table->Data.FadeFocusCommonOverlayOpacity;
    }
    return Background->DoFade(target, FadeAnimationDuration);
}

Engine::Sequence FadeFocusControl::Hide(FadeFocusLocation location) {
    Engine::Sequence s = Engine::Tweens::NewSequence();
    Engine::Object* self = GetObject();
    Engine::AlphaGroup* background = Background;
    FadeFocusMask* mask = MaskFor(location);
    if (background) s.Append(background->DoFade(0, FadeAnimationDuration));
    s.AppendCallback([self, background, mask] {
        if (background) background->GetObject()->SetActive(false);
        if (mask) mask->GetObject()->SetActive(false);
        self->SetActive(false);
    });
    return s;
}

Engine::Sequence FadeFocusControl::HideCurrent() {
    if (!_currentLocation) return {};
    return Hide(*_currentLocation);
}

} // namespace CorvaneLab

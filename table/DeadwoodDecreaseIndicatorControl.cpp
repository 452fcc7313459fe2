#include "table/DeadwoodDecreaseIndicatorControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "table/TableContext.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

Engine::Sequence DeadwoodDecreaseIndicatorControl::Show(int decreasedValue) {
    Engine::Tweens::CompleteById(AnimationId);
    if (Text) {
        Text->SetColor(_table.Data.DeadwoodIndicatorTextColor);
        Text->SetText("-(" + std::to_string(decreasedValue) + ")");
    }
    const float width = decreasedValue < 10 ? OneDigitLayoutWidth : TwoDigitsLayoutWidth;
    if (LayoutElement) LayoutElement->PreferredWidth = width;
    if (Engine::RectTransform* rt = Engine::RectTransform::Of(GetObject()))
        rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
    Engine::Object* self = GetObject();
    self->SetActive(true);
    if (CG) CG->SetAlpha(0);
    const double showFor = _table.Data.DeadwoodIndicatorShowDuration;
    Engine::Sequence s = Engine::Tweens::NewSequence();
    s.SetId(AnimationId);
    if (CG) s.Append(CG->DoFade(1, ShowHideDuration));
    else s.AppendInterval(ShowHideDuration);
    s.AppendInterval(showFor);
    if (CG) s.Append(CG->DoFade(0, ShowHideDuration));
    else s.AppendInterval(ShowHideDuration);
    s.AppendCallback([self] { self->SetActive(false); });
    return s;
}

} // namespace CorvaneLab

/*
 * Shows a tip in fixed steps: fade in, sound and effect, hold, fade out, then effect and object
 * are deactivated. Without a CG, waits replace the fades and keep the total time, 0.2 + 2 + 0.2 =
 * 2.4 seconds with the fallback hold.
 */
#include "table/DrawTipControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "table/UIController.h"

namespace CorvaneLab {

Engine::Sequence DrawTipControl::Show(std::optional<double> showDuration) {
    UIController* table = UIController::Instance();
    // A passed duration wins, then the animation data, then 2 seconds; it covers the hold only,
    // not the fades.
    const double duration =
        showDuration.value_or(table ? table->AnimationData.NoMoreCardsDrawTipShowDuration : 2.0);
    Engine::Object* self = GetObject();
    Engine::Object* vfx = Vfx;
    self->SetActive(true);
    Engine::Sequence s = Engine::Tweens::NewSequence();
    if (CG) {
        CG->SetAlpha(0);
        s.Append(CG->DoFade(1, ShowHideDurationSeconds));
    } else {
        s.AppendInterval(ShowHideDurationSeconds);
    }
    s.AppendCallback([table, vfx] {
        if (table) table->Services().PlaySound(Sfx::RoundDraw);
        if (vfx) vfx->SetActive(true);
    });
    s.AppendInterval(duration);
    if (CG) s.Append(CG->DoFade(0, ShowHideDurationSeconds));
    else s.AppendInterval(ShowHideDurationSeconds);
    s.OnComplete([self, vfx] {
        if (vfx) vfx->SetActive(false);
        self->SetActive(false);
    });
    return s;
}

} // namespace CorvaneLab

#include "table/DrawTipControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "table/AnimationData.h"
#include "table/TableContext.h"
#include "table/TableGame.h"

namespace CorvaneLab {

Engine::Sequence DrawTipControl::Show(std::optional<double> showDuration) {
    const double duration = showDuration.value_or(_table.Animation.NoMoreCardsDrawTipShowDuration);
    TableGame& game = _table.Game;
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
    s.AppendCallback([&game, vfx] {
        game.Sound().PlaySound(Sfx::RoundDraw);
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

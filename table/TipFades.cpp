/*
 * Fades an object in or out through its alpha group and pairs the fade with activation, under the
 * caller's tween id.
 */
#include "table/TipFades.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"

namespace CorvaneLab {

Engine::Tween TipFades::Show(Engine::Object* object, Engine::AlphaGroup* group, double duration, int id) {
    if (object->ActiveSelf()) return {};
    // Settled before activation, since a leftover hide under this id would deactivate the object
    // on completion.
    Engine::Tweens::CompleteById(id);
    object->SetActive(true);
    if (group == nullptr) return {};
    group->SetAlpha(0);
    return group->DoFade(1, duration).SetId(id);
}

Engine::Tween TipFades::Hide(Engine::Object* object, Engine::AlphaGroup* group, double duration, int id,
                             bool animate) {
    if (!object->ActiveSelf()) return {};
    if (!animate || group == nullptr) {
        Engine::Tweens::KillById(id, false);
        object->SetActive(false);
        return {};
    }
    // Still counts as shown until the fade ends.
    return group->DoFade(0, duration).SetId(id).OnComplete([object] { object->SetActive(false); });
}

} // namespace CorvaneLab

/*
 * Holds one group's settings and works out what a chain of groups means for an object. The static
 * queries share one walk up the parents and fold the groups it visits, multiplying alphas and
 * combining flags with a logical and. Results are computed anew on each call.
 */
#include "engine/ui/AlphaGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRevision.h"

namespace Engine {

void AlphaGroup::SetAlpha(float alpha) {
    // Also catches eases that overshoot their end during DoFade.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (_alpha == alpha) return;
    _alpha = alpha;
    UiRevision::Touch();
}

void AlphaGroup::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    UiRevision::Touch();
}

void AlphaGroup::SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

void AlphaGroup::SetIgnoreParentGroups(bool ignore) {
    _ignoreParentGroups = ignore;
    UiRevision::Touch();
}

// Both lambdas capture this, so the tween is bound to the object and dies with it.
Tween AlphaGroup::DoFade(float alpha, double duration) {
    return Tweens::To([this] { return Alpha(); }, [this](float v) { SetAlpha(v); }, alpha, duration)
        .SetTarget(GetObject());
}

namespace {
// Walks the groups from the object up; stops after a group that ignores its parents.
template <typename F>
void ForEachGroup(const Object* object, F&& visit) {
    for (const Object* o = object; o; o = o->Parent()) {
        bool stop = false;
        for (const AlphaGroup* group : o->GetComponents<AlphaGroup>()) {
            if (!group->Enabled()) continue;
            visit(*group);
            stop = stop || group->IgnoreParentGroups();
        }
        // Checked after the whole object is done, so its other groups still count.
        if (stop) break;
    }
}
} // namespace

// Two groups at 0.5 give 0.25; without any enabled group the result is 1.
float AlphaGroup::CombinedAlpha(const Object* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const AlphaGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool AlphaGroup::IsInteractable(const Object* object) {
    bool interactable = true;
    ForEachGroup(object, [&](const AlphaGroup& g) { interactable = interactable && g.Interactable(); });
    return interactable;
}

bool AlphaGroup::BlocksRaycastsAt(const Object* object) {
    bool blocks = true;
    ForEachGroup(object, [&](const AlphaGroup& g) { blocks = blocks && g.BlocksRaycasts(); });
    return blocks;
}

} // namespace Engine

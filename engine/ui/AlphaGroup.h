#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Alpha, interaction and input blocking for an object and everything below it (a canvas group).
// Groups combine down the tree: alphas multiply, and any group that is not interactable or does not
// block raycasts switches that off for its whole subtree, unless a group ignores its parents.
class AlphaGroup : public Component {
public:
    AlphaGroup() = default;
    AlphaGroup(const AlphaGroup& other) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AlphaGroup>(*this); }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    // Buttons and other controls below react to input.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // The subtree is hit by pointer rays at all; when false, rays pass through to what is below.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    Tween DoFade(float alpha, double duration);

    // Combined values for an object (its own groups and those above it).
    static float CombinedAlpha(const Object* object);
    static bool IsInteractable(const Object* object);
    static bool BlocksRaycastsAt(const Object* object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {
class AlphaGroup;
class Image;
class RectTransform;
}

namespace CorvaneLab {

struct TableContext;

struct Padding {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// The panel behind a disclosed deadwood row.
class DeadwoodPanelControl : public Engine::Component {
public:
    explicit DeadwoodPanelControl(const TableContext& table) : _table(table) {}

    // The type is qualified because the member itself is named Padding; the values are left,
    // right, top and bottom.
    CorvaneLab::Padding Padding{16, 16, 16, 16};
    Engine::RectTransform* Rt = nullptr;
    Engine::AlphaGroup* CG = nullptr;
    Engine::Image* Background = nullptr;
    Engine::Image* Border = nullptr;
    // Shared by the show and hide animations, so Show can complete either by id.
    int AnimationId = 15064;
    double AnimationDuration = 0.15;

    void Setup(float positionY, const std::vector<Engine::Vec2>& deadwoodCardPositions);
    Engine::Sequence Show();
    Engine::Tween Hide(bool animate);
    Engine::Vec2 DesiredSizeDelta() const { return _desiredSizeDelta; }

private:
    Engine::Vec2 _desiredSizeDelta{0, 0};
    const TableContext& _table;
};

} // namespace CorvaneLab

#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "table/PointCircleControl.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}

namespace CorvaneLab {

struct TableContext;

// The undercut bonus: a circle with the reward that slides in with its label panel.
class UndercutShowcaseControl : public PointCircleControl {
public:
    explicit UndercutShowcaseControl(const TableContext& table) : _table(table) {}

    int AnimationId = 46411;
    double AnimationDuration = 0.15;
    Engine::Text* UndercutText = nullptr;
    Engine::Image* PanelGradient = nullptr;
    Engine::RectTransform* ContainerRt = nullptr;
    float MoveOffset = 0;

    Engine::Sequence Show();
    Engine::Tween Hide(bool animate);

private:
    std::optional<Engine::Vec2> _defaultAnchoredPosition;
    const TableContext& _table;
};

} // namespace CorvaneLab

#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class AlphaGroup;
class Object;
}

namespace CorvaneLab {

struct TableContext;

// "No more cards": shown when the round ends in a draw.
class DrawTipControl : public Engine::Component {
public:
    explicit DrawTipControl(const TableContext& table) : _table(table) {}

    Engine::AlphaGroup* CG = nullptr;
    Engine::Object* Vfx = nullptr;
    double ShowHideDurationSeconds = 0.2;

    // The duration defaults to the draw tip time of the animation data.
    Engine::Sequence Show(std::optional<double> showDuration = std::nullopt);

private:
    const TableContext& _table;
};

} // namespace CorvaneLab

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "rules/ActionNames.h"
#include "table/CallPosition.h"

namespace Engine {
class AlphaGroup;
class RectTransform;
class Text;
}

namespace CorvaneLab {

struct TableContext;

// The banner that announces a call of one player.
class CallControl : public Engine::Component {
public:
    explicit CallControl(const TableContext& table) : _table(table) {}

    Engine::Text* CallText = nullptr;
    // Who made the call ("You" or the opponent's name), written above the call.
    Engine::Text* CallerText = nullptr;
    int Side = 0;
    Engine::AlphaGroup* AlphaGroup = nullptr;
    double AnimationDuration = 0.3;
    int AnimationId = 32500;
    Engine::RectTransform* Rt = nullptr;
    std::vector<CallPosition> CallPositions;
    Engine::Vec2 CommonGameOffset{0, 0};
    Engine::Vec2 MultiplayerGameOffset{0, 0};

    // A new call replaces a running one at once (killed, not completed).
    Engine::Sequence Show(ActionNames actionId, double showDuration);
    bool IsShown() const;

private:
    const TableContext& _table;
};

} // namespace CorvaneLab

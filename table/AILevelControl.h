#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace CorvaneLab {

class AIController;
class AILevelItem;

// The difficulty choice of the settings: one segment per visible computer level.
class AILevelControl : public Engine::Component {
public:
    std::vector<AILevelItem*> Items;
    // The computer levels, handed in by the builder; without them the row stays hidden.
    AIController* Computer = nullptr;

    // Item i takes visible level i; with fewer visible levels than items the row is hidden.
    void Setup();
    // Highlights the current level, or, when it is not offered, the offered level nearest in number
    // (the earlier one on a tie).
    void UpdateRender();
};

} // namespace CorvaneLab

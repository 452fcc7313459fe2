#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace CorvaneLab {

class WinningScoreItem;

// The winning score choice of the settings: a row of segments, the current score highlighted.
class WinningScoreControl : public Engine::Component {
public:
    std::vector<WinningScoreItem*> Items;

    // Item i shows offered value i; when the setting offers fewer values than there are items, the
    // whole row is hidden rather than shown with gaps.
    void UpdateRender();
};

} // namespace CorvaneLab

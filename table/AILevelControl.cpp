#include "table/AILevelControl.h"

#include <cstdlib>
#include <optional>

#include "ai/AIController.h"
#include "engine/core/Object.h"
#include "table/AILevelItem.h"

namespace CorvaneLab {

void AILevelControl::Setup() {
    const std::vector<AILevel> levels =
        Computer ? Computer->GetVisibleLevels() : std::vector<AILevel>{};
    const bool fits = levels.size() >= Items.size();
    for (std::size_t i = 0; i < Items.size(); ++i) {
        AILevelItem* item = Items[i];
        if (item == nullptr) continue;
        item->GetObject()->SetActive(fits);
        if (fits) item->Setup(levels[i], i == 0, i + 1 == levels.size());
    }
}

void AILevelControl::UpdateRender() {
    if (Computer == nullptr) return;
    const AIController* ai = Computer;
    const int current = ai->CurrentAI().Level;
    std::optional<int> selected;
    for (const AILevel& level : ai->GetVisibleLevels())
        if (level.Level == current) selected = current;
    if (!selected) {
        int best = 0;
        for (const AILevelItem* item : Items) {
            if (item == nullptr) continue;
            const int distance = std::abs(item->AILevel.Level - current);
            if (!selected || distance < best) {
                selected = item->AILevel.Level;
                best = distance;
            }
        }
    }
    if (!selected) return;
    // A level chosen during a game applies from the next one: the level still played is outlined.
    const int inUse = ai->GetCurrentGameAI().Level;
    for (AILevelItem* item : Items)
        if (item) {
            item->UpdateActive(item->AILevel.Level == *selected);
            item->UpdateInUse(inUse != *selected && item->AILevel.Level == inUse);
        }
}

} // namespace CorvaneLab

#include "table/WinningScoreControl.h"

#include "engine/core/Object.h"
#include "table/GamePopupContext.h"
#include "table/ITableSettings.h"
#include "table/WinningScoreItem.h"

namespace CorvaneLab {

void WinningScoreControl::UpdateRender() {
    const ITableSettings& settings = GamePopupContext::PlayerSettings();
    const std::vector<std::int32_t> values = settings.WinningScoreValues();
    const std::int32_t current = settings.WinningScore();
    const bool fits = values.size() >= Items.size();
    for (std::size_t i = 0; i < Items.size(); ++i) {
        WinningScoreItem* item = Items[i];
        if (item == nullptr) continue;
        item->GetObject()->SetActive(fits);
        if (!fits) continue;
        item->UpdateRender(values[i], i == 0, i + 1 == values.size(), values[i] == current);
    }
}

} // namespace CorvaneLab

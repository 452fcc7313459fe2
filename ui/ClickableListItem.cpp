#include "ui/ClickableListItem.h"

#include "common/CommonLogger.h"
#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneLab {

Engine::RectTransform* ClickableListItem::RectT() const { return GetComponent<Engine::RectTransform>(); }

Engine::AlphaGroup* ClickableListItem::CG() const { return GetComponent<Engine::AlphaGroup>(); }

void ClickableListItem::Start() {
    _uiButton = GetComponent<Engine::Button>();
    if (_uiButton == nullptr) {
        CommonLogger::LogError("List item {0} has no button; its taps are not reported", GetObject()->Name());
        return;
    }
    _click = _uiButton->OnClick.Connect([this] { OnButtonClicked(); });
}

void ClickableListItem::OnDestroy() {
    _click.Reset();
    _uiButton = nullptr;
}

void ClickableListItem::OnButtonClicked() {
    // Index and Data are read at tap time, so a reused row reports its current values.
    if (OnListItemClicked) OnListItemClicked(Index, Data);
}

} // namespace CorvaneLab

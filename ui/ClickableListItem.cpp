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
    _clickToken = _uiButton->OnClick.Subscribe([this] { OnButtonClicked(); });
}

void ClickableListItem::OnDestroy() {
    if (_uiButton) _uiButton->OnClick.Unsubscribe(_clickToken);
    _uiButton = nullptr;
}

void ClickableListItem::OnButtonClicked() {
    if (OnListItemClicked) OnListItemClicked(Index, Data);
}

} // namespace CorvaneLab

#include "table/DeadwoodCounterControl.h"

#include "engine/core/Object.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "table/TableContext.h"
#include "table/TableGame.h"

namespace CorvaneLab {

void DeadwoodCounterControl::Awake() {
    _languageChanged = _table.Texts.LanguageChanged.Connect([this] {
        if (_value) UpdateRender(_value);
    });
}

void DeadwoodCounterControl::OnDestroy() { _languageChanged.Reset(); }

void DeadwoodCounterControl::Show() { GetObject()->SetActive(true); }
void DeadwoodCounterControl::Hide() { GetObject()->SetActive(false); }
bool DeadwoodCounterControl::IsShown() const { return GetObject()->ActiveSelf(); }

void DeadwoodCounterControl::UpdateRender(std::optional<int> deadwoodValue) {
    if (!deadwoodValue) {
        const GameContext* context = _table.Game.Context();
        if (context == nullptr || context->GameSave() == nullptr) return;
        const std::vector<Hand>& hands = context->GameSave()->Hands;
        if (HandIndex < 0 || HandIndex >= static_cast<int>(hands.size())) return;
        deadwoodValue = hands[static_cast<std::size_t>(HandIndex)].GetDeadwoodValue();
    }
    _value = deadwoodValue;
    if (Text) Text->SetText(_table.Game.Texts().DeadwoodCounterText(*deadwoodValue));
}

} // namespace CorvaneLab

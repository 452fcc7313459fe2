#pragma once
#include "engine/core/Component.h"

namespace Engine {
class LocalizationComponent;
}

namespace CorvaneLab {

struct DealRecord;

// The small label on the table with the first digits of the round's deal commitment ("Deal 3f2a 9c01
// 77be"), so a player can note it before the first card is played; a scripted deal says so instead.
class DealLabelControl : public Engine::Component {
public:
    Engine::LocalizationComponent* Label = nullptr;

    // From the current record; hidden while no deal is committed.
    void UpdateRender();

    // Sets the term and its "value" for a deal: the table's short label, or the round result's line
    // saying the deal can be checked. Hides the label's object when there is no commitment.
    static void Apply(Engine::LocalizationComponent* label, const DealRecord* deal, bool resultLine);
};

} // namespace CorvaneLab

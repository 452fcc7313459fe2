#include "table/DealLabelControl.h"

#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "rules/DealCommitment.h"
#include "rules/GameSave.h"
#include "storage/StorageHealth.h"
#include "table/GamePopupContext.h"

namespace CorvaneLab {

void DealLabelControl::UpdateRender() {
    const GameSave* save = GamePopupContext::Save();
    Apply(Label, save ? &save->Deal : nullptr, false);
}

void DealLabelControl::Apply(Engine::LocalizationComponent* label, const DealRecord* deal, bool resultLine) {
    if (label == nullptr) return;
    const bool committed = deal != nullptr && !deal->Commitment.empty();
    label->GetObject()->SetActive(committed);
    if (!committed) return;
    if (deal->Scripted) {
        label->SetTerm(resultLine ? "deal/result-scripted" : "deal/table-scripted");
        return;
    }
    label->SetParameter("value", DealCommitment::Label(deal->Commitment));
    // A deal the journal could not record cannot be checked: the result says so instead. Static, also
    // used by the result popups, and the storage's health is one per process: looked up.
    const bool recorded = !StorageHealth::Instance().IsDealUnrecorded(deal->Commitment);
    label->SetTerm(!resultLine ? "deal/table-label" : recorded ? "deal/result-line" : "deal/result-unrecorded");
}

} // namespace CorvaneLab

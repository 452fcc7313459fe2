#include "table/StorageNoticeControl.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "storage/StorageHealth.h"
#include "table/TipFades.h"
#include "table/UIController.h"

namespace CorvaneLab {

namespace {
std::string Translate(const std::string& term) {
    const UIController* table = UIController::Instance();
    return table ? table->Services().Translate(term) : term;
}
} // namespace

void StorageNoticeControl::Update(float deltaTime) {
    StorageHealth& health = StorageHealth::Instance();
    if (std::optional<std::string> keptAs = health.TakeDamagedStoreNotice()) {
        Show(Engine::Localization::ApplyParameters(Translate(DamagedDataTerm), {{"file", *keptAs}}), DamagedDataSeconds);
        return;
    }
    if (health.TakeSaveFailedNotice()) {
        Show(Translate(SaveFailedTerm), SaveFailedSeconds);
        return;
    }
    if (health.TakeDealUnrecordedNotice()) {
        Show(Translate(DealUnrecordedTerm), DealUnrecordedSeconds);
        return;
    }
    if (_secondsLeft <= 0.0) return;
    _secondsLeft -= deltaTime;
    if (_secondsLeft <= 0.0 && Panel) TipFades::Hide(Panel, CG, ShowHideAnimationDuration, AnimationId, true);
}

std::optional<double> StorageNoticeControl::NextUpdateDue() const {
    if (_secondsLeft <= 0.0) return std::nullopt;
    return Engine::Time::Now() + _secondsLeft;
}

void StorageNoticeControl::Show(const std::string& text, double seconds) {
    if (Text) Text->SetText(text);
    _secondsLeft = seconds;
    if (Panel) TipFades::Show(Panel, CG, ShowHideAnimationDuration, AnimationId);
}

bool StorageNoticeControl::IsShown() const { return Panel && Panel->ActiveSelf(); }

std::string StorageNoticeControl::ShownText() const { return Text ? Text->GetText() : std::string(); }

} // namespace CorvaneLab

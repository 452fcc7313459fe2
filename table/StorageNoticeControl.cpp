#include "table/StorageNoticeControl.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "storage/StorageHealth.h"
#include "table/TipFades.h"
#include "table/TableContext.h"
#include "table/TableGame.h"

namespace CorvaneLab {

void StorageNoticeControl::Update(float deltaTime) {
    // The storage reports to the one health record of the process, built before any table.
    StorageHealth& health = StorageHealth::Instance();
    const ITableTexts& texts = _table.Game.Texts();
    if (std::optional<std::string> keptAs = health.TakeDamagedStoreNotice()) {
        Show(Engine::Localization::ApplyParameters(texts.Translate(DamagedDataTerm), {{"file", *keptAs}}), DamagedDataSeconds);
        return;
    }
    if (health.TakeSaveFailedNotice()) {
        Show(texts.Translate(SaveFailedTerm), SaveFailedSeconds);
        return;
    }
    if (health.TakeDealUnrecordedNotice()) {
        Show(texts.Translate(DealUnrecordedTerm), DealUnrecordedSeconds);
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

#include "tutorial/TutorialTablePresenter.h"

#include "common/CommonLogger.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "preferences/LocalizationController.h"
#include "table/ActionButton.h"
#include "table/CardItem.h"
#include "table/CardsPlayedTipControl.h"
#include "table/DiscardPile.h"
#include "table/HintButton.h"
#include "table/HowToPlayPopup.h"
#include "table/PlayerHandControl.h"
#include "table/RoundResultPopup.h"
#include "table/StockPile.h"
#include "table/TutorialControl.h"
#include "table/UIController.h"
#include "ui/PopupController.h"
#include "ui/UIButton.h"

namespace CorvaneLab {
namespace {

std::optional<Engine::Vec2> PositionOf(const Engine::Object* object) {
    const Engine::RectTransform* rt = object ? Engine::RectTransform::Of(object) : nullptr;
    if (rt == nullptr) return std::nullopt;
    return rt->Position();
}

Popup* FindPopup(PopupController* popups, PopupNames id) { return popups ? popups->FindPopup(id) : nullptr; }

} // namespace

TutorialControl* TutorialTablePresenter::Control() const {
    UIController* table = Table();
    return table ? table->Widgets().TutorialControl() : nullptr;
}

CardItem* TutorialTablePresenter::PlayerCardItem(Card card) const {
    UIController* table = Table();
    if (table == nullptr) return nullptr;
    for (CardItem* item : table->Widgets().PlayerHandControl().Cards)
        if (item && item->Card == card) return item;
    return nullptr;
}

void TutorialTablePresenter::RaiseCard(Card card) {
    if (CardItem* item = PlayerCardItem(card)) item->Raise(false);
}

void TutorialTablePresenter::DarkenCard(Card card) {
    if (CardItem* item = PlayerCardItem(card)) item->Darken();
}

void TutorialTablePresenter::ResetCardHighlight(Card card) {
    if (CardItem* item = PlayerCardItem(card)) item->ResetHighlight();
}

void TutorialTablePresenter::LiftPlayerHand() {
    if (UIController* table = Table()) table->Widgets().PlayerHandControl().MoveOverScreen();
}

void TutorialTablePresenter::RelayStockPile() {
    UIController* table = Table();
    if (table == nullptr) return;
    table->Widgets().StockPile().Clear();
    table->Widgets().StockPile().SpawnCards();
}

std::optional<Engine::Vec2> TutorialTablePresenter::TargetPosition(TutorialTarget target, std::optional<Card> card) const {
    UIController* table = Table();
    if (table == nullptr) return std::nullopt;
    switch (target) {
    case TutorialTarget::DiscardPile: return PositionOf(table->Widgets().DiscardPile().GetObject());
    case TutorialTarget::StockPile: return PositionOf(table->Widgets().StockPile().GetObject());
    case TutorialTarget::KnockButton:
    case TutorialTarget::PassButton: {
        const ActionButton* button =
            table->Actions().Get(target == TutorialTarget::KnockButton ? ActionNames::Knock : ActionNames::Pass);
        return button ? PositionOf(button->GetObject()) : std::nullopt;
    }
    case TutorialTarget::RoundResultContinueButton: {
        auto* popup = dynamic_cast<RoundResultPopup*>(FindPopup(_popups, PopupNames::RoundResult));
        return popup ? PositionOf(popup->ContinueButton) : std::nullopt;
    }
    case TutorialTarget::HowToPlayPlayButton: {
        auto* popup = dynamic_cast<HowToPlayPopup*>(FindPopup(_popups, PopupNames::HowToPlay));
        return popup && popup->PlayButton ? PositionOf(popup->PlayButton->GetObject()) : std::nullopt;
    }
    case TutorialTarget::Card: {
        CardItem* item = card ? PlayerCardItem(*card) : nullptr;
        const Engine::RectTransform* rt = item ? Engine::RectTransform::Of(item->GetObject()) : nullptr;
        if (rt == nullptr) return std::nullopt;
        // The top edge of the card, where a finger from above meets it.
        return rt->TransformPoint({0, rt->Height() * (1.0f - rt->Pivot().Y)});
    }
    }
    return std::nullopt;
}

void TutorialTablePresenter::PointAt(TutorialTarget target, PointingControlLocation location, PointingTypes type,
                                     std::optional<Card> card) {
    TutorialControl* control = Control();
    const std::optional<Engine::Vec2> position = TargetPosition(target, card);
    if (control == nullptr || !position) return;
    // A pile or an action button moves when the table is arranged for another window shape or for
    // the large cards: the hand goes with it.
    std::function<std::optional<Engine::Vec2>()> follow;
    switch (target) {
    case TutorialTarget::DiscardPile:
    case TutorialTarget::StockPile:
    case TutorialTarget::KnockButton:
    case TutorialTarget::PassButton: follow = [this, target] { return TargetPosition(target, std::nullopt); }; break;
    default: break;
    }
    control->ShowPointingControl(*position, location, type, std::move(follow));
}

void TutorialTablePresenter::HideAllPointingControls() {
    if (TutorialControl* control = Control()) control->HideAllPointingControls();
}

// Stage terms are looked up by number, tip terms by enumerator name. An empty result means no
// controller, no entry or an empty term; all three log the same warning.
std::string TutorialTablePresenter::StageTipTerm(TutorialStage stage) {
    const LocalizationController* localization = LocalizationController::Existing();
    const auto* info = localization ? localization->GetTutorialTipLocalizationInfo(ToValue(stage)) : nullptr;
    if (info && !info->TutorialStageTipTerm.empty()) return info->TutorialStageTipTerm;
    CommonLogger::LogWarn("Could not find tutorial tip for stage {0}", std::string(TutorialStageName(stage)));
    return {};
}

std::string TutorialTablePresenter::TipTerm(TutorialTips tip) {
    const LocalizationController* localization = LocalizationController::Existing();
    const auto* info = localization ? localization->GetTutorialTipLocalizationInfo(std::string(TutorialTipsName(tip))) : nullptr;
    if (info && !info->TutorialTipTerm.empty()) return info->TutorialTipTerm;
    CommonLogger::LogWarn("Could not find tutorial tip with id {0}", std::string(TutorialTipsName(tip)));
    return {};
}

void TutorialTablePresenter::ShowStageTip(TutorialStage stage) {
    const std::string term = StageTipTerm(stage);
    if (TutorialControl* control = Control(); control && !term.empty()) control->ShowStageTip(term);
}

Engine::Routine TutorialTablePresenter::ShowTip(TutorialTips tip, std::optional<double> duration, std::string parameter,
                                                bool restorePreviousTip) {
    const std::string term = TipTerm(tip);
    TutorialControl* control = Control();
    if (term.empty() || control == nullptr) co_return;
    const UIController* table = Table();
    const double seconds = duration.value_or(table ? table->Animation().TutorialTipShowDuration : 2.0);
    Engine::Tween shown = control->ShowTip(term, seconds, parameter, restorePreviousTip);
    co_await shown;
}

// The flag is ignored: true and false both hide the tip.
void TutorialTablePresenter::HideTip(bool) {
    if (TutorialControl* control = Control()) control->HideTip();
}

bool TutorialTablePresenter::IsShowingTips() const {
    const TutorialControl* control = Control();
    return control && control->IsShowingTips();
}

// Compares localization terms, not tip ids, so two tips with the same term look alike here. A tip
// without a term gives false and logs a warning on each call.
bool TutorialTablePresenter::IsShowingTip(TutorialTips tip) const {
    const std::string term = TipTerm(tip);
    const TutorialControl* control = Control();
    return !term.empty() && control && control->IsShowingTerm(term);
}

void TutorialTablePresenter::UpdateHintButtonVisibility() {
    if (UIController* table = Table()) table->UpdateHintButtonVisibility();
}

void TutorialTablePresenter::UpdateNewGameButtonVisibility() {
    if (UIController* table = Table()) table->UpdateNewGameButtonVisibility();
}

void TutorialTablePresenter::UpdateCardsTooltipVisibility() {
    if (UIController* table = Table()) table->UpdateCardsTooltipVisibility();
}

bool TutorialTablePresenter::IsHintButtonVisible() const {
    const UIController* table = Table();
    return table && table->Widgets().HintButton().GetObject()->ActiveInHierarchy();
}

void TutorialTablePresenter::BumpHintButton() {
    if (UIController* table = Table()) table->Widgets().HintButton().Bump();
}

void TutorialTablePresenter::ShowCardsPlayedTip() {
    if (UIController* table = Table()) table->Widgets().CardsPlayedTipControl().Show();
}

bool TutorialTablePresenter::CanShowCardsPlayedTip() const {
    const UIController* table = Table();
    return table && table->Widgets().CardsPlayedTipControl().CanShow();
}

bool TutorialTablePresenter::IsHowToPlayPopupOnTop() const {
    if (_popups == nullptr) return false;
    const Popup* current = _popups->CurrentPopup();
    return current && current->Id() == PopupNames::HowToPlay;
}

} // namespace CorvaneLab

#include "table/HowToPlayPopup.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/TutorialStage.h"
#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/RectTransform.h"
#include "rules/Hand.h"
#include "table/CardItem.h"
#include "rules/GameSettings.h"
#include "table/GamePopupContext.h"
#include "table/ITableSettings.h"
#include "table/ITableTutorial.h"
#include "table/HowToPlayHandControl.h"
#include "table/UIControllerData.h"
#include "ui/UIButton.h"

namespace CorvaneLab {
namespace {
// The tutorial stage at which the popup opens the tutorial.
constexpr auto ObjectiveDisplayStage = static_cast<std::int32_t>(TutorialStage::ObjectiveDisplay);
} // namespace

// Pure arithmetic on card centres. With x1..x4 = -200, 100, 160, 220, a card width of 100 and a
// group spacing of -20, the melds frame is 300 wide at -60 and the deadwood frame 50 + 60 = 110
// wide at 190.
HowToPlayPopup::Frames HowToPlayPopup::ComputeFrames(float x1, float x2, float x3, float x4, float cardWidth,
                                                     float groupSpacing) {
    Frames frames;
    frames.MeldsWidth = x2 - x1;
    frames.MeldsX = (x1 + x2) / 2 + groupSpacing / 2;
    frames.DeadwoodWidth = cardWidth / 2 + (x4 - x3);
    frames.DeadwoodX = (x3 + x4) / 2;
    return frames;
}

HowToPlayHandControl* HowToPlayPopup::Hand() const {
    if (HandControl) return HandControl;
    return GamePopupContext::HowToPlayHand();
}

std::optional<HowToPlayPopup::Frames> HowToPlayPopup::MeasureFrames() const {
    HowToPlayHandControl* control = Hand();
    const CorvaneLab::Hand* hand = control ? control->Hand() : nullptr;
    if (hand == nullptr || hand->Melds.empty() || hand->Deadwood.empty()) return std::nullopt;
    auto span = [control](const std::vector<Card>& cards, float& low, float& high) {
        low = std::numeric_limits<float>::max();
        high = std::numeric_limits<float>::lowest();
        for (const Card& card : cards) {
            for (const CardItem* item : control->Cards) {
                if (item == nullptr || item->Rt == nullptr || item->Card != card) continue;
                const float x = item->Rt->LocalPosition().X;
                low = std::min(low, x);
                high = std::max(high, x);
            }
        }
        return low <= high;
    };
    std::vector<Card> meldCards;
    for (const Meld& meld : hand->Melds) meldCards.insert(meldCards.end(), meld.Cards.begin(), meld.Cards.end());
    float x1 = 0, x2 = 0, x3 = 0, x4 = 0;
    if (!span(meldCards, x1, x2) || !span(hand->Deadwood, x3, x4)) return std::nullopt;
    return ComputeFrames(x1, x2, x3, x4, GamePopupContext::CardWidth(), control->GroupSpacing());
}

void HowToPlayPopup::OnShowing(const PopupData& /*inData*/) {
    const bool offerSkip = GamePopupContext::Tutorial().CurrentTutorialStage() == ObjectiveDisplayStage;
    if (SkipButton) SkipButton->GetObject()->SetActive(offerSkip);
    if (PlayButton && PlayButton->Area()) {
        Engine::RectTransform* area = PlayButton->Area();
        area->SetAnchoredPosition({offerSkip && SkipButton ? PlayButtonXWithSkip : PlayButtonX, area->AnchoredPosition().Y});
    }
    ShowPage(false);
    // The scoring page names the bonuses of this game's rules.
    const GameSettings& rules = GamePopupContext::Settings();
    const std::pair<const char*, std::int32_t> bonuses[] = {{"popup/how-to-play/undercut", rules.UndercutReward},
                                                            {"popup/how-to-play/gin", rules.GinReward},
                                                            {"popup/how-to-play/big-gin", rules.BigGinReward}};
    for (Engine::LocalizationComponent* text : ScoringTexts) {
        for (const auto& [term, bonus] : bonuses)
            if (text->Term() == term) text->SetParameter("bonus", std::to_string(bonus));
        if (text->Term() == "popup/how-to-play/game-bonus") {
            text->SetParameter("score", std::to_string(GamePopupContext::PlayerSettings().WinningScore()));
            text->SetParameter("box", std::to_string(rules.BoxBonus));
            text->SetParameter("game", std::to_string(rules.GameBonus));
        }
    }
    // The hand is normally dealt when the round is launched; deal it here if that has not happened.
    if (HowToPlayHandControl* control = Hand()) control->SpawnCards();
    const std::optional<Frames> frames = MeasureFrames();
    for (Engine::RectTransform* rt : {MeldsShowcaseRt, DeadwoodShowcaseRt})
        if (rt) rt->GetObject()->SetActive(frames.has_value());
    if (!frames) return;
    if (MeldsShowcaseRt) {
        MeldsShowcaseRt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, frames->MeldsWidth);
        MeldsShowcaseRt->SetLocalPosition({frames->MeldsX, MeldsShowcaseRt->LocalPosition().Y});
    }
    if (DeadwoodShowcaseRt) {
        DeadwoodShowcaseRt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, frames->DeadwoodWidth);
        DeadwoodShowcaseRt->SetLocalPosition({frames->DeadwoodX, DeadwoodShowcaseRt->LocalPosition().Y});
    }
    if (DeadwoodValue)
        if (const CorvaneLab::Hand* hand = Hand()->Hand())
            DeadwoodValue->SetNumber("value", hand->GetDeadwoodValue());
}

void HowToPlayPopup::OnClose() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    Hide();
}

void HowToPlayPopup::OnPageButton() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    ShowPage(!IsShowingScoring());
}

void HowToPlayPopup::ShowPage(bool scoring) {
    if (BasicsPage) BasicsPage->SetActive(!scoring);
    if (ScoringPage) ScoringPage->SetActive(scoring);
    if (PageButtonLabel) PageButtonLabel->SetTerm(scoring ? "popup/how-to-play/basics" : "popup/how-to-play/scoring");
}

bool HowToPlayPopup::IsShowingScoring() const { return ScoringPage && ScoringPage->ActiveSelf(); }

void HowToPlayPopup::OnSkip() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    GamePopupContext::Tutorial().OnSkippedHowToPlay();
    Hide();
}

} // namespace CorvaneLab

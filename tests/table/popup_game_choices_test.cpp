#include <gtest/gtest.h>

#include <algorithm>

#include "ai/AIController.h"
#include "ai/AIRepository.h"
#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Image.h"
#include "rules/GameSave.h"
#include "rules/NewGameOptions.h"
#include "table/AILevelControl.h"
#include "table/AILevelItem.h"
#include "table/CardItem.h"
#include "table/CardsTooltipPopup.h"
#include "table/CornerShape.h"
#include "table/HowToPlayHandControl.h"
#include "table/HowToPlayPopup.h"
#include "table/NewGamePopup.h"
#include "table/WinningScoreControl.h"
#include "table/WinningScoreItem.h"

#include "table/result_fixture.h"

namespace CorvaneLab::ResultTest {
namespace {

class GamePopups : public ResultFixture {};

TEST_F(GamePopups, NewGameStartsOnlineOnlyWhenOpenedWithTrue) {
    struct Case {
        const char* Name;
        PopupData Data;
        bool Multiplayer;
    };
    // The integer 1 must not count as true: std::any gives its value back only as the exact type
    // stored, so only a real bool opens the online game.
    const Case cases[] = {
        {"no data", {}, false},
        {"not a boolean", {std::any(1)}, false},
        {"false", {std::any(false)}, false},
        {"true", {std::any(true)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same popup and harness serve all cases, so the list is emptied for the size checks
        // to count this case alone.
        _game.Table.Sent.clear();
        _popups->Show(PopupNames::NewGame, c.Data);
        _app.RunFor(0.5);
        _built.NewGame->OnYes();
        ASSERT_EQ(_game.Table.Sent.size(), 1u);
        // The pointer form of any_cast returns null for another type instead of throwing, and the
        // assertion then stops before the dereference.
        const auto* options = std::any_cast<NewGameOptions>(&_game.Table.Sent[0].Parameter);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(_game.Table.Sent[0].Trigger, StateTrigger::NewGame);
        // Set in each case, whether the game is online or not.
        EXPECT_TRUE(options->ForceStart);
        EXPECT_EQ(options->Multiplayer, c.Multiplayer);
        // The new game's handling closes it; No closes it without a trigger.
        EXPECT_TRUE(_popups->IsShowingPopup(PopupNames::NewGame));
        _built.NewGame->OnNo();
        EXPECT_FALSE(_popups->IsShowingPopup(PopupNames::NewGame));
        EXPECT_EQ(_game.Table.Sent.size(), 1u);
        _app.RunFor(0.5);
    }
}

TEST_F(GamePopups, TheWinningScoreSelectorShowsTheOfferedValuesOrNothing) {
    WinningScoreControl* three = GamePopupsBuilder::BuildWinningScoreControl(_scene.PopupLayer, PopupServices{Engine::Localization::Instance()}, {0, 0}, 3);
    WinningScoreControl* four = GamePopupsBuilder::BuildWinningScoreControl(_scene.PopupLayer, PopupServices{Engine::Localization::Instance()}, {0, 200}, 4);
    _services.SetWinningScore(250);
    three->UpdateRender();
    four->UpdateRender();
    for (const WinningScoreItem* item : four->Items) EXPECT_FALSE(item->GetObject()->ActiveSelf());

    std::vector<int> scores;
    for (const WinningScoreItem* item : three->Items) {
        EXPECT_TRUE(item->GetObject()->ActiveSelf());
        scores.push_back(item->Score());
    }
    EXPECT_EQ(scores, (std::vector<int>{100, 250, 500}));
    EXPECT_EQ(TextOf(three->Items[2]->Text), "500");
    // Outer corners round, inner ones square.
    const std::pair<bool, bool> rounded[] = {{true, false}, {false, false}, {false, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        const CornerShape& shape = *three->Items[i]->CornerShape;
        EXPECT_EQ(shape.IsLeftRounded(), rounded[i].first) << i;
        EXPECT_EQ(shape.IsRightRounded(), rounded[i].second) << i;
        // What is drawn: a side is square when its patch covers the rounding, or nothing is rounded.
        const bool squareFill = shape.Fill->CornerRadius() == 0.0f;
        EXPECT_EQ(squareFill || shape.LeftPatch->GetObject()->ActiveSelf(), !rounded[i].first) << i;
        EXPECT_EQ(squareFill || shape.RightPatch->GetObject()->ActiveSelf(), !rounded[i].second) << i;
        EXPECT_FLOAT_EQ(shape.TopLeft, rounded[i].first ? 25.0f : 0.0f);
        EXPECT_EQ(three->Items[i]->IsActive(), i == 1);
    }
    // A tap chooses the score and moves the highlight.
    Tap(three->Items[2]->GetObject());
    EXPECT_EQ(_services.WinningScore(), 500);
    EXPECT_TRUE(three->Items[2]->IsActive());
    EXPECT_FALSE(three->Items[1]->IsActive());
    EXPECT_TRUE(_services.Played(Sfx::CommonTap));
}

TEST_F(GamePopups, TheDifficultySelectorHighlightsTheNearestVisibleLevel) {
    Engine::Object* holder = _app.GetScene().CreateObject("AI");
    auto* ai = holder->AddComponent<AIController>();
    ai->SetRepository(std::make_unique<AIRepository>(_game.Storage));
    ai->Data.AILevels.clear();
    for (const auto& [number, id, visible] :
         std::vector<std::tuple<int, const char*, bool>>{{1, "Beginner", true}, {2, "Novice", true}, {3, "Casual", false},
                                                         {4, "Skilled", true}, {5, "Expert", true}, {9, "Hidden", false}}) {
        AILevel level(number, id);
        level.Visible = visible;
        ai->Data.AILevels.push_back(level);
    }
    AILevelControl* control = GamePopupsBuilder::BuildAILevelControl(_scene.PopupLayer, {Engine::Localization::Instance(), nullptr, ai}, {0, 0}, 4);
    control->Setup();
    EXPECT_EQ(control->Items[0]->Text->Term(), "ai-level/beginner");
    EXPECT_EQ(control->Items[3]->Text->Term(), "ai-level/expert");

    struct Case {
        int Current;
        int Selected;
    };
    // 3 is hidden: 2 and 4 are as near, the earlier wins; 9 is nearest to 5.
    for (const Case& c : {Case{4, 4}, Case{3, 2}, Case{9, 5}, Case{1, 1}}) {
        SCOPED_TRACE(c.Current);
        ai->SetCurrentAI(*ai->GetLevel(c.Current));
        control->UpdateRender();
        for (const AILevelItem* item : control->Items) EXPECT_EQ(item->IsActive(), item->AILevel.Level == c.Selected);
    }
    // A tap sets the level and highlights it.
    Tap(control->Items[1]->GetObject());
    EXPECT_EQ(ai->CurrentAI().Level, 2);
    EXPECT_TRUE(control->Items[1]->IsActive());

    // More segments than visible levels: the row is hidden.
    AILevelControl* wide = GamePopupsBuilder::BuildAILevelControl(_scene.PopupLayer, {Engine::Localization::Instance(), nullptr, ai}, {0, 300}, 5);
    wide->Setup();
    for (const AILevelItem* item : wide->Items) EXPECT_FALSE(item->GetObject()->ActiveSelf());
}

TEST_F(GamePopups, HowToPlayFramesTheMeldsAndTheDeadwoodOfItsHand) {
    _popups->Show(PopupNames::HowToPlay);
    _app.RunFor(0.5);
    HowToPlayPopup& popup = *_built.HowToPlay;
    HowToPlayHandControl& hand = *popup.HandControl;
    const Hand& cards = *hand.Hand();
    ASSERT_FALSE(cards.Melds.empty());
    ASSERT_FALSE(cards.Deadwood.empty());
    auto xOf = [&](const Card& card) { return hand.GetCard(card)->Rt->LocalPosition().X; };
    std::vector<float> meldXs, deadwoodXs;
    for (const Meld& meld : cards.Melds)
        for (const Card& card : meld.Cards) meldXs.push_back(xOf(card));
    for (const Card& card : cards.Deadwood) deadwoodXs.push_back(xOf(card));
    const float x1 = *std::min_element(meldXs.begin(), meldXs.end());
    const float x2 = *std::max_element(meldXs.begin(), meldXs.end());
    const float x3 = *std::min_element(deadwoodXs.begin(), deadwoodXs.end());
    const float x4 = *std::max_element(deadwoodXs.begin(), deadwoodXs.end());
    ASSERT_LT(x2, x3);  // melds first, then the deadwood
    const float w = _table->Pool().CardSize().X;
    const float g = _table->Data().HowToPlayGroupSpacing;
    EXPECT_NEAR(popup.MeldsShowcaseRt->Width(), x2 - x1, 0.01);
    EXPECT_NEAR(popup.MeldsShowcaseRt->LocalPosition().X, (x1 + x2) / 2 + g / 2, 0.01);
    EXPECT_NEAR(popup.DeadwoodShowcaseRt->Width(), w / 2 + (x4 - x3), 0.01);
    EXPECT_NEAR(popup.DeadwoodShowcaseRt->LocalPosition().X, (x3 + x4) / 2, 0.01);
    EXPECT_EQ(popup.DeadwoodValue->GetParameter("value"), std::to_string(cards.GetDeadwoodValue()));
    // Its background does nothing; the back key closes it.
    _popups->OnBackgroundClicked();
    EXPECT_TRUE(_popups->IsShowingPopup(PopupNames::HowToPlay));
    Back();
    EXPECT_FALSE(_popups->IsShowingPopup(PopupNames::HowToPlay));
}

TEST_F(GamePopups, TheCardsTooltipShowsExactlyTheCardsNotSeen) {
    _game.Table.DealRound(GinDeal(), 1);
    // Unseen from the player's side are the opponent's hand and the stock: 10 + 31 = 41 cards. The
    // save is read after the deal, since the deal fills it.
    std::vector<Card> unseen = Save().Hands[1].GetCards();
    unseen.insert(unseen.end(), Save().StockPile.begin(), Save().StockPile.end());
    _popups->Show(PopupNames::CardsTooltip);
    int shown = 0;
    for (const CardValueItem& cell : _built.CardsTooltip->CardValueItems) {
        const Card card(cell.CardSuit, cell.CardType);
        const bool expected = std::find(unseen.begin(), unseen.end(), card) != unseen.end();
        // Checked in both directions: an unseen card must show its text, and a seen one must not.
        EXPECT_EQ(cell.Text->GetObject()->ActiveSelf(), expected) << card.ToString();
        shown += expected;
    }
    // One cell for each card of the deck. Without this check a missing cell would go unnoticed by
    // the loop, which visits only the cells that exist.
    EXPECT_EQ(_built.CardsTooltip->CardValueItems.size(), 52u);
    EXPECT_EQ(shown, 41);  // 52 less the player's ten and the upcard
}

} // namespace
} // namespace CorvaneLab::ResultTest

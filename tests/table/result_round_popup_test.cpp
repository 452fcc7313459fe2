#include <gtest/gtest.h>

#include "engine/text/LocalizationComponent.h"
#include "rules/GameSave.h"
#include "storage/StorageHealth.h"
#include "table/DealLabelControl.h"
#include "table/RoundResultPopup.h"
#include "table/ScoreboardPopup.h"

#include "table/result_fixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace CorvaneLab::ResultTest {
namespace {

class RoundResult : public ResultFixture {
protected:
    RoundResultPopup& Popup() { return *_built.RoundResult; }

    void Open() { _popups->Show(PopupNames::RoundResult); }
    // The reveal, the opening animation with it, and a little margin.
    void Reveal() { _app.RunFor(1.3); }
};

TEST_F(RoundResult, EveryLineShowsTheRecordsNumbersForEachWayARoundEnds) {
    // In the pairs, index 0 is the player and index 1 the opponent. A zero is expected as a dash,
    // and the plain bonus term stands where neither side earned a bonus.
    struct Case {
        const char* Name;
        PredefinedCardSet Deal;
        Round End;
        const char* Deadwood[2];
        const char* Bonus[2];
        const char* BonusTerm;
        const char* Points[2];
        Sfx Sound;
    };
    const Case cases[] = {
        {"knock", KnockDeal(), Round::Knock, {"3", "37"}, {"-", "-"}, "common/bonus", {"34", "-"}, Sfx::RoundWin},
        {"undercut", UndercutDeal(), Round::Knock, {"9", "3"}, {"-", "25"}, "bonus/undercut", {"-", "31"}, Sfx::RoundLose},
        {"gin", GinDeal(), Round::Gin, {"-", "23"}, {"25", "-"}, "bonus/gin", {"48", "-"}, Sfx::RoundWin},
        {"big gin", BigGinDeal(), Round::BigGin, {"-", "23"}, {"50", "-"}, "bonus/big-gin", {"73", "-"}, Sfx::RoundWin},
        {"stock ran out", KnockDeal(), Round::NoMoreCards, {"3", "37"}, {"-", "-"}, "common/bonus", {"-", "-"},
         Sfx::RoundDraw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new game for each case keeps the totals equal to the round's points, and no case comes
        // near 500, so none of them finishes the game.
        _game.NewGame(500);
        _game.PlayRound(c.Deal, 0, c.End);
        // Without this a sound left from an earlier case could satisfy the check: knock, gin and
        // big gin all expect RoundWin.
        _services.Sounds.clear();
        Open();
        Reveal();
        EXPECT_EQ(TextOf(Popup().PlayerDeadwood), c.Deadwood[0]);
        EXPECT_EQ(TextOf(Popup().OpponentDeadwood), c.Deadwood[1]);
        EXPECT_EQ(TextOf(Popup().PlayerBonus), c.Bonus[0]);
        EXPECT_EQ(TextOf(Popup().OpponentBonus), c.Bonus[1]);
        EXPECT_EQ(Popup().BonusType->Term(), c.BonusTerm);
        EXPECT_EQ(TextOf(Popup().PlayerRoundScore), c.Points[0]);
        EXPECT_EQ(TextOf(Popup().OpponentRoundScore), c.Points[1]);
        // One round so far: the totals are this round's points.
        EXPECT_EQ(TextOf(Popup().PlayerTotalScore), c.Points[0]);
        EXPECT_EQ(TextOf(Popup().OpponentTotalScore), c.Points[1]);
        EXPECT_EQ(Popup().RoundNumber->GetParameter("value"), "1");
        EXPECT_EQ(Popup().ReachToWinScore->GetParameter("value"), "500");
        EXPECT_TRUE(_services.Played(c.Sound));
        Popup().OnContinue();
        _app.RunFor(0.5);
    }
}

// The second round is played so that the total, 34 + 48 = 82, differs from the round's own 48.
TEST_F(RoundResult, LinesAppearOneAfterAnotherAndContinueWaitsForTheLast) {
    _game.NewGame(100);
    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    _game.PlayRound(GinDeal(), 0, Round::Gin);
    Open();
    Engine::AlphaGroup* lines[] = {Popup().DeadwoodCg, Popup().BonusScoreCg, Popup().RoundScoreCg,
                                   Popup().TotalScoreCg, Popup().ReachToWinCg, Popup().ContinueButtonCg};
    for (Engine::AlphaGroup* line : lines) EXPECT_FLOAT_EQ(AlphaOf(line), 0.0f);
    EXPECT_FALSE(Popup().ContinueButton->ActiveSelf());

    // Too early: the tap is refused and nothing reaches the game.
    _app.RunFor(0.1);
    Popup().OnContinue();
    EXPECT_TRUE(_popups->IsShowingPopup(PopupNames::RoundResult));
    EXPECT_TRUE(_game.Table.Sent.empty());

    // Each line takes 0.2 s; line i is fully in at 0.2 * (i + 1).
    for (int i = 0; i < 6; ++i) {
        // Together with the 0.1 s above, the first wait ends at 0.21 s and the later ones at 0.41
        // s, 0.61 s and so on up to 1.21 s. Each check falls 0.01 s after a line is complete, when
        // the next one has barely begun.
        _app.RunFor(i == 0 ? 0.11 : 0.2);
        EXPECT_FLOAT_EQ(AlphaOf(lines[i]), 1.0f) << "line " << i;
        if (i + 1 < 6) {
            EXPECT_LT(AlphaOf(lines[i + 1]), 0.5f) << "line " << i + 1;
        }
    }
    EXPECT_TRUE(Popup().CanGoNext());
    // The services hear about the shown result once, when the reveal is through, not once for each
    // line.
    EXPECT_EQ(_services.ResultShown, 1);
    // Two rounds: the totals run over both, the title counts them.
    EXPECT_EQ(TextOf(Popup().PlayerTotalScore), "82");
    EXPECT_EQ(TextOf(Popup().OpponentTotalScore), "-");
    EXPECT_EQ(Popup().RoundNumber->GetParameter("value"), "2");
}

TEST_F(RoundResult, ContinueTappedTwiceMovesTheGameOnOnce) {
    _game.NewGame(100);
    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    Open();
    Reveal();
    // The first tap takes the real input path. The later calls go straight to OnContinue, past any
    // blocking of input, so the popup itself has to refuse them.
    Tap(Popup().ContinueButton);
    EXPECT_FALSE(_popups->IsShowingPopup(PopupNames::RoundResult));
    // A second tap while it shrinks away, and another after it closed.
    Popup().OnContinue();
    _app.RunFor(0.5);
    Popup().OnContinue();
    EXPECT_EQ(Sent(), std::vector<StateTrigger>{StateTrigger::Next});
    EXPECT_EQ(_services.ResultContinued, 1);
}

// The timer needs both an online game and a game that goes on. A knock brings 34 points, so a
// winning score of 30 is reached by this round while 100 is not.
TEST_F(RoundResult, TheCountdownContinuesAnUnfinishedOnlineGameByItself) {
    struct Case {
        const char* Name;
        bool Online;
        int WinningScore;
        bool ContinuesByItself;
    };
    const Case cases[] = {
        {"online game in progress", true, 100, true},
        {"online game just finished", true, 30, false},
        {"offline game", false, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The triggers pile up over the cases, and the counts below are meant for one case.
        _game.Table.Sent.clear();
        _game.NewGame(c.WinningScore);
        if (c.Online) {
            // NewGame has just filled the local progress. It has to be moved before the round is
            // played, so that the round is recorded in the online game.
            _game.Table.Context.MultiplayerGameProgress = std::move(_game.Table.Context.LocalGameProgress);
            _game.Table.Context.MultiplayerGame = true;
        }
        _game.PlayRound(KnockDeal(), 0, Round::Knock);
        _services.Countdown = 5.0f;
        Open();
        EXPECT_EQ(Popup().IsTimerRunning(), c.ContinuesByItself);
        EXPECT_EQ(Popup().CountdownContinue->ActiveSelf(), c.ContinuesByItself);
        EXPECT_EQ(Popup().CommonContinue->ActiveSelf(), !c.ContinuesByItself);
        // The text is set to the full time in all three cases, even where the timer does not run.
        EXPECT_EQ(TextOf(Popup().Countdown), "00:05");
        // The waits add up to 2.6 s, 4.9 s and 5.1 s: 2.4 s are left at the first check, and the
        // other two lie on either side of the end of the countdown.
        _app.RunFor(2.6);
        if (c.ContinuesByItself) {
            EXPECT_EQ(TextOf(Popup().Countdown), "00:02");
        }
        _app.RunFor(2.3);
        EXPECT_TRUE(_game.Table.Sent.empty());
        _app.RunFor(0.2);
        EXPECT_EQ(SentCount(StateTrigger::Next), c.ContinuesByItself ? 1 : 0);
        EXPECT_EQ(_popups->IsShowingPopup(PopupNames::RoundResult), !c.ContinuesByItself);
        if (!c.ContinuesByItself) {
            // The reveal was over long ago, so a game without the timer still goes on by hand.
            Popup().OnContinue();
            EXPECT_EQ(SentCount(StateTrigger::Next), 1);
        }
        _app.RunFor(0.5);
        _game.Table.Context.MultiplayerGame = false;
    }
}

// The countdown ends at 0.3 s, long before the last line at 1.2 s. The test leaves open when Next
// is sent and asks for exactly one, even with another continue after it.
TEST_F(RoundResult, ACountdownShorterThanTheRevealSendsOneNextOnly) {
    _game.NewGame(100);
    _game.Table.Context.MultiplayerGameProgress = std::move(_game.Table.Context.LocalGameProgress);
    _game.Table.Context.MultiplayerGame = true;
    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    _services.Countdown = 0.3f;
    Open();
    _app.RunFor(2.0);
    Popup().OnContinue();
    EXPECT_EQ(Sent(), std::vector<StateTrigger>{StateTrigger::Next});
    EXPECT_EQ(_services.ResultContinued, 1);
    EXPECT_FALSE(Popup().CanGoNext());
}

TEST_F(RoundResult, TheBackKeyNeverClosesItButClosesTheScoreboardOnTop) {
    _game.NewGame(100);
    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    Open();
    Reveal();
    Back();
    _app.RunFor(0.5);
    EXPECT_TRUE(_popups->IsShowingPopup(PopupNames::RoundResult));
    EXPECT_TRUE(_game.Table.Sent.empty());

    // A closable popup above it goes, and leaves the round result current again.
    _popups->Show(PopupNames::Scoreboard);
    Back();  // still growing: the key does nothing
    EXPECT_TRUE(_popups->IsShowingPopup(PopupNames::Scoreboard));
    _app.RunFor(0.5);
    Back();
    EXPECT_FALSE(_popups->IsShowingPopup(PopupNames::Scoreboard));
    // The round result was never hidden, just covered, so it becomes current again without being
    // shown a second time.
    EXPECT_EQ(_popups->CurrentPopup(), &Popup());
    _app.RunFor(0.5);
    // Being covered for a while must not have made the popup closable.
    Back();
    EXPECT_TRUE(_popups->IsShowingPopup(PopupNames::RoundResult));
}

TEST_F(RoundResult, APopupOpenedWhileItGrowsCompletesTheGrowthAndLeavesTheRevealOnTime) {
    _game.NewGame(100);
    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    Open();
    _app.RunFor(0.1);
    // Makes sure the growth is really under way; otherwise the full scale checked below would
    // prove nothing.
    ASSERT_LT(Popup().UIContainer->LocalScale().X, 1.0f);
    _popups->Show(PopupNames::Scoreboard);
    EXPECT_FLOAT_EQ(Popup().UIContainer->LocalScale().X, 1.0f);
    EXPECT_EQ(_popups->CurrentPopup(), _built.Scoreboard);
    EXPECT_TRUE(_popups->IsShowingPopup(PopupNames::RoundResult));
    // The reveal keeps its own clock: done 1.2 s after the round result opened.
    _app.RunFor(1.05);
    // 0.1 + 1.05 = 1.15 s after opening, just before the last line is complete; the next wait
    // reaches 1.25 s.
    EXPECT_FALSE(Popup().CanGoNext());
    _app.RunFor(0.1);
    EXPECT_TRUE(Popup().CanGoNext());
    EXPECT_EQ(TextOf(Popup().PlayerTotalScore), "34");
}

TEST_F(RoundResult, ShowingAgainRestartsTheRevealWithoutStaleNumbers) {
    _game.NewGame(100);
    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    Open();
    // Half a second in, the first reveal is on its third line, the round score (0.4 s to 0.6 s),
    // so there is progress for the second showing to throw away.
    _app.RunFor(0.5);
    // The record moves on to a gin round and the popup is shown again while its reveal runs.
    _game.PlayRound(GinDeal(), 0, Round::Gin);
    _popups->Show(PopupNames::RoundResult, PopupData{}, nullptr, true, true);
    // Both checks run before any frame, so the old lines have to be cleared by the showing itself.
    EXPECT_FLOAT_EQ(AlphaOf(Popup().DeadwoodCg), 0.0f);
    EXPECT_EQ(TextOf(Popup().PlayerRoundScore), "");
    Reveal();
    EXPECT_EQ(TextOf(Popup().PlayerDeadwood), "-");
    EXPECT_EQ(TextOf(Popup().OpponentDeadwood), "23");
    EXPECT_EQ(TextOf(Popup().PlayerRoundScore), "48");
    EXPECT_EQ(TextOf(Popup().PlayerTotalScore), "82");
    // The first reveal was cut off before its end, so only the second one is reported.
    EXPECT_EQ(_services.ResultShown, 1);
}

} // namespace
} // namespace CorvaneLab::ResultTest

namespace CorvaneLab::ResultTest {
namespace {

TEST_F(RoundResult, TheDealsCommitmentIsOnTheTableAndInTheResultSayingItCanBeChecked) {
    _game.NewGame(500);
    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    ASSERT_TRUE(Save().Deal.Scripted) << "a fixed deal promises no randomness";
    Engine::LocalizationComponent* label = _table->Widgets().DealLabelControl().Label;
    _table->Widgets().DealLabelControl().UpdateRender();
    Open();
    Reveal();
    EXPECT_EQ(label->Term(), "deal/table-scripted");
    EXPECT_EQ(Popup().DealLine->Term(), "deal/result-scripted");
    EXPECT_TRUE(Popup().DealLine->GetObject()->ActiveSelf());
    Popup().OnContinue();
    _app.RunFor(0.5);

    Save().Deal.Scripted = false;
    Save().Deal.Commitment = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    _table->Widgets().DealLabelControl().UpdateRender();
    Open();
    Reveal();
    EXPECT_EQ(label->Term(), "deal/table-label");
    EXPECT_EQ(label->GetParameter("value"), "0123 4567 89ab");
    EXPECT_EQ(Popup().DealLine->Term(), "deal/result-line");
    EXPECT_EQ(Popup().DealLine->GetParameter("value"), "0123 4567 89ab");
    EXPECT_EQ(Popup().DealLine->Translation(), "Deal 0123 4567 89ab was sealed before the first card and can be checked");
    // In every language the line is drawn at a readable size, on as many lines as it needs (it once shrank
    // to a third on one line).
    auto* line = Popup().DealLine->GetComponent<Engine::Text>();
    for (const Engine::Localization::Language& l : Engine::Localization::Instance().Languages()) {
        const std::string& language = l.Code;
        Engine::Localization::Instance().SetCurrentLanguage(language);
        for (const char* term : {"deal/result-line", "deal/result-scripted"}) {
            Popup().DealLine->SetTerm(term);
            const Engine::Text::FitReport fit = line->MeasureFit();
            EXPECT_LE(line->PreferredHeight(), line->GetRectTransform()->GetRect().Height) << language << " " << term;
            EXPECT_GE(fit.FontSize, 24.0f) << language << " " << term;
        }
    }
    Engine::Localization::Instance().SetCurrentLanguage("en");
    Popup().DealLine->SetTerm("deal/result-line");
    Popup().OnContinue();
    _app.RunFor(0.5);

    Save().Deal = DealRecord{};  // a game saved before deals were committed
    _table->Widgets().DealLabelControl().UpdateRender();
    Open();
    Reveal();
    EXPECT_FALSE(label->GetObject()->ActiveSelf());
    EXPECT_FALSE(Popup().DealLine->GetObject()->ActiveSelf());
}

// A deal the journal could not record is not said to be checkable: the result says it cannot be.
TEST_F(RoundResult, ADealTheJournalCouldNotRecordIsSaidToBeUncheckable) {
    StorageHealth::Instance().Reset();
    _game.NewGame(500);
    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    Save().Deal.Scripted = false;
    Save().Deal.Commitment = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    StorageHealth::Instance().ReportDealUnrecorded(Save().Deal.Commitment);
    _table->Widgets().DealLabelControl().UpdateRender();
    Open();
    Reveal();
    EXPECT_EQ(_table->Widgets().DealLabelControl().Label->Term(), "deal/table-label");
    EXPECT_EQ(Popup().DealLine->Term(), "deal/result-unrecorded");
    EXPECT_EQ(Popup().DealLine->Translation(), "Deal 0123 4567 89ab could not be recorded and cannot be checked");
    StorageHealth::Instance().Reset();
}

} // namespace
} // namespace CorvaneLab::ResultTest

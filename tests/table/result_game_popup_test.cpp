/*
 * Plays whole games with scripted hands until the winning score is passed, then opens the game
 * result popup and follows it along the virtual clock. A won game runs its celebration first and
 * reveals the score lines after it, while a lost game goes straight to the lines, so the two need
 * different waiting times. The numbers come from the game record, which must be complete before
 * the popup is shown. What the popup tells the game is read back from the harness's list of sent
 * triggers, and that list has to be cleared where a test wants to see just the newest one.
 */
#include <gtest/gtest.h>

#include "engine/text/LocalizationComponent.h"
#include "rules/GameSave.h"
#include "rules/NewGameOptions.h"
#include "table/GameResultPopup.h"
#include "table/GameResultWinVfx.h"
#include "table/RoundResultPopup.h"

#include "table/result_fixture.h"

namespace CorvaneLab::ResultTest {
namespace {

class GameResult : public ResultFixture {
protected:
    GameResultPopup& Popup() { return *_built.GameResult; }

    // Knock 34, undercut against (31), gin 48, big gin 73: the player wins 155 to 31 in four rounds.
    void PlayWonGame() {
        // The limit of 100 is passed only by the last round: the player stands at 34, 34, 82 and
        // then 155.
        _game.NewGame(100);
        _game.PlayRound(KnockDeal(), 0, Round::Knock);
        _game.PlayRound(UndercutDeal(), 0, Round::Knock);
        _game.PlayRound(GinDeal(), 0, Round::Gin);
        _game.PlayRound(BigGinDeal(), 0, Round::BigGin);
        // A failed ASSERT returns from this helper only; the test that called it carries on.
        ASSERT_TRUE(Save().IsGameFinished(_game.Table.Settings));
    }
    // The opponent goes gin twice with the same hands the other way round: 0 to 96.
    void PlayLostGame() {
        // One gin gives 48, so a limit of 90 takes two of them: 48, then 96.
        _game.NewGame(90);
        PredefinedCardSet swapped = GinDeal();
        // Only the hands change sides. The caller passed to PlayRound has to change with them,
        // from 0 to 1, or the gin hand would not belong to the side that calls.
        std::swap(swapped.PlayerCards, swapped.OpponentCards);
        _game.PlayRound(swapped, 1, Round::Gin);
        _game.PlayRound(swapped, 1, Round::Gin);
        ASSERT_TRUE(Save().IsGameFinished(_game.Table.Settings));
    }
    GameResultWinVfx& Vfx() { return *Popup().WinVfx->GetComponent<GameResultWinVfx>(); }
};

TEST_F(GameResult, AWonGameCelebratesThenShowsTheResultsNumbersAndTheBestScore) {
    PlayWonGame();
    // The full name is needed because the fixture class GameResult hides the rules type of the
    // same name in this namespace.
    const CorvaneLab::GameResult& result = Save().GameResult;
    ASSERT_TRUE(result.BestScore);  // the first game ever finished
    _services.Sounds.clear();
    _popups->Show(PopupNames::GameResult);
    EXPECT_FALSE(Popup().WinVfx->ActiveSelf());
    // The celebration waits for the popup to grow.
    _app.RunFor(0.3);
    EXPECT_FALSE(Popup().WinVfx->ActiveSelf());
    _app.RunFor(0.1);
    EXPECT_TRUE(Popup().WinVfx->ActiveSelf());
    EXPECT_TRUE(_services.Played(Sfx::Poof));
    // The clock is now at 0.5 s. The next two waits take it to 1.3 s, just before the celebration
    // ends at 1.35 s, and to 2.4 s, just after the last line is in at 2.35 s.
    _app.RunFor(0.1);
    EXPECT_TRUE(_services.Played(Sfx::GameWin));
    EXPECT_FALSE(_services.Played(Sfx::GameLose));
    // No line before the celebration ends (1.35 s), all of them 1 s later.
    _app.RunFor(0.8);
    EXPECT_FLOAT_EQ(AlphaOf(Popup().RoundScoreCg), 0.0f);
    _app.RunFor(1.1);
    EXPECT_TRUE(Popup().IsRevealed());
    EXPECT_EQ(Popup().RoundResult->Term(), "result/game-won");

    // Compared with the record first and with the literal next, so a failure shows whether the
    // popup or the scoring has changed.
    EXPECT_EQ(TextOf(Popup().PlayerGameScore), std::to_string(result.PlayerGameScore));
    EXPECT_EQ(TextOf(Popup().PlayerGameScore), "155");
    EXPECT_EQ(TextOf(Popup().OpponentGameScore), "31");
    // Three rounds won give 3 * 25 = 75 and the opponent's one gives 25. With the game bonus the
    // totals are 155 + 75 + 100 = 330 and 31 + 25 = 56.
    EXPECT_EQ(TextOf(Popup().PlayerBoxBonus), "75");
    EXPECT_EQ(TextOf(Popup().OpponentBoxBonus), "25");
    EXPECT_EQ(TextOf(Popup().PlayerGameBonus), "100");
    EXPECT_EQ(TextOf(Popup().OpponentGameBonus), "-");
    EXPECT_EQ(TextOf(Popup().PlayerTotalScore), "330");
    EXPECT_EQ(TextOf(Popup().OpponentTotalScore), "56");
    EXPECT_TRUE(Popup().BestScoreCg->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(AlphaOf(Popup().BestScoreCg), 1.0f);
    EXPECT_FALSE(Popup().MultiplayerPointsCg->GetObject()->ActiveSelf());

    // Hiding puts the celebration away.
    Popup().OnContinue();
    // Checked without running the clock: the celebration has to be gone as soon as continue is
    // accepted, not when the popup has finished shrinking.
    EXPECT_FALSE(Popup().WinVfx->ActiveSelf());
}

TEST_F(GameResult, ALostGameNeverCelebratesAndShowsTheBestScoreOnlyWhenTheRecordSaysSo) {
    for (const bool best : {false, true}) {
        SCOPED_TRACE(best ? "best score" : "no best score");
        PlayLostGame();
        // Set by hand after the game is played, so that both values are shown whatever the rules
        // put in the record.
        Save().GameResult.BestScore = best;
        _services.Sounds.clear();
        _popups->Show(PopupNames::GameResult);
        EXPECT_TRUE(_services.Played(Sfx::GameLose));
        // Looks every 0.05 s for 1.5 s, because a celebration that came and went would not be
        // noticed by a single check at the end.
        for (int i = 0; i < 30; ++i) {
            _app.RunFor(0.05);
            ASSERT_FALSE(Popup().WinVfx->ActiveSelf());
        }
        EXPECT_TRUE(Popup().IsRevealed());
        EXPECT_FALSE(_services.Played(Sfx::Poof));
        EXPECT_EQ(Popup().RoundResult->Term(), "result/game-lost");
        // A game score of 0 is the digit, a bonus of 0 the dash.
        EXPECT_EQ(TextOf(Popup().PlayerGameScore), "0");
        EXPECT_EQ(TextOf(Popup().OpponentGameScore), "96");
        EXPECT_EQ(TextOf(Popup().PlayerBoxBonus), "-");
        EXPECT_EQ(TextOf(Popup().OpponentBoxBonus), "50");
        EXPECT_EQ(TextOf(Popup().PlayerTotalScore), "0");
        // 96 for the rounds, 2 * 25 = 50 for winning both of them and 100 for the game.
        EXPECT_EQ(TextOf(Popup().OpponentTotalScore), "246");
        EXPECT_EQ(Popup().BestScoreCg->GetObject()->ActiveSelf(), best);
        EXPECT_FLOAT_EQ(AlphaOf(Popup().BestScoreCg), best ? 1.0f : 0.0f);
        Popup().OnContinue();
        _app.RunFor(0.5);
    }
}

TEST_F(GameResult, OnlineGamesShowThePointsWonOrLostInsteadOfTheBestScore) {
    struct Case {
        int Difference;
        const char* Shown;
    };
    for (const Case& c : {Case{0, "0"}, Case{12, "+12"}, Case{-7, "-7"}}) {
        SCOPED_TRACE(c.Shown);
        PlayWonGame();
        // The game is played as a local one, then its progress is moved over and the flag set, so
        // that the popup reads the same record as an online game.
        _game.Table.Context.MultiplayerGameProgress = std::move(_game.Table.Context.LocalGameProgress);
        _game.Table.Context.MultiplayerGame = true;
        _game.Table.Context.MultiplayerPointsDifference = c.Difference;
        _popups->Show(PopupNames::GameResult);
        _app.RunFor(3.0);
        EXPECT_EQ(TextOf(Popup().MultiplayerPointsDifference), c.Shown);
        EXPECT_TRUE(Popup().MultiplayerPointsCg->GetObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(AlphaOf(Popup().MultiplayerPointsCg), 1.0f);
        EXPECT_FALSE(Popup().BestScoreCg->GetObject()->ActiveSelf());
        // Online play is never offered again from an online game.
        EXPECT_FALSE(Popup().MultiplayerButton->ActiveSelf());
        Popup().OnContinue();
        _app.RunFor(0.5);
        // Back to local before the next case, since PlayWonGame starts and plays its game as a
        // local one.
        _game.Table.Context.MultiplayerGame = false;
    }
}

TEST_F(GameResult, ContinueSendsOneNextAndTheBackKeyDoesNothing) {
    PlayWonGame();
    _popups->Show(PopupNames::GameResult);
    // The reveal of a won game is over after 2.35 s, so the back key is refused here for its own
    // sake and not because lines are still appearing.
    _app.RunFor(3.0);
    Back();
    _app.RunFor(0.5);
    EXPECT_TRUE(_popups->IsShowingPopup(PopupNames::GameResult));
    EXPECT_TRUE(_game.Table.Sent.empty());
    Popup().OnContinue();
    // The second call comes while the popup is still closing and must not send another Next.
    Popup().OnContinue();
    _app.RunFor(0.5);
    EXPECT_EQ(Sent(), std::vector<StateTrigger>{StateTrigger::Next});
}

TEST_F(GameResult, TheOnlineOfferFollowsTheGamesStartedAndSendsAMultiplayerNewGame) {
    // The two values lie on either side of the minimum of 3 that RecordingServices reports.
    for (const int games : {2, 3}) {
        SCOPED_TRACE(games);
        _services.Games = games;
        PlayWonGame();
        _popups->Show(PopupNames::GameResult);
        const bool offered = games >= 3;
        EXPECT_EQ(Popup().MultiplayerButton->ActiveSelf(), offered);
        EXPECT_FLOAT_EQ(Popup().PopupContent->Height(),
                        offered ? Popup().OfflineGameHeight : Popup().MultiplayerGameHeight);
        _app.RunFor(3.0);
        if (offered) {
            // Leaves the tap's own trigger as the first and only entry.
            _game.Table.Sent.clear();
            Tap(Popup().MultiplayerButton);
            ASSERT_EQ(_game.Table.Sent.size(), 1u);
            EXPECT_EQ(_game.Table.Sent[0].Trigger, StateTrigger::NewGame);
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // wrong parameter fails the ASSERT below.
            const auto* options = std::any_cast<NewGameOptions>(&_game.Table.Sent[0].Parameter);
            ASSERT_NE(options, nullptr);
            EXPECT_TRUE(options->Multiplayer);
        }
        _popups->HideAll();
        _app.RunFor(0.5);
    }
}

TEST_F(GameResult, OpeningOverAClosingRoundResultFinishesItAndStopsItsReveal) {
    PlayWonGame();
    _popups->Show(PopupNames::RoundResult);
    _app.RunFor(1.3);
    _built.RoundResult->OnContinue();
    _app.RunFor(0.1);  // the round result is shrinking away
    _popups->Show(PopupNames::GameResult);
    // No frame has run since the Show above: opening the next popup must finish the closing one at
    // once, while the new one is still growing and keeps the controller busy.
    EXPECT_FALSE(_built.RoundResult->GetObject()->ActiveSelf());
    EXPECT_EQ(_popups->CurrentPopup(), &Popup());
    EXPECT_TRUE(_popups->IsBusy());
    _app.RunFor(3.0);
    EXPECT_TRUE(Popup().IsRevealed());
    // The single Next is the one from OnContinue; finishing the close early must not send it
    // again.
    EXPECT_EQ(SentCount(StateTrigger::Next), 1);
}

} // namespace
} // namespace CorvaneLab::ResultTest

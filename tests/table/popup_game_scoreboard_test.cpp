#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "rules/GameSave.h"
#include "table/RoundScoreItem.h"
#include "table/ScoreControl.h"
#include "table/ScoreboardPopup.h"

#include "table/result_fixture.h"

namespace CorvaneLab::ResultTest {
namespace {

class Scoreboard : public ResultFixture {
protected:
    ScoreboardPopup& Popup() { return *_built.Scoreboard; }

    // The popup keeps hidden row objects for reuse, so rows left over from a longer game are
    // filtered out here by their active flag.
    std::vector<const RoundScoreItem*> ShownRows() {
        std::vector<const RoundScoreItem*> rows;
        for (const RoundScoreItem* row : Popup().RoundScoreItems())
            if (row->GetObject()->ActiveSelf()) rows.push_back(row);
        return rows;
    }
    struct Row {
        std::string Round, You, Opponent;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (const RoundScoreItem* row : ShownRows())
            rows.push_back({TextOf(row->RoundNumberText), TextOf(row->YourScoreText), TextOf(row->OpponentScoreText)});
        return rows;
    }
    void Open() {
        _popups->Show(PopupNames::Scoreboard);
        _app.RunFor(0.5);
    }
    void Close() {
        _popups->HideAll();
        _app.RunFor(0.5);
    }
};

// The first game stands at 34 + 0 + 48 = 82 against 31, well below 500, so it is still running
// when the popup opens and round 3 counts as the current one.
TEST_F(Scoreboard, ListsEveryRoundOfTheGameAndReusesItsRowsForTheNextGame) {
    _game.NewGame(500);
    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    _game.PlayRound(UndercutDeal(), 0, Round::Knock);
    _game.PlayRound(GinDeal(), 0, Round::Gin);
    Open();
    // Finished rounds in plain numbers; the current round as the result popups show it.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "34", "0"}, {"2", "0", "31"}, {"3", "48", "-"}}));
    EXPECT_EQ(TextOf(Popup().YourTotalScoreText), "82");
    EXPECT_EQ(TextOf(Popup().OpponentTotalScoreText), "31");
    Close();

    // A new game in its first round shows exactly one row, without making new ones.
    _game.NewGame(100);
    _game.PlayRound(GinDeal(), 0, Round::Gin);
    Open();
    EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "48", "-"}}));
    // These are the three rows made for the first game, one of them active and two hidden.
    EXPECT_EQ(Popup().RoundScoreItems().size(), 3u);
    Close();

    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    Open();
    // Round 1 is finished now, so its dash has become 0 and the dash has moved to round 2.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "48", "0"}, {"2", "34", "-"}}));
    EXPECT_EQ(TextOf(Popup().YourTotalScoreText), "82");
    EXPECT_EQ(TextOf(Popup().OpponentTotalScoreText), "0");
}

TEST_F(Scoreboard, ABackgroundTapOrTheBackKeyClosesIt) {
    _game.NewGame(100);
    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    Open();
    Back();
    EXPECT_FALSE(_popups->IsShowingPopup(PopupNames::Scoreboard));
    _app.RunFor(0.5);
    Open();
    // Drops what was recorded so far, so that the tap sound found below comes from the background
    // click.
    _services.Sounds.clear();
    _popups->OnBackgroundClicked();
    EXPECT_FALSE(_popups->IsShowingPopup(PopupNames::Scoreboard));
    EXPECT_TRUE(_services.Played(Sfx::CommonTap));
}

TEST_F(Scoreboard, TheScoreControlShowsBothTotalsAndTheWinningScore) {
    ScoreControl& score = *&_table->Widgets().ScoreControl();
    ASSERT_NE(score.WinningScoreText, nullptr);
    score.UpdateRender();
    EXPECT_EQ(TextOf(score.PlayerScoreText), "0");
    EXPECT_EQ(TextOf(score.WinningScoreText), "");
    _game.NewGame(250);
    _game.PlayRound(KnockDeal(), 0, Round::Knock);
    _game.PlayRound(UndercutDeal(), 0, Round::Knock);
    score.UpdateRender();
    EXPECT_EQ(TextOf(score.PlayerScoreText), "34");
    EXPECT_EQ(TextOf(score.OpponentScoreText), "31");
    EXPECT_EQ(TextOf(score.WinningScoreText), "250");
}

} // namespace
} // namespace CorvaneLab::ResultTest

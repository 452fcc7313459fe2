#include "table_fixture.h"

#include <stdexcept>

#include "table/TableWidgets.h"

namespace CorvaneLab::TableTest {
namespace {

// Every widget of the built table, as the builder hands them in.
TableWidgets::Parts PartsOf(const TableWidgets& w) {
    TableWidgets::Parts p;
    p.GameScreen = &w.GameScreen();
    p.ScoreControl = &w.ScoreControl();
    p.DealLabelControl = &w.DealLabelControl();
    p.NewGameButton = &w.NewGameButton();
    p.ReorderableControlsContainer = &w.ReorderableControlsContainer();
    p.CardContainersRoot = &w.CardContainersRoot();
    p.OpponentHandControl = &w.OpponentHandControl();
    p.StockPile = &w.StockPile();
    p.DiscardPile = &w.DiscardPile();
    p.PlayerHandControl = &w.PlayerHandControl();
    p.DiscardPileHighlight = &w.DiscardPileHighlight();
    p.PlayerDeadwood = &w.PlayerDeadwood();
    p.OpponentDeadwood = &w.OpponentDeadwood();
    p.DeadwoodDecreaseIndicatorControl = &w.DeadwoodDecreaseIndicatorControl();
    p.DeadwoodLabelText = &w.DeadwoodLabelText();
    p.HintButton = &w.HintButton();
    p.PlayerCallControl = &w.PlayerCallControl();
    p.OpponentCallControl = &w.OpponentCallControl();
    p.GinShowcaseControl = &w.GinShowcaseControl();
    p.UndercutShowcaseControl = &w.UndercutShowcaseControl();
    p.DeadwoodDifferenceControl = &w.DeadwoodDifferenceControl();
    p.BottomTipControl = &w.BottomTipControl();
    p.CardsPlayedTipControl = &w.CardsPlayedTipControl();
    p.DrawTipControl = &w.DrawTipControl();
    p.RemainingCardsTooltipButton = &w.RemainingCardsTooltipButton();
    p.RemainingCardsControl = &w.RemainingCardsControl();
    p.FadeFocusControl = &w.FadeFocusControl();
    p.OverScreenContainer = &w.OverScreenContainer();
    p.PlayerHandDropArea = &w.PlayerHandDropArea();
    p.DiscardPileDropArea = &w.DiscardPileDropArea();
    p.DragContainer = &w.DragContainer();
    p.StorageNoticeControl = &w.StorageNoticeControl();
    p.Accessibility = &w.Accessibility();
    return p;
}

// A table built without one of its widgets fails at once, naming it, instead of leaving a null for
// whichever control reaches for it first.
TEST_F(TableFixture, AWidgetMissingFromTheBuiltTableIsNamedWhenTheTableIsBuilt) {
    const TableWidgets::Parts complete = PartsOf(_table->Widgets());
    EXPECT_EQ(TableWidgets::FirstMissing(complete), "");
    struct Case {
        const char* Name;
        void (*Drop)(TableWidgets::Parts&);
    };
    const Case cases[] = {
        {"GameScreen", [](TableWidgets::Parts& p) { p.GameScreen = nullptr; }},
        {"StockPile", [](TableWidgets::Parts& p) { p.StockPile = nullptr; }},
        {"PlayerHandDropArea", [](TableWidgets::Parts& p) { p.PlayerHandDropArea = nullptr; }},
        {"Accessibility", [](TableWidgets::Parts& p) { p.Accessibility = nullptr; }},
    };
    for (const Case& c : cases) {
        TableWidgets::Parts parts = complete;
        c.Drop(parts);
        TableWidgets widgets;
        try {
            widgets.Fill(parts);
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.Name), std::string::npos) << error.what();
        }
        EXPECT_FALSE(widgets.IsFilled()) << c.Name;
    }
}

TEST(TableWidgetsAlone, AreNotReadBeforeTheTableIsBuilt) {
    const TableWidgets widgets;
    EXPECT_THROW(widgets.StockPile(), std::logic_error);
    EXPECT_EQ(widgets.TutorialControl(), nullptr);
}

} // namespace
} // namespace CorvaneLab::TableTest

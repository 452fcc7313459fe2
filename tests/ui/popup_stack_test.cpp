/*
 * Covers the popup logic that needs no scene: the order of open popups, the decision taken on a
 * back key press, and the names and numbers of popup ids. The stack is filled by hand and the
 * decision is a plain function of a situation, so no App is created and no frames are run.
 */
#include <gtest/gtest.h>

#include "ui/PopupBackKeyRules.h"
#include "ui/PopupNames.h"
#include "ui/PopupStack.h"

namespace CorvaneLab {
namespace {

// The stack is a template that holds pointers, so any type will do in place of a real popup.
struct FakePopup {
    int Id = 0;
};

TEST(PopupStack, ClosingAnyPopupHandsCurrentToTheMostRecentRemaining) {
    FakePopup a{1}, b{2}, c{3};
    PopupStack<FakePopup> stack;
    EXPECT_EQ(stack.Current(), nullptr);
    stack.Push(&a);
    stack.Push(&b);
    stack.Push(&c);
    EXPECT_EQ(stack.Current(), &c);

    // Closing one in the middle leaves the top current; closing the top goes back one.
    EXPECT_TRUE(stack.Remove(&b));
    EXPECT_EQ(stack.Current(), &c);
    EXPECT_TRUE(stack.Remove(&c));
    EXPECT_EQ(stack.Current(), &a);
    // Removing something that is no longer there reports false and leaves the current popup alone.
    EXPECT_FALSE(stack.Remove(&c));
    EXPECT_EQ(stack.Current(), &a);
    EXPECT_TRUE(stack.Remove(&a));
    EXPECT_EQ(stack.Current(), nullptr);
    EXPECT_TRUE(stack.Empty());
}

TEST(PopupStack, ReopeningDoesNotDuplicateAndNewestFirstSurvivesRemoval) {
    FakePopup a{1}, b{2};
    PopupStack<FakePopup> stack;
    stack.Push(&a);
    stack.Push(&b);
    // Pushing an entry that is already present neither adds it again nor moves it: b stays the
    // newest, as the order check below shows.
    stack.Push(&a);
    EXPECT_EQ(stack.Count(), 2u);
    const auto order = stack.MostRecentFirst();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &b);
    // Walking a copy while removing (as hiding all popups does) visits every popup.
    int visited = 0;
    for (FakePopup* p : order) {
        stack.Remove(p);
        ++visited;
    }
    EXPECT_EQ(visited, 2);
    EXPECT_TRUE(stack.Empty());
}

TEST(PopupBackKeyRules, DecisionTable) {
    // The flags are positional, so a row is easy to misread. By the rows' names, the second marks
    // a busy popup controller, the fourth a popup the key may close, the fifth a screen in
    // transition and the sixth that there is a screen.
    struct Case {
        const char* Name;
        BackKeySituation Situation;
        BackKeyAction Expected;
    };
    const Case cases[] = {
        {"closable popup on top", {true, false, true, true, false, true}, BackKeyAction::HideCurrentPopup},
        {"popup animating", {true, true, true, true, false, true}, BackKeyAction::None},
        {"popup not closable by key does not reach the screen", {true, false, true, false, false, true},
         BackKeyAction::None},
        {"no popup, screen idle", {false, false, false, false, false, true}, BackKeyAction::ScreenGoBack},
        {"no popup, screen in transition", {false, false, false, false, true, true}, BackKeyAction::None},
        {"no popup, popup controller still busy closing", {false, true, false, false, false, true},
         BackKeyAction::None},
        {"no popup, no screen", {false, false, false, false, false, false}, BackKeyAction::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PopupBackKeyRules::Resolve(c.Situation), c.Expected) << c.Name;
    }
}

TEST(PopupNames, NamesMatchTheirNumbers) {
    EXPECT_EQ(PopupNamesName(PopupNames::Settings), "Settings");
    EXPECT_EQ(PopupNamesName(PopupNames::HowToPlay), "HowToPlay");
    // Pins the number, so inserting an id before this one fails here.
    EXPECT_EQ(static_cast<int>(PopupNames::TierUnlocked), 12);
    // A number outside the enum gives an empty name rather than an error.
    EXPECT_EQ(PopupNamesName(static_cast<PopupNames>(99)), "");
}

} // namespace
} // namespace CorvaneLab

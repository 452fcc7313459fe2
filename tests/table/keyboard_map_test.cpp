/*
 * Pins down the keyboard rules without building a scene. KeyMap turns a key event into a command
 * through one map for the table and another for popups, then tells whether a held key may repeat
 * that command. FocusOrder is tested separately: ReadingOrder sorts screen points into rows, and
 * Step moves an index through a list of a given size.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyNames.h"
#include "table/FocusOrder.h"
#include "table/KeyMap.h"

namespace CorvaneLab {
namespace {

// A name that cannot be parsed records a failure and gives an empty event, so the remaining cases
// still run.
Engine::KeyEvent Key(const char* name) {
    const std::optional<Engine::KeyEvent> key = Engine::KeyNames::Parse(name);
    EXPECT_TRUE(key) << name;
    return key.value_or(Engine::KeyEvent{});
}

TEST(KeyMap, EveryTableKeyAndWhatItDoesUnderAPopup) {
    struct Case {
        const char* Key;
        KeyCommand Table;
        KeyCommand Popup;
    };
    // Modifiers matter per key: Shift+k still knocks but Ctrl+k does nothing, while n needs Ctrl.
    // The letter commands are all None under a popup, so typing there cannot make a move on the
    // table behind it.
    const Case cases[] = {
        {"Left", KeyCommand::PreviousCard, KeyCommand::PreviousButton},
        {"Right", KeyCommand::NextCard, KeyCommand::NextButton},
        {"Shift+Left", KeyCommand::MoveCardLeft, KeyCommand::PreviousButton},
        {"Shift+Right", KeyCommand::MoveCardRight, KeyCommand::NextButton},
        {"Enter", KeyCommand::Activate, KeyCommand::Activate},
        {"Space", KeyCommand::Activate, KeyCommand::Activate},
        {"Down", KeyCommand::DrawStock, KeyCommand::ScrollLineDown},
        {"s", KeyCommand::DrawStock, KeyCommand::None},
        {"Up", KeyCommand::TakeDiscard, KeyCommand::ScrollLineUp},
        {"PageUp", KeyCommand::None, KeyCommand::ScrollPageUp},
        {"PageDown", KeyCommand::None, KeyCommand::ScrollPageDown},
        {"Home", KeyCommand::None, KeyCommand::ScrollTop},
        {"End", KeyCommand::None, KeyCommand::ScrollBottom},
        {"u", KeyCommand::TakeDiscard, KeyCommand::None},
        {"p", KeyCommand::Pass, KeyCommand::None},
        {"Shift+k", KeyCommand::Knock, KeyCommand::None},
        {"g", KeyCommand::Gin, KeyCommand::None},
        {"b", KeyCommand::BigGin, KeyCommand::None},
        {"h", KeyCommand::Hint, KeyCommand::None},
        {"Tab", KeyCommand::NextButton, KeyCommand::NextButton},
        {"Shift+Tab", KeyCommand::PreviousButton, KeyCommand::PreviousButton},
        {"F1", KeyCommand::HowToPlay, KeyCommand::HowToPlay},
        {"Ctrl+n", KeyCommand::NewGame, KeyCommand::None},
        {"n", KeyCommand::None, KeyCommand::None},
        {"Ctrl+k", KeyCommand::None, KeyCommand::None},
        // Escape belongs to the back-key rules, F11 to the window.
        {"Escape", KeyCommand::None, KeyCommand::None},
        {"F11", KeyCommand::None, KeyCommand::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyMap::ForTable(Key(c.Key)), c.Table) << c.Key;
        EXPECT_EQ(KeyMap::ForPopup(Key(c.Key)), c.Popup) << c.Key;
    }
}

TEST(KeyMap, HeldKeysRepeatMovesButNeverActions) {
    // Repeats is asked about the command and not the key. That is how Down can repeat under a
    // popup, where it scrolls, and not at the table, where it draws.
    for (const char* name : {"Left", "Shift+Right", "Tab", "Shift+Tab"})
        EXPECT_TRUE(KeyMap::Repeats(KeyMap::ForTable(Key(name)))) << name;
    for (const char* name : {"Up", "Down", "PageDown", "Home", "Left", "Tab"})
        EXPECT_TRUE(KeyMap::Repeats(KeyMap::ForPopup(Key(name)))) << name;
    // A held Down must not draw again, a held Enter not press the next button too.
    for (const char* name : {"Enter", "Space", "Down", "Up", "k", "g", "h", "F1", "Ctrl+n"})
        EXPECT_FALSE(KeyMap::Repeats(KeyMap::ForTable(Key(name)))) << name;
    for (const char* name : {"Enter", "Space", "F1"}) EXPECT_FALSE(KeyMap::Repeats(KeyMap::ForPopup(Key(name)))) << name;
}

TEST(FocusOrder, ReadsRowsFromTheTopAndEachRowFromTheLeft) {
    // A slanted row (y 100..130) stays one row; a button 60 lower starts the next.
    const std::vector<Engine::Vec2> points{{500, 130}, {100, 100}, {300, 115}, {200, 190}, {50, 600}};
    // The result holds indexes into points. With a row tolerance of 40, Y 100, 115 and 130 form
    // one row, ordered by X as 1, 2, 0; the point at 190 follows, then the one at 600.
    EXPECT_EQ(FocusOrder::ReadingOrder(points, 40), (std::vector<int>{1, 2, 0, 3, 4}));
    EXPECT_TRUE(FocusOrder::ReadingOrder({}, 40).empty());
}

TEST(FocusOrder, StepsWrapForButtonsAndStopAtTheEndsForCards) {
    struct Case {
        int Count;
        std::optional<int> Current;
        int Direction;
        bool Wrap;
        std::optional<int> Expected;
    };
    // With nothing focused, a forward step starts at 0 and a backward one at the last index. A
    // stale index such as 7 of 3 starts over at 0, and an empty list gives no index.
    const Case cases[] = {
        {3, std::nullopt, 1, true, 0}, {3, std::nullopt, -1, true, 2}, {3, 2, 1, true, 0},   {3, 0, -1, true, 2},
        {3, 2, 1, false, 2},           {3, 0, -1, false, 0},           {3, 1, 1, false, 2},  {3, 7, 1, false, 0},
        {0, std::nullopt, 1, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FocusOrder::Step(c.Count, c.Current, c.Direction, c.Wrap), c.Expected)
            << c.Count << " " << c.Current.value_or(-1) << " " << c.Direction << " " << c.Wrap;
}

} // namespace
} // namespace CorvaneLab

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Backend.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyNames.h"
#include "engine/input/KeyScript.h"

namespace Engine {
namespace {

TEST(KeyNames, ReadsNamesModifiersAndCharactersAndWritesThemBack) {
    // Text is what gets parsed and Written is the one spelling that formatting gives back, with
    // modifiers in the order Repeat, Ctrl, Shift. Character is 0 for named keys and lower case for
    // letters.
    struct Case {
        const char* Text;
        KeyCode Key;
        char Character;
        bool Shift, Ctrl;
        const char* Written;
    };
    const Case cases[] = {
        {"Left", KeyCode::Left, 0, false, false, "Left"},
        {"shift+RIGHT", KeyCode::Right, 0, true, false, "Shift+Right"},
        {"Ctrl+N", KeyCode::Character, 'n', false, true, "Ctrl+n"},
        {"Control+Shift+tab", KeyCode::Tab, 0, true, true, "Ctrl+Shift+Tab"},
        {"Return", KeyCode::Enter, 0, false, false, "Enter"},
        {"Esc", KeyCode::Back, 0, false, false, "Escape"},
        {"space", KeyCode::Space, 0, false, false, "Space"},
        {"F1", KeyCode::F1, 0, false, false, "F1"},
        {"f11", KeyCode::F11, 0, false, false, "F11"},
        {"K", KeyCode::Character, 'k', false, false, "k"},
        {"7", KeyCode::Character, '7', false, false, "7"},
        {"PgDn", KeyCode::PageDown, 0, false, false, "PageDown"},
        {"pageup", KeyCode::PageUp, 0, false, false, "PageUp"},
        {"Home", KeyCode::Home, 0, false, false, "Home"},
        {"end", KeyCode::End, 0, false, false, "End"},
        {"repeat+Down", KeyCode::Down, 0, false, false, "Repeat+Down"},
        {"Shift+Repeat+Left", KeyCode::Left, 0, true, false, "Repeat+Shift+Left"},
    };
    for (const Case& c : cases) {
        const std::optional<KeyEvent> key = KeyNames::Parse(c.Text);
        ASSERT_TRUE(key) << c.Text;
        EXPECT_EQ(key->Key, c.Key) << c.Text;
        EXPECT_EQ(key->Character, c.Character) << c.Text;
        EXPECT_EQ(key->Shift, c.Shift) << c.Text;
        EXPECT_EQ(key->Ctrl, c.Ctrl) << c.Text;
        // Repeat has no column of its own; the expected value is read from the prefix of Written.
        EXPECT_EQ(key->Repeat, std::string_view(c.Written).starts_with("Repeat+")) << c.Text;
        EXPECT_EQ(KeyNames::Format(*key), c.Written) << c.Text;
        // The written form must survive another round unchanged, so saving and reading it again
        // cannot drift.
        EXPECT_EQ(KeyNames::Format(*KeyNames::Parse(c.Written)), c.Written);
    }
    // "Lefty" and "kk" show that the whole name has to match, and "Shift+" and "+" that a modifier
    // or separator alone is no key.
    for (const char* bad : {"", "Alt+Left", "Shift+", "Lefty", "kk", "Other", "+"}) EXPECT_FALSE(KeyNames::Parse(bad)) << bad;
}

TEST(KeyScript, ReadsAbsoluteAndRelativeTimesAndSkipsCommentsAndBlankLines) {
    KeyScript script;
    std::string error;
    ASSERT_TRUE(KeyScript::Parse("# a round\n\n1.5 Right\r\n+0.25 Enter  # discard\n3 Shift+Left\n+0 Tab\n", script, error))
        << error;
    ASSERT_EQ(script.Presses.size(), 4u);
    // A plus sign counts from the press before it: 1.5 + 0.25 = 1.75, and +0 after 3 stays at 3.
    const double times[] = {1.5, 1.75, 3.0, 3.0};
    const int lines[] = {3, 4, 5, 6};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(script.Presses[k].Time, times[k]);
        EXPECT_EQ(script.Presses[k].Line, lines[k]);
    }
    EXPECT_TRUE(script.Presses[2].Key.Shift);
    EXPECT_DOUBLE_EQ(script.EndTime(), 3.0);
}

TEST(KeyScript, NamesTheFirstLineItCannotRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 Left\n0.5 Right\n", "line 2: the time goes backwards"},
        {"1 Left\nsoon Right\n", "line 2: \"soon\" is not a time in seconds"},
        {"-1 Left\n", "line 1: \"-1\" is not a time in seconds"},
        {"1 Left Right\n", "line 1: one key a line (\"Right\" is left over)"},
        {"\n\n2\n", "line 3: a time needs a key after it"},
        {"2 Hyper\n", "line 1: \"Hyper\" is not a key name"},
        // Times past the longest run (that of --seconds) or not plain decimals: the run would never end.
        {"99999999999999999999 Left\n", "line 1: \"99999999999999999999\" is past the longest run, 10000000 s"},
        {"1 Left\n+10000000 Right\n", "line 2: \"+10000000\" is past the longest run, 10000000 s"},
        {"1e6 Left\n", "line 1: \"1e6\" is not a time in seconds"},
        {"inf Left\n", "line 1: \"inf\" is not a time in seconds"},
        // Bytes that are not text are shown escaped, not echoed raw.
        {"\x01\xff\x1b[2J Left\n", "line 1: \"\\x01\\xff\\x1b[2J\" is not a time in seconds"},
        {"1 \x7f\xc3\n", "line 1: \"\\x7f\\xc3\" is not a key name"},
    };
    for (const auto& [text, message] : cases) {
        KeyScript script;
        std::string error;
        EXPECT_FALSE(KeyScript::Parse(text, script, error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

// A folder is no keys file: refused (it read as an empty file, and the run pressed nothing).
TEST(KeyScript, AFolderIsNotAKeysFile) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "keys-folder.keys";
    std::filesystem::create_directories(folder);
    KeyScript script;
    std::string error;
    EXPECT_FALSE(KeyScript::Load(folder, script, error));
    EXPECT_EQ(error, folder.string() + " is a folder, not a keys file");
    std::filesystem::remove_all(folder);
}

// Stamps each key with the clock time at delivery, not at injection. Owner must be set before the
// first key arrives, because OnKey dereferences it unchecked.
struct KeyLog : IInputSink {
    std::vector<std::pair<double, KeyEvent>> Keys;
    App* Owner = nullptr;
    void OnPointer(Scene&, const PointerEvent&) override {}
    void OnKey(Scene&, const KeyEvent& key) override { Keys.emplace_back(Owner->GetClock().Time(), key); }
};

TEST(KeyScriptPlayer, PressesAndReleasesEachKeyAtTheFirstFrameAtOrAfterItsTime) {
    App app(Clock::Mode::Virtual, 0.1);
    KeyLog log;
    log.Owner = &app;
    app.SetInputSink(&log);
    KeyScript script;
    std::string error;
    ASSERT_TRUE(KeyScript::Parse("0.25 Left\n+0 Right\n1 k\n", script, error));
    auto* player = app.GetScene().CreateObject("Keys")->AddComponent<KeyScriptPlayer>(script);
    app.RunFor(0.6);
    // After 0.6 seconds only the two presses at 0.25 are due; the one at 1 second is still
    // waiting.
    EXPECT_EQ(player->Played(), 2u);
    app.RunFor(1.0);
    EXPECT_TRUE(player->IsDone());
    // Three presses, each logged as a down and an up. The loop below relies on those pairs: even
    // entries are downs and odd ones ups.
    ASSERT_EQ(log.Keys.size(), 6u);
    // Injected during the update of the first frame at or after its time, delivered at the next frame's
    // input step.
    const KeyCode order[] = {KeyCode::Left, KeyCode::Left, KeyCode::Right, KeyCode::Right, KeyCode::Character,
                             KeyCode::Character};
    for (std::size_t k = 0; k < log.Keys.size(); ++k) {
        EXPECT_EQ(log.Keys[k].second.Key, order[k]);
        EXPECT_EQ(log.Keys[k].second.Down, k % 2 == 0);
    }
    EXPECT_GE(log.Keys[0].first, 0.25);
    // With steps of 0.1 the first frame at or after 0.25 is at 0.3 and delivery follows at 0.4.
    // The bound allows two whole steps, and 1e-9 absorbs rounding in the summed clock.
    EXPECT_LE(log.Keys[0].first, 0.25 + 0.2 + 1e-9);
    // Entry 4 is the down of k, after the two pairs for Left and Right.
    EXPECT_GE(log.Keys[4].first, 1.0);
}

} // namespace
} // namespace Engine

/*
 * Checks where the game keeps its data: the default taken from the environment, an override set by
 * the program, and the creation of the folder. The override is shared by the whole process, so the
 * fixture clears it after each test, and ScopedEnv does the same for environment variables.
 */
#include "engine/platform/DataFolder.h"
#include "engine_platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // A null value unsets the variable. The name is kept as a bare pointer, so it must outlive the
    // object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string because a later setenv or unsetenv may invalidate what getenv
        // returned.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }

private:
    const char* _name;
    // Empty when the variable was not set before, which is different from being set to an empty
    // string.
    std::optional<std::string> _old;
};

class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::DataFolder::ClearOverride(); }
};

TEST_F(DataFolderTest, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* Xdg;
        const char* Home;
        const char* Expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/gin-rummy"},
        {nullptr, "/home/ann", "/home/ann/.local/share/gin-rummy"},
        {"", "/home/ann", "/home/ann/.local/share/gin-rummy"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/gin-rummy"},  // relative XDG values are invalid
    };
    for (const Case& c : cases) {
        // Both objects end with the loop round, so each case starts from the real environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.Xdg);
        ScopedEnv home("HOME", c.Home);
        EXPECT_EQ(Engine::DataFolder::Default().string(), c.Expected) << (c.Xdg ? c.Xdg : "(unset)");
        EXPECT_EQ(Engine::DataFolder::Path(), Engine::DataFolder::Default());
    }
}

TEST_F(DataFolderTest, OverrideIsAbsoluteAndNamesTheFiles) {
    TempFolder folder;
    // The "a/.." part is resolved although no folder "a" exists.
    Engine::DataFolder::SetOverride(folder / "a" / ".." / "data");
    EXPECT_EQ(Engine::DataFolder::Path(), folder / "data");
    EXPECT_EQ(Engine::DataFolder::PreferencesFile(), folder / "data" / "preferences.sqlite3");
    EXPECT_EQ(Engine::DataFolder::LogFile(), folder / "data" / "gin-rummy.log");
    EXPECT_EQ(Engine::DataFolder::AnalyticsFile(), folder / "data" / "analytics.jsonl");

    Engine::DataFolder::SetOverride("relative-data");
    EXPECT_TRUE(Engine::DataFolder::Path().is_absolute());
    EXPECT_EQ(Engine::DataFolder::Path().filename(), "relative-data");

    // An empty path removes the override instead of naming the current directory.
    Engine::DataFolder::SetOverride("");
    EXPECT_EQ(Engine::DataFolder::Path(), Engine::DataFolder::Default());
}

TEST_F(DataFolderTest, EnsureCreatesTheFolderOrSaysWhyNot) {
    TempFolder folder;
    Engine::DataFolder::SetOverride(folder / "x" / "y");
    std::string reason;
    ASSERT_TRUE(Engine::DataFolder::Ensure(&reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "x" / "y"));
    EXPECT_TRUE(Engine::DataFolder::Ensure(&reason)) << "an existing folder is fine";

    // The temporary stream closes at the end of the statement, so the file exists before Ensure
    // looks at it.
    std::ofstream(folder / "file") << "x";
    Engine::DataFolder::SetOverride(folder / "file");
    EXPECT_FALSE(Engine::DataFolder::Ensure(&reason));
    EXPECT_NE(reason.find("not a directory"), std::string::npos) << reason;

    // A folder cannot be made below a regular file, so creation itself fails here, with a
    // different reason from the case above.
    Engine::DataFolder::SetOverride(folder / "file" / "below");
    EXPECT_FALSE(Engine::DataFolder::Ensure(&reason));
    EXPECT_NE(reason.find("cannot create"), std::string::npos) << reason;
}

} // namespace

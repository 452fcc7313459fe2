/*
 * Checks how the device's language, its safe area and the opening of web addresses are worked out.
 * The language lookup takes a function in place of the real environment, and the URL opener is
 * replaced by one that records. Overrides, sizes and the opener are process-wide, so tests reset
 * what could affect others.
 */
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(DeviceInfo, LanguageComesFromTheLocaleVariablesInOrder) {
    struct Case {
        std::map<std::string, std::string> Env;
        const char* Expected;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE comes before LANG and is a list:
    // "sr@latin:en" gives its first entry without the modifier, and ":nl" skips the empty one. A
    // value with no usable language code, such as "1234", falls back to "en".
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, "de"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "pt_BR.UTF-8"}}, "pt"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "sr@latin:en"}}, "sr"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", ":nl"}}, "nl"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "it"}}, "en"},  // the C locale ignores LANGUAGE, as gettext does
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "el_GR@euro"}}, "el"},
        {{{"LANG", "1234"}}, "en"},
    };
    for (const Case& c : cases) {
        // The returned pointer belongs to the case's own map, which lives through the call.
        const std::string code = Engine::DeviceInfo::LanguageCodeFrom([&](const char* name) -> const char* {
            const auto it = c.Env.find(name);
            return it == c.Env.end() ? nullptr : it->second.c_str();
        });
        std::string env;
        for (const auto& [k, v] : c.Env) env += k + "=" + v + " ";
        EXPECT_EQ(code, c.Expected) << env;
    }
    EXPECT_EQ(Engine::DeviceInfo::LanguageNameOf("fr"), "French");
    // An unknown code gets the English name.
    EXPECT_EQ(Engine::DeviceInfo::LanguageNameOf("xx"), "English");

    Engine::DeviceInfo::SetLanguageOverride("hu");
    EXPECT_EQ(Engine::DeviceInfo::LanguageCode(), "hu");
    EXPECT_EQ(Engine::DeviceInfo::LanguageName(), "Hungarian");
    Engine::DeviceInfo::SetLanguageOverride("");
}

TEST(DeviceInfo, SafeAreaIsTheWholeScreenUntilSet) {
    Engine::DeviceInfo::ClearSafeArea();
    Engine::DeviceInfo::SetScreenSize(1080, 2340);
    EXPECT_EQ(Engine::DeviceInfo::ScreenWidth(), 1080);
    EXPECT_EQ(Engine::DeviceInfo::SafeArea(), (Engine::DeviceInfo::Rect{0, 0, 1080, 2340}));
    // A safe area set by hand stays as it is when the screen size changes afterwards. Once
    // cleared, it follows the current size, here 1920 by 1080.
    Engine::DeviceInfo::SetSafeArea({0, 80, 1080, 2180});
    Engine::DeviceInfo::SetScreenSize(1920, 1080);
    EXPECT_EQ(Engine::DeviceInfo::SafeArea(), (Engine::DeviceInfo::Rect{0, 80, 1080, 2180}));
    Engine::DeviceInfo::ClearSafeArea();
    EXPECT_EQ(Engine::DeviceInfo::SafeArea(), (Engine::DeviceInfo::Rect{0, 0, 1920, 1080}));
}

TEST(DeviceInfo, OpensOnlyPlainWebAddresses) {
    std::vector<std::string> opened;
    Engine::DeviceInfo::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        std::string Url;
        bool Opens;
    };
    // The scheme may be in capitals but must be http or https, and a host must follow it. Spaces,
    // line breaks and overlong addresses are refused, as is text that a launched program could
    // read as an option.
    const Case cases[] = {
        {"https://example.com/terms?lang=en#top", true},
        {"HTTP://example.com", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"", false},
        {"https://" + std::string(5000, 'a') + ".com", false},
    };
    Engine::LogCapture log(false);
    for (const Case& c : cases) {
        // Without this, a warning from an earlier refused case would count against a later
        // accepted one.
        log.Clear();
        EXPECT_EQ(Engine::DeviceInfo::OpenUrl(c.Url), c.Opens) << c.Url;
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "refusing"), !c.Opens) << c.Url;
    }
    // The opener refers to a local vector, so it must be removed before the test returns.
    Engine::DeviceInfo::SetUrlOpener(nullptr);
    // Accepted addresses reach the opener unchanged, with the capitals in "HTTP" kept.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/terms?lang=en#top", "HTTP://example.com"}));
}

} // namespace

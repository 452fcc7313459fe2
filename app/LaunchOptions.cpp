#include "app/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace CorvaneLab {

void LaunchOptions::Declare(CommandLine& c) {
    c.AddFlag("help", "show this help and exit")
        .AddFlag("version", "show the version and exit")
        .AddFlag("headless", "run without a window on the virtual clock")
        .AddFlag("fullscreen", "start in full screen (F11 switches; the choice is remembered)")
        .AddInt("frames", "N", "stop after N frames", 0, std::numeric_limits<std::int32_t>::max())
        .AddDouble("seconds", "S", "stop after S seconds of game time", 0.0, 1.0e7)
        .AddText("data-dir", "DIR", "keep preferences, log and analytics in DIR")
        .AddInt("seed", "N", "fix the shared random generator", 0, std::numeric_limits<std::int64_t>::max())
        .AddFlag("autoplay", "play the human side by the hint (with --headless: as fast as possible)")
        .AddFlag("online", "with --autoplay: play online games (points and tiers)")
        .AddInt("games", "N", "with --autoplay: stop after N finished games", 1, std::numeric_limits<std::int32_t>::max())
        .AddText("screenshot", "FILE", "with --headless: save the frame shown at --at as PNG and exit")
        .AddDouble("at", "SECONDS", "game time of the screenshot", 0.0, 1.0e7)
        .AddText("tutorial-shots", "DIR", "with --headless --autoplay: save a PNG of every tutorial prompt into DIR")
        .AddFlag("no-analytics", "record no analytics events")
        .AddText("safe-area", "T/B/L/R", "report these insets in pixels as the safe area (phone-like screens)")
        .AddText("size", "WxH", "the window's size in pixels, or the picture's with --headless (e.g. 800x600)")
        .AddText("keys", "FILE", "press the keys listed in FILE at their times (lines \"TIME KEY\", e.g. \"2.5 Right\", \"+0.5 Enter\")")
        .AddText("lang", "CODE", "show the game in this language (en fr de es it nl pt pl el hu bg ro cs sh ru)");
}

bool LaunchOptions::IsSafeAreaText(const std::string& text) {
    int parts = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        const std::string part = text.substr(start, end - start);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value < 0) return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

bool LaunchOptions::ParseSize(const std::string& text, std::optional<int>& width, std::optional<int>& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    const auto number = [](const std::string& part) -> std::optional<int> {
        if (part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        return std::stoi(part);
    };
    const std::optional<int> w = number(text.substr(0, x));
    const std::optional<int> h = number(text.substr(x + 1));
    if (!w || !h || *w < MinWidth || *w > MaxWidth || *h < MinHeight || *h > MaxHeight) return false;
    width = w;
    height = h;
    return true;
}

bool LaunchOptions::From(const CommandLine& c, LaunchOptions& out, std::string& error) {
    out = LaunchOptions{};
    out.Help = c.Has("help");
    out.Version = c.Has("version");
    out.Headless = c.Has("headless");
    out.Fullscreen = c.Has("fullscreen");
    out.Frames = c.GetInt("frames");
    out.Seconds = c.GetDouble("seconds");
    out.DataDir = c.GetText("data-dir");
    if (auto seed = c.GetInt("seed")) out.Seed = static_cast<std::uint64_t>(*seed);
    out.Autoplay = c.Has("autoplay");
    if (auto games = c.GetInt("games")) out.Games = *games;
    out.Online = c.Has("online");
    out.Screenshot = c.GetText("screenshot");
    out.At = c.GetDouble("at");
    out.NoAnalytics = c.Has("no-analytics");
    out.SafeArea = c.GetText("safe-area");
    out.Language = c.GetText("lang");
    out.TutorialShots = c.GetText("tutorial-shots");
    out.Keys = c.GetText("keys");
    if (const std::optional<std::string> size = c.GetText("size")) {
        if (!ParseSize(*size, out.Width, out.Height)) {
            error = "option --size needs WIDTHxHEIGHT from " + std::to_string(MinWidth) + "x" + std::to_string(MinHeight) +
                    " to " + std::to_string(MaxWidth) + "x" + std::to_string(MaxHeight) + ", got '" + *size + "'";
            return false;
        }
    }
    if (out.Keys && out.Autoplay) {
        error = "options --keys and --autoplay cannot be used together";
        return false;
    }
    if (out.TutorialShots && !(out.Headless && out.Autoplay)) {
        error = "option --tutorial-shots needs --headless and --autoplay";
        return false;
    }
    if (out.Screenshot.has_value() != out.At.has_value()) {
        error = "options --screenshot and --at go together";
        return false;
    }
    if (out.Screenshot && !out.Headless) {
        error = "option --screenshot needs --headless";
        return false;
    }
    if (c.Has("games") && !out.Autoplay) {
        error = "option --games needs --autoplay";
        return false;
    }
    if (out.Online && !out.Autoplay) {
        error = "option --online needs --autoplay";
        return false;
    }
    if (out.Frames && out.Seconds) {
        error = "options --frames and --seconds cannot be used together";
        return false;
    }
    if (out.Headless && out.Autoplay && (out.Frames || out.Seconds)) {
        error = std::string("option --") + (out.Frames ? "frames" : "seconds") +
                " does not apply to --headless --autoplay (it plays --games N whole games)";
        return false;
    }
    if (out.SafeArea && !IsSafeAreaText(*out.SafeArea)) {
        error = "option --safe-area needs four whole numbers of pixels TOP/BOTTOM/LEFT/RIGHT (like 40/0/0/0), not '" +
                *out.SafeArea + "'";
        return false;
    }
    return true;
}

} // namespace CorvaneLab

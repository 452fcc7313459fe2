#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace CorvaneLab {

// What the game's command line asks for. New entry points add their options in Declare and their
// fields here.
struct LaunchOptions {
    bool Help = false;
    bool Version = false;
    bool Headless = false;
    // Start the window in full screen (remembered like every change of the window's placement).
    bool Fullscreen = false;
    std::optional<std::int64_t> Frames;
    std::optional<double> Seconds;
    std::optional<std::string> DataDir;
    std::optional<std::uint64_t> Seed;
    bool Autoplay = false;
    // --screenshot FILE --at SECONDS: the frame shown at that game time, saved as PNG (headless).
    std::optional<std::string> Screenshot;
    std::optional<double> At;
    // --tutorial-shots DIR: with the autoplay, a PNG of every tutorial prompt, named after its stage.
    std::optional<std::string> TutorialShots;
    // --lang CODE: the language of the game instead of the desktop's.
    std::optional<std::string> Language;
    // Games the autoplay plays before it reports.
    std::int64_t Games = 1;
    // --no-analytics: nothing is recorded to analytics.jsonl.
    bool NoAnalytics = false;
    // --safe-area top/bottom/left/right: insets the desktop plug-in reports, like a phone's notch.
    std::optional<std::string> SafeArea;
    // --online: the autoplay plays online games.
    bool Online = false;
    // --keys FILE: key presses played into the game at their times (one "TIME KEY" a line).
    std::optional<std::string> Keys;
    // --size WxH: the window's size (headless: the picture's), in pixels.
    std::optional<int> Width;
    std::optional<int> Height;

    static constexpr int MinWidth = 320, MinHeight = 240, MaxWidth = 7680, MaxHeight = 4320;
    // "1280x720" within the bounds above; false (and nothing set) otherwise.
    static bool ParseSize(const std::string& text, std::optional<int>& width, std::optional<int>& height);

    static void Declare(CommandLine& commandLine);
    // Four whole numbers of pixels, "TOP/BOTTOM/LEFT/RIGHT".
    static bool IsSafeAreaText(const std::string& text);
    // False with the error line in error when the options do not fit together.
    static bool From(const CommandLine& commandLine, LaunchOptions& out, std::string& error);
};

} // namespace CorvaneLab

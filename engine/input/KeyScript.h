#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/KeyEvent.h"

namespace Engine {

// Key presses at given times, read from text: one press a line, "TIME KEY", where TIME is seconds
// since the start ("12.5") or since the line before ("+0.4"), and KEY is a key name (KeyNames).
// Blank lines and lines starting with '#' are skipped. Times are plain decimals, never go backwards
// and never pass MaxSeconds; an error shows what it quotes with unprintable bytes escaped.
struct KeyScript {
    struct Press {
        double Time = 0;
        KeyEvent Key;
        int Line = 0;
    };
    std::vector<Press> Presses;
    // The latest time a press may have (the limit of --seconds).
    static constexpr double MaxSeconds = 1.0e7;
    static constexpr const char* MaxSecondsText = "10000000 s";

    // False with "line N: reason" in error on the first line that cannot be read.
    static bool Parse(const std::string& text, KeyScript& out, std::string& error);
    static bool Load(const std::filesystem::path& file, KeyScript& out, std::string& error);
    // The time of the last press (0 when empty).
    double EndTime() const { return Presses.empty() ? 0.0 : Presses.back().Time; }
};

// Plays a key script into the running App: each press is injected, with its release, at the first frame
// at or after its time (game time, as the clock reads it). A press the App itself cannot deliver
// (F11 in a window) goes to the optional handler as well.
class KeyScriptPlayer : public Component {
public:
    explicit KeyScriptPlayer(KeyScript script) : _script(std::move(script)) {}

    std::function<void(const KeyEvent&)> OnPress;
    bool IsDone() const { return _next >= _script.Presses.size(); }
    std::size_t Played() const { return _next; }

    void Update(float deltaTime) override;
    // The next press: the real loop sleeps until then.
    std::optional<double> NextUpdateDue() const override;

private:
    KeyScript _script;
    std::size_t _next = 0;
};

} // namespace Engine

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class App;
}

namespace CorvaneLab {

// Every screen and popup a player of the single-player game can reach, one stop at a time, on the
// running table scene: for screenshots and for the test that checks every text fits in every
// language. Each stop opens what it names; the next stop closes it again.
class ScreenTour {
public:
    struct Stop {
        std::string Name;
        std::function<void(Engine::App&)> Enter;
    };

    // The stops in order; the scene must be loaded and the player on turn.
    static std::vector<Stop> Stops();
    // Closes every popup and lets the closing animations end.
    static void CloseAll(Engine::App& app);
};

} // namespace CorvaneLab

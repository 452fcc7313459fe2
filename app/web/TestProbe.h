#pragma once
#include <string>

namespace Engine {
class App;
}

namespace CorvaneLab {

// What the browser check (make web-test) reads of the running page to touch the right places: the
// flow's state, the player's cards, the piles and the buttons on screen, in CSS pixels, as JSON. It only
// reads; the check plays through real touch events like a person.
class TestProbe {
public:
    static std::string Describe(Engine::App& app);
    // The links in the texts on screen: each link's target and a point on it (a scan of the texts,
    // so asked for once, not at every look).
    static std::string Links(Engine::App& app);
};

} // namespace CorvaneLab

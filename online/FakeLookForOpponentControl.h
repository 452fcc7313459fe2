#pragma once
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class AlphaGroup;
class Text;
}

namespace CorvaneLab {

class ISoundPlayer;
class MultiplayerController;
class MultiplayerSettings;

// The search for an opponent before an online game: a searching panel for a drawn while, then the found
// opponent's name, then it fades away. The player may cancel it; then no opponent is found.
class FakeLookForOpponentControl : public Engine::Component {
public:
    static constexpr int AnimationId = 46460;

    Engine::AlphaGroup* AlphaGroup = nullptr;
    Engine::Object* SearchingPanel = nullptr;
    Engine::Object* FoundPanel = nullptr;
    Engine::Text* FoundName = nullptr;
    // Turns while searching.
    Engine::Object* Spinner = nullptr;
    double ShowHideDuration = 0.2;
    const MultiplayerSettings* Settings = nullptr;
    const MultiplayerController* Controller = nullptr;
    ISoundPlayer* Sounds = nullptr; // none: silent

    bool FoundOpponent = false;

    // Runs the search; the returned sequence ends when the control is hidden again.
    Engine::Sequence Showcase();
    // The player cancels.
    void OnClose();
    // Runs the search to its end and reports whether an opponent was found.
    Engine::Routine Run(bool* found);

private:
    bool _killed = false;
};

} // namespace CorvaneLab

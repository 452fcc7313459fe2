#pragma once

namespace CorvaneLab {

// Carried by the new-game trigger.
class NewGameOptions {
public:
    bool Multiplayer = false; // the new game is an online game
    bool ForceStart = false;  // start even though a game of that kind is in progress
};

} // namespace CorvaneLab

#pragma once
#include "engine/core/KeyEvent.h"

namespace CorvaneLab {

// What a key asks of the table. The keyboard control carries each out through the same taps the
// pointer makes.
enum class KeyCommand : int {
    None = 0,
    PreviousCard = 1,
    NextCard = 2,
    MoveCardLeft = 3,
    MoveCardRight = 4,
    // Enter or Space: the focused button, or else the focused card.
    Activate = 5,
    DrawStock = 6,
    TakeDiscard = 7,
    Pass = 8,
    Knock = 9,
    Gin = 10,
    BigGin = 11,
    Hint = 12,
    NextButton = 13,
    PreviousButton = 14,
    HowToPlay = 15,
    NewGame = 16,
    // The list in reach (a popup's scroll view); Up and Down move the button focus where nothing scrolls.
    ScrollLineUp = 17,
    ScrollLineDown = 18,
    ScrollPageUp = 19,
    ScrollPageDown = 20,
    ScrollTop = 21,
    ScrollBottom = 22,
};

class KeyMap {
public:
    // On the table, no popup open.
    static KeyCommand ForTable(const Engine::KeyEvent& key);
    // While a popup covers the table only its buttons are in reach: the arrows move between them too.
    static KeyCommand ForPopup(const Engine::KeyEvent& key);
    // Whether a held key repeats the command: moves do, actions (a press, a draw, a call) never.
    static bool Repeats(KeyCommand command);
};

} // namespace CorvaneLab

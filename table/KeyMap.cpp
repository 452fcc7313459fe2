/*
 * Translates key events into commands, with one mapping for the table and one for popups, and
 * tells which commands may repeat. It keeps no state, so the caller picks the mapping.
 */
#include "table/KeyMap.h"

namespace CorvaneLab {

using Engine::KeyCode;

// Works in two steps: special keys are settled by key code, and character keys alone leave the
// first switch to be settled by letter.
KeyCommand KeyMap::ForTable(const Engine::KeyEvent& key) {
    switch (key.Key) {
    case KeyCode::Left: return key.Shift ? KeyCommand::MoveCardLeft : KeyCommand::PreviousCard;
    case KeyCode::Right: return key.Shift ? KeyCommand::MoveCardRight : KeyCommand::NextCard;
    case KeyCode::Enter:
    case KeyCode::Space: return KeyCommand::Activate;
    case KeyCode::Down: return KeyCommand::DrawStock;
    case KeyCode::Up: return KeyCommand::TakeDiscard;
    case KeyCode::Tab: return key.Shift ? KeyCommand::PreviousButton : KeyCommand::NextButton;
    case KeyCode::F1: return KeyCommand::HowToPlay;
    case KeyCode::Character: break;
    default: return KeyCommand::None;
    }
    // Letters work with Shift (or Caps Lock) too; with Ctrl only Ctrl+N means something.
    if (key.Ctrl) return key.Character == 'n' ? KeyCommand::NewGame : KeyCommand::None;
    // The cases are lower case, so key.Character has to arrive that way even with Shift held.
    switch (key.Character) {
    case 's': return KeyCommand::DrawStock;
    case 'u': return KeyCommand::TakeDiscard;
    case 'p': return KeyCommand::Pass;
    case 'k': return KeyCommand::Knock;
    case 'g': return KeyCommand::Gin;
    case 'b': return KeyCommand::BigGin;
    case 'h': return KeyCommand::Hint;
    default: return KeyCommand::None;
    }
}

// Arrows move between buttons and scroll here instead of choosing cards, and letters give None, so
// no call can be made from behind a popup.
KeyCommand KeyMap::ForPopup(const Engine::KeyEvent& key) {
    switch (key.Key) {
    case KeyCode::Tab: return key.Shift ? KeyCommand::PreviousButton : KeyCommand::NextButton;
    case KeyCode::Left: return KeyCommand::PreviousButton;
    case KeyCode::Right: return KeyCommand::NextButton;
    case KeyCode::Up: return KeyCommand::ScrollLineUp;
    case KeyCode::Down: return KeyCommand::ScrollLineDown;
    case KeyCode::PageUp: return KeyCommand::ScrollPageUp;
    case KeyCode::PageDown: return KeyCommand::ScrollPageDown;
    case KeyCode::Home: return KeyCommand::ScrollTop;
    case KeyCode::End: return KeyCommand::ScrollBottom;
    case KeyCode::Enter:
    case KeyCode::Space: return KeyCommand::Activate;
    case KeyCode::F1: return KeyCommand::HowToPlay;
    default: return KeyCommand::None;
    }
}

// Stepping and scrolling may repeat while a key is held; draws, calls and activation may not, so
// one long press acts once. A command not listed does not repeat.
bool KeyMap::Repeats(KeyCommand command) {
    switch (command) {
    case KeyCommand::PreviousCard:
    case KeyCommand::NextCard:
    case KeyCommand::MoveCardLeft:
    case KeyCommand::MoveCardRight:
    case KeyCommand::NextButton:
    case KeyCommand::PreviousButton:
    case KeyCommand::ScrollLineUp:
    case KeyCommand::ScrollLineDown:
    case KeyCommand::ScrollPageUp:
    case KeyCommand::ScrollPageDown:
    case KeyCommand::ScrollTop:
    case KeyCommand::ScrollBottom: return true;
    default: return false;
    }
}

} // namespace CorvaneLab

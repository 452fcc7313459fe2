#pragma once
#include "rules/Card.h"

namespace Engine {
class Text;
}

namespace CorvaneLab {

// One cell of the panel of unseen cards.
struct CardValueItem {
    CorvaneLab::CardSuit CardSuit = CorvaneLab::CardSuit::None;
    CorvaneLab::CardType CardType = CorvaneLab::CardType::Ace;
    Engine::Text* Text = nullptr;
};

} // namespace CorvaneLab

#include "table/ITableServices.h"

#include "preferences/MediaController.h"

namespace CorvaneLab {

void ITableServices::PlaySound(Sfx sfx) {
    if (MediaController* media = MediaController::Existing()) media->PlaySound(sfx);
}

std::string ITableServices::CallTerm(ActionNames action) const {
    switch (action) {
    case ActionNames::Pass: return "Pass";
    case ActionNames::Knock: return "Knock!";
    case ActionNames::Gin: return "Gin!";
    case ActionNames::BigGin: return "Big Gin!";
    case ActionNames::Layoff: return "Layoff";
    case ActionNames::Undercut: return "Undercut!";
    default: return std::string(ActionNamesName(action));
    }
}

std::string ITableServices::SideName(int side) const {
    return Translate(side == 0 ? "common/you" : "common/opponent");
}

std::string ITableServices::DeadwoodCounterText(int value) const { return "Deadwood: " + std::to_string(value); }

std::vector<Card> ITableServices::HowToPlayCards() const {
    // Two melds and some deadwood, enough to show how a hand is read.
    return {{CardSuit::Hearts, CardType::Five},   {CardSuit::Hearts, CardType::Six},  {CardSuit::Hearts, CardType::Seven},
            {CardSuit::Clubs, CardType::King},    {CardSuit::Spades, CardType::King}, {CardSuit::Diamonds, CardType::King},
            {CardSuit::Spades, CardType::Two},    {CardSuit::Clubs, CardType::Nine},  {CardSuit::Diamonds, CardType::Ace},
            {CardSuit::Hearts, CardType::Queen}};
}

ITableServices& ITableServices::Defaults() {
    static ITableServices instance;
    return instance;
}

} // namespace CorvaneLab

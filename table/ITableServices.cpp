/*
 * Default answers for a table without real services: sound goes to the media controller, texts to
 * the localization table, and the demonstration hand is fixed.
 */
#include "table/ITableServices.h"

#include <cctype>

#include "engine/text/Localization.h"
#include "preferences/MediaController.h"

namespace CorvaneLab {

void ITableServices::PlaySound(Sfx sfx) {
    if (MediaController* media = MediaController::Existing()) media->PlaySound(sfx);
}

std::string ITableServices::CallTerm(ActionNames action) const {
    std::string term = "call/";
    // "call/" is five characters long, so the size test keeps a dash from preceding the first
    // letter. The casts matter because the cctype functions are undefined for negative char
    // values.
    for (const char c : ActionNamesName(action)) {
        // "BigGin" -> "big-gin"
        if (std::isupper(static_cast<unsigned char>(c)) && term.size() > 5) term += '-';
        term += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return Engine::Localization::Instance().Translate(term);
}

std::string ITableServices::SideName(int side) const {
    return Translate(side == 0 ? "common/you" : "common/opponent");
}

std::string ITableServices::DeadwoodCounterText(int value) const {
    return Engine::Localization::Instance().Translate("common/deadwood-value", {{"value", std::to_string(value)}});
}

std::string ITableServices::Translate(const std::string& term) const { return Engine::Localization::Instance().Translate(term); }

// Ten cards: hearts 5-6-7, three kings, and 2, 9, ace and queen left over, worth 2 + 9 + 1 + 10 =
// 22 in usual gin rummy counting.
std::vector<Card> ITableServices::HowToPlayCards() const {
    // Two melds and some deadwood, enough to show how a hand is read.
    return {{CardSuit::Hearts, CardType::Five},   {CardSuit::Hearts, CardType::Six},  {CardSuit::Hearts, CardType::Seven},
            {CardSuit::Clubs, CardType::King},    {CardSuit::Spades, CardType::King}, {CardSuit::Diamonds, CardType::King},
            {CardSuit::Spades, CardType::Two},    {CardSuit::Clubs, CardType::Nine},  {CardSuit::Diamonds, CardType::Ace},
            {CardSuit::Hearts, CardType::Queen}};
}

ITableServices& ITableServices::Defaults() {
    // Created on first use and shared by all callers, so a winning score or tooltip flag set
    // through it is seen by the others.
    static ITableServices instance;
    return instance;
}

} // namespace CorvaneLab

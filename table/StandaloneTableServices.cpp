#include "table/StandaloneTableServices.h"

#include <cctype>

#include "engine/text/Localization.h"
#include "preferences/MediaController.h"

namespace CorvaneLab {

void StandaloneTableServices::PlaySound(Sfx sfx) {
    if (MediaController* media = MediaController::Existing()) media->PlaySound(sfx);
}

std::string StandaloneTableServices::CallTerm(ActionNames action) const {
    std::string term = "call/";
    for (const char c : ActionNamesName(action)) {
        // "BigGin" -> "big-gin"
        if (std::isupper(static_cast<unsigned char>(c)) && term.size() > 5) term += '-';
        term += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return _texts.Translate(term);
}

std::string StandaloneTableServices::SideName(int side) const {
    return Translate(side == 0 ? "common/you" : "common/opponent");
}

std::string StandaloneTableServices::DeadwoodCounterText(int value) const {
    return _texts.Translate("common/deadwood-value", {{"value", std::to_string(value)}});
}

std::string StandaloneTableServices::Translate(const std::string& term) const { return _texts.Translate(term); }

std::vector<Card> StandaloneTableServices::DemonstrationHand() {
    return {{CardSuit::Hearts, CardType::Five},   {CardSuit::Hearts, CardType::Six},  {CardSuit::Hearts, CardType::Seven},
            {CardSuit::Clubs, CardType::King},    {CardSuit::Spades, CardType::King}, {CardSuit::Diamonds, CardType::King},
            {CardSuit::Spades, CardType::Two},    {CardSuit::Clubs, CardType::Nine},  {CardSuit::Diamonds, CardType::Ace},
            {CardSuit::Hearts, CardType::Queen}};
}

ITableServices& ITableServices::Defaults() {
    // Asked for where no game hands services in, so no one hands the texts in either.
    static StandaloneTableServices instance(Engine::Localization::Instance());
    return instance;
}

} // namespace CorvaneLab

/*
 * Gives melds a text form for output and a membership test by card equality.
 */
#include "rules/Meld.h"

#include <algorithm>
#include <ostream>

namespace CorvaneLab {

std::string Meld::ToString() const {
    std::string text;
    for (const auto& card : Cards) {
        // Text is still empty at the first card, so no separator leads the line.
        if (!text.empty()) text += ' ';
        text += card.ToString();
    }
    return text;
}

bool Meld::Contains(Card card) const { return std::find(Cards.begin(), Cards.end(), card) != Cards.end(); }

std::ostream& operator<<(std::ostream& out, const Meld& meld) {
    return out << (meld.Type() == MeldTypes::Run ? "Run[" : "Set[") << meld.ToString() << "]";
}

} // namespace CorvaneLab

#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/MeldTypes.h"

namespace CorvaneLab {

// A run or a set. Melds are plain values: `Run` and `Set` only fix the type, so a list of melds is a
// std::vector<Meld> and copies never alias. Made only through Run or Set.
class Meld {
public:
    std::vector<Card> Cards;

    MeldTypes Type() const { return _type; }
    // Cards joined with " ", e.g. "5♥ 6♥ 7♥".
    std::string ToString() const;
    bool Contains(Card card) const;

    bool operator==(const Meld& other) const = default;

protected:
    explicit Meld(MeldTypes type) : _type(type) {}
    Meld(MeldTypes type, std::vector<Card> cards) : Cards(std::move(cards)), _type(type) {}

private:
    MeldTypes _type;
};

std::ostream& operator<<(std::ostream& out, const Meld& meld);

} // namespace CorvaneLab

#include "rules/MeldCalculator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "rules/CardListExtensions.h"
#include "rules/Run.h"
#include "rules/Set.h"

namespace CorvaneLab {

namespace {

constexpr int RanksPerSuit = 13;
constexpr std::uint64_t RowMask = (1ull << RanksPerSuit) - 1;
// A whole suit gives 78 runs of two or more cards, a rank 5 sets.
constexpr int MaxCandidates = 4 * 78 + 13 * 5;
constexpr int MaxCards = 52;

constexpr int RankValue(int rankIndex) { return rankIndex >= 9 ? 10 : rankIndex + 1; }

// Deadwood value of every 13-bit row of one suit, so a mask's value is four table look-ups.
struct RowValues {
    std::array<std::uint8_t, 1u << RanksPerSuit> Values{};
    constexpr RowValues() {
        for (unsigned row = 0; row < Values.size(); ++row) {
            int sum = 0;
            for (int r = 0; r < RanksPerSuit; ++r)
                if (row & (1u << r)) sum += RankValue(r);
            Values[row] = static_cast<std::uint8_t>(sum);
        }
    }
};
constexpr RowValues RowValueTable{};

inline int MaskValue(std::uint64_t mask) {
    const auto& t = RowValueTable.Values;
    return t[mask & RowMask] + t[(mask >> 13) & RowMask] + t[(mask >> 26) & RowMask] + t[(mask >> 39) & RowMask];
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowUndefined(Card card) {
    const int rank = static_cast<int>(card.CardType);
    if (rank < 1 || rank > 13) throw std::logic_error(fmt::format("Card {0} not defined", rank));
    throw std::logic_error(fmt::format("Card suit {0} not defined", static_cast<int>(card.CardSuit)));
}

// Called for every card of every search: the check inline, the error out of the way.
inline int ValidatedBit(Card card) {
    const int rank = static_cast<int>(card.CardType);
    const int suit = static_cast<int>(card.CardSuit);
    if (rank < 1 || rank > 13 || suit < 1 || suit > 4) [[unlikely]]
        ThrowUndefined(card);
    return (suit - 1) * RanksPerSuit + (rank - 1);
}

std::uint64_t HandMask(const std::vector<Card>& cards) {
    std::uint64_t mask = 0;
    for (const auto& card : cards) {
        const std::uint64_t bit = 1ull << ValidatedBit(card);
        if (mask & bit) throw std::logic_error(fmt::format("Card {0} is listed twice", card.ToString()));
        mask |= bit;
    }
    return mask;
}

struct Candidate {
    std::uint64_t Mask;
    std::int16_t Value;
    std::uint8_t Size;
    // Sets only: the rank's group and the position in it left out (-1: the whole group).
    std::int8_t Rank;
    std::int8_t Excluded;
    bool IsSet;
};

// The candidate melds of a hand in the fixed order: runs by end card (suit, then rank), shortest
// first for the same end card; then sets by first appearance of their rank in the input, each whole
// group followed, for a group of four, by the group without its first, second, third, fourth card.
struct CandidateList {
    std::array<Candidate, MaxCandidates> Items;
    int Count = 0;
    // Cards of each rank in input order (bits), for building sets.
    std::array<std::array<std::int8_t, 4>, RanksPerSuit> Groups{};
    std::array<std::uint8_t, RanksPerSuit> GroupSizes{};

    void AddRuns(std::uint64_t mask, int minMeldSize) {
        const int minRun = std::max(minMeldSize, 2);
        for (int suit = 0; suit < 4; ++suit) {
            const std::uint64_t row = (mask >> (suit * RanksPerSuit)) & RowMask;
            // Bit e of `ends` is set when e and the minRun - 1 ranks below it are all held.
            std::uint64_t ends = row;
            for (int k = 1; k < minRun && ends; ++k) ends &= row << k;
            while (ends) {
                const int e = std::countr_zero(ends);
                ends &= ends - 1;
                const int stretch = std::countl_one(row << (63 - e));
                for (int length = minRun; length <= stretch; ++length) {
                    const std::uint64_t bits = ((1ull << length) - 1) << (suit * RanksPerSuit + e - length + 1);
                    Items[Count++] = Candidate{bits, static_cast<std::int16_t>(MaskValue(bits)),
                                               static_cast<std::uint8_t>(length), -1, -1, false};
                }
            }
        }
    }

    // Runs, then sets in the exact candidate order (sets follow the input order).
    void Build(const std::vector<Card>& cards, std::uint64_t mask, int minMeldSize) {
        Count = 0;
        AddRuns(mask, minMeldSize);
        GroupSizes.fill(0);
        std::array<std::int8_t, RanksPerSuit> rankOrder{};
        int ranks = 0;
        for (const auto& card : cards) {
            const int rank = static_cast<int>(card.CardType) - 1;
            if (GroupSizes[rank] == 0) rankOrder[ranks++] = static_cast<std::int8_t>(rank);
            Groups[rank][GroupSizes[rank]++] = static_cast<std::int8_t>(ValidatedBit(card));
        }
        for (int g = 0; g < ranks; ++g) {
            const int rank = rankOrder[g];
            const int size = GroupSizes[rank];
            if (size < minMeldSize) continue;
            std::uint64_t bits = 0;
            for (int k = 0; k < size; ++k) bits |= 1ull << Groups[rank][k];
            AddSets(rank, bits, size);
        }
    }

    // Runs and sets of three or more, in no particular order: for searches that only need values.
    void BuildUnordered(std::uint64_t mask) {
        Count = 0;
        AddRuns(mask, 3);
        const std::uint64_t m0 = mask & RowMask, m1 = (mask >> 13) & RowMask, m2 = (mask >> 26) & RowMask,
                            m3 = (mask >> 39) & RowMask;
        std::uint64_t three = (m0 & m1 & (m2 | m3)) | ((m0 | m1) & m2 & m3);
        const std::uint64_t four = m0 & m1 & m2 & m3;
        while (three) {
            const int rank = std::countr_zero(three);
            three &= three - 1;
            const std::uint64_t column = (1ull << rank) * (1ull | 1ull << 13 | 1ull << 26 | 1ull << 39);
            const bool all = (four >> rank) & 1;
            AddSets(rank, mask & column, all ? 4 : 3, false);
        }
    }

    // Highest value first: good families are found early and bound the rest of the search.
    void SortByValue() {
        std::sort(Items.begin(), Items.begin() + Count,
                  [](const Candidate& a, const Candidate& b) { return a.Value > b.Value; });
    }

    void AddSets(int rank, std::uint64_t bits, int size, bool ordered = true) {
        const int value = RankValue(rank);
        Items[Count++] = Candidate{bits, static_cast<std::int16_t>(value * size), static_cast<std::uint8_t>(size),
                                   static_cast<std::int8_t>(rank), -1, true};
        if (size != 4) return;
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t left = ordered ? 1ull << Groups[rank][k] : 1ull << (rank + 13 * k);
            Items[Count++] = Candidate{bits & ~left, static_cast<std::int16_t>(value * 3), 3,
                                       static_cast<std::int8_t>(rank), static_cast<std::int8_t>(k), true};
        }
    }

    Meld MakeMeld(int index) const {
        const Candidate& c = Items[index];
        if (!c.IsSet) {
            Run run;
            run.Cards.reserve(c.Size);
            for (std::uint64_t bits = c.Mask; bits; bits &= bits - 1)
                run.Cards.push_back(MeldCalculator::CardFromBit(std::countr_zero(bits)));
            return run;
        }
        Set set;
        set.Cards.reserve(c.Size);
        for (int k = 0; k < GroupSizes[c.Rank]; ++k)
            if (k != c.Excluded) set.Cards.push_back(MeldCalculator::CardFromBit(Groups[c.Rank][k]));
        return set;
    }
};

// The exact search. Every chain of the exhaustive search is an ordering of a family of disjoint
// candidates, and the chains are met in lexicographic order of their candidate indices. The chain
// kept is the first with the highest (value, size of its last meld). So: take the families of the
// highest value, among them those holding the longest meld; order each family ascending but put
// last its longest meld of highest index (the earliest ordering that ends in a longest meld); keep
// the lexicographically smallest such ordering.
class ExactSearch {
public:
    explicit ExactSearch(const CandidateList& list) : _list(list) {
        const int n = list.Count;
        _suffixUnion[n] = 0;
        for (int i = n - 1; i >= 0; --i) _suffixUnion[i] = _suffixUnion[i + 1] | list.Items[i].Mask;
    }

    // Fills `order` with the chain's candidate indices from first to last chosen; returns its length.
    int Run(std::array<std::int16_t, MaxCards>& order) {
        Visit(0, 0, 0, 0, 0);
        std::copy_n(_bestOrder.begin(), _bestLength, order.begin());
        return _bestLength;
    }

private:
    void Visit(int from, int depth, std::uint64_t used, int value, int maxSize) {
        for (int i = from; i < _list.Count; ++i) {
            const Candidate& c = _list.Items[i];
            if (c.Mask & used) continue;
            // Nothing below can reach the best value: the rest is strictly worse.
            if (value + MaskValue(_suffixUnion[i] & ~used) < _bestValue) return;
            _stack[depth] = static_cast<std::int16_t>(i);
            const int v = value + c.Value;
            const int size = std::max<int>(maxSize, c.Size);
            Consider(depth + 1, v, size);
            Visit(i + 1, depth + 1, used | c.Mask, v, size);
        }
    }

    void Consider(int length, int value, int maxSize) {
        if (value < _bestValue || (value == _bestValue && maxSize < _bestSize)) return;
        std::array<std::int16_t, MaxCards> order;
        int last = length - 1;
        while (_list.Items[_stack[last]].Size != maxSize) --last;
        int k = 0;
        for (int d = 0; d < length; ++d)
            if (d != last) order[k++] = _stack[d];
        order[k] = _stack[last];
        const bool better = value > _bestValue || maxSize > _bestSize ||
                            std::lexicographical_compare(order.begin(), order.begin() + length, _bestOrder.begin(),
                                                         _bestOrder.begin() + _bestLength);
        if (!better) return;
        _bestValue = value;
        _bestSize = maxSize;
        _bestLength = length;
        std::copy_n(order.begin(), length, _bestOrder.begin());
    }

    const CandidateList& _list;
    std::array<std::uint64_t, MaxCandidates + 1> _suffixUnion;
    std::array<std::int16_t, MaxCards> _stack{};
    std::array<std::int16_t, MaxCards> _bestOrder{};
    int _bestLength = 0;
    int _bestValue = 1;  // a chain needs at least one meld
    int _bestSize = 0;
};

// Highest total value of disjoint candidates, by depth-first search with the bound "value so far plus
// every free card that a later candidate covers".
class ValueSearch {
public:
    explicit ValueSearch(const CandidateList& list) : _list(list) {
        const int n = list.Count;
        _suffixUnion[n] = 0;
        for (int i = n - 1; i >= 0; --i) _suffixUnion[i] = _suffixUnion[i + 1] | list.Items[i].Mask;
    }

    // The highest value of a family that avoids the `excluded` cards (the empty family counts 0), or
    // `floor` when no family beats it.
    int Run(std::uint64_t excluded = 0, int floor = 0) {
        _best = std::max(floor, 0);
        _bestUnion = 0;
        Visit(0, excluded, 0);
        return _best;
    }
    // The cards of the best family of the last run (none when no family beat the floor).
    std::uint64_t BestUnion() const { return _bestUnion; }

private:
    void Visit(int from, std::uint64_t used, int value) {
        for (int i = from; i < _list.Count; ++i) {
            const Candidate& c = _list.Items[i];
            if (c.Mask & used) continue;
            if (value + MaskValue(_suffixUnion[i] & ~used) <= _best) return;
            const int v = value + c.Value;
            if (v > _best) {
                _best = v;
                _bestUnion = used | c.Mask;
            }
            Visit(i + 1, used | c.Mask, v);
        }
    }

    const CandidateList& _list;
    std::array<std::uint64_t, MaxCandidates + 1> _suffixUnion;
    int _best = 0;
    std::uint64_t _bestUnion = 0;
};

} // namespace

MeldCalculator::MeldNode::MeldNode(CorvaneLab::Meld meld, std::shared_ptr<const MeldNode> parent)
    : Meld(std::move(meld)), Parent(std::move(parent)) {
    for (const auto& card : Meld.Cards) Value += card.GetValue();
    if (Parent) Value += Parent->Value;
}

int MeldCalculator::CardBit(Card card) { return ValidatedBit(card); }

Card MeldCalculator::CardFromBit(int bit) {
    return Card(static_cast<CardSuit>(bit / RanksPerSuit + 1), static_cast<CardType>(bit % RanksPerSuit + 1));
}

std::vector<Meld> MeldCalculator::FindOptimalMelds(const std::vector<Card>& cards, std::vector<Card>& deadwood,
                                                   int minMeldSize) const {
    const std::uint64_t mask = HandMask(cards);
    CandidateList list;
    list.Build(cards, mask, minMeldSize);
    std::vector<Meld> melds;
    std::uint64_t melded = 0;
    if (list.Count > 0) {
        std::array<std::int16_t, MaxCards> order;
        ExactSearch search(list);
        const int length = search.Run(order);
        melds.reserve(length);
        for (int k = length - 1; k >= 0; --k) {
            melds.push_back(list.MakeMeld(order[k]));
            melded |= list.Items[order[k]].Mask;
        }
    }
    deadwood.clear();
    deadwood.reserve(cards.size());
    for (const auto& card : cards)
        if (!(melded & (1ull << ValidatedBit(card)))) deadwood.push_back(card);
    return melds;
}

std::vector<Meld> MeldCalculator::FindOptimalMelds(const std::vector<CardInfo>& cardInfos,
                                                   std::vector<Card>& deadwood) const {
    std::vector<Card> cards;
    cards.reserve(cardInfos.size());
    for (const auto& info : cardInfos) cards.push_back(info.Card);
    return FindOptimalMelds(cards, deadwood, 3);
}

std::vector<Meld> MeldCalculator::GetAllPossibleMelds(const std::vector<Card>& input, int minMeldSize) const {
    const std::uint64_t mask = HandMask(input);
    CandidateList list;
    list.Build(input, mask, minMeldSize);
    std::vector<Meld> melds;
    melds.reserve(list.Count);
    for (int i = 0; i < list.Count; ++i) melds.push_back(list.MakeMeld(i));
    return melds;
}

bool MeldCalculator::IsRun(std::vector<Card>& cards) {
    if (cards.size() < 3) return false;
    CardListExtensions::SortForRun(cards);
    for (std::size_t i = 1; i < cards.size(); ++i) {
        if (cards[i].CardSuit != cards[i - 1].CardSuit ||
            static_cast<int>(cards[i].CardType) != static_cast<int>(cards[i - 1].CardType) + 1)
            return false;
    }
    return true;
}

bool MeldCalculator::TryFitIntoMeld(Meld& meld, Card card) {
    if (meld.Type() == MeldTypes::Set) {
        // An empty set has no rank to match.
        if (meld.Cards.empty() || card.CardType != meld.Cards.front().CardType) return false;
        meld.Cards.push_back(card);
        return true;
    }
    std::vector<Card> extended = meld.Cards;
    extended.push_back(card);
    if (!IsRun(extended)) return false;
    meld.Cards.push_back(card);
    CardListExtensions::SortForRun(meld.Cards);
    return true;
}

int MeldCalculator::GetDeadwoodValue(const std::vector<Card>& cards) const {
    const std::uint64_t mask = HandMask(cards);
    CandidateList list;
    list.BuildUnordered(mask);
    if (list.Count == 0) return MaskValue(mask);
    list.SortByValue();
    return MaskValue(mask) - ValueSearch(list).Run();
}

// deadwood(c) = total - value(c) - best(cards without c), and the candidates of the cards without c are
// exactly the candidates that avoid c. Take one best family F of all the cards: for every c outside F,
// best(cards without c) is the overall best, so among them the highest-valued (earliest) card wins.
// A card c inside F can only do better if it is worth more; its own search then only has to find
// families good enough to beat the current answer, which the bound prunes hard.
DeadwoodValueInfo MeldCalculator::MinimumDeadwoodAfterDiscard(const std::vector<Card>& cards,
                                                              std::optional<Card> skipCard) const {
    const std::uint64_t mask = HandMask(cards);
    const int count = static_cast<int>(cards.size());
    DeadwoodValueInfo result{std::numeric_limits<std::int32_t>::max(), Card()};
    if (count == 0) return result;

    CandidateList list;
    list.BuildUnordered(mask);
    list.SortByValue();
    ValueSearch search(list);
    const int best = search.Run();
    const std::uint64_t melded = search.BestUnion();
    const int total = MaskValue(mask);

    std::uint64_t skipBit = 0;
    if (skipCard && skipCard->IsDefined()) skipBit = 1ull << ValidatedBit(*skipCard);
    int bestDeadwood = std::numeric_limits<int>::max();
    int bestPosition = -1;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t bit = 1ull << ValidatedBit(cards[i]);
        if ((bit & melded) || bit == skipBit) continue;
        const int deadwood = total - cards[i].GetValue() - best;
        if (deadwood < bestDeadwood) {
            bestDeadwood = deadwood;
            bestPosition = i;
        }
    }
    for (int i = 0; i < count; ++i) {
        const std::uint64_t bit = 1ull << ValidatedBit(cards[i]);
        if (!(bit & melded) || bit == skipBit) continue;
        const int rest = total - cards[i].GetValue();
        int target = 0;  // the value the cards without this one must reach to win
        if (bestPosition >= 0) {
            target = rest - bestDeadwood + (i < bestPosition ? 0 : 1);
            if (target > best) continue;
        }
        const int value = search.Run(bit, target - 1);
        if (value >= target) {
            bestDeadwood = rest - value;
            bestPosition = i;
        }
    }
    if (bestPosition < 0) return result;
    result.Value = bestDeadwood;
    result.CardToBeDiscarded = cards[bestPosition];
    return result;
}

} // namespace CorvaneLab

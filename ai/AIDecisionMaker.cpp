#include "ai/AIDecisionMaker.h"

#include <array>
#include <bit>
#include <string>

#include "ai/SearchDecisionMaker.h"
#include "common/CommonLogger.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "rules/GameSave.h"
#include "rules/Hand.h"
#include "rules/MeldCalculator.h"

namespace CorvaneLab {

namespace {

// The result points into the caller's list and is valid only as long as that list is unchanged.
const GameAction* FindAction(const std::vector<GameAction>& actions, ActionNames id) {
    for (const auto& action : actions)
        if (action.Id == id) return &action;
    return nullptr;
}

// One bit per card, suit-major; 0 for ranks off the ends (so neighbour checks need no range test).
[[gnu::always_inline]] inline std::uint64_t CardMask(CardSuit suit, int rank) {
    // Subtracting in unsigned arithmetic turns 0 into a huge number, so one comparison rejects
    // both ends of the range. Suit 1 rank 1 is bit 0, and suit 2 rank 3 is bit 13 + 2 = 15.
    const unsigned s = static_cast<unsigned>(suit) - 1u;
    const unsigned r = static_cast<unsigned>(rank) - 1u;
    return s < 4u && r < 13u ? std::uint64_t{1} << (s * 13u + r) : 0;
}

[[gnu::always_inline]] inline std::uint64_t CardMask(Card card) {
    return CardMask(card.CardSuit, static_cast<int>(card.CardType));
}

std::uint64_t MeldMask(const Meld& meld) {
    std::uint64_t mask = 0;
    for (const Card& card : meld.Cards) mask |= CardMask(card);
    return mask;
}

// Whether the upcard can be part of any meld of three or more beside the hand's cards; when it
// cannot, no split of hand and upcard puts it in a meld. Odd hands (undefined or repeated cards)
// answer yes so the meld search sees them.
bool MayCompleteMeld(const Hand& hand, Card top) {
    const std::uint64_t topBit = CardMask(top);
    if (topBit == 0) return true;
    std::uint64_t held = 0;
    int sameRank = 0;
    for (const CardInfo& info : hand.CardInfos) {
        const std::uint64_t bit = CardMask(info.Card);
        if (bit == 0 || (held & bit) != 0 || bit == topBit) return true;
        held |= bit;
        if (info.Card.CardType == top.CardType) ++sameRank;
    }
    // Two held cards of the rank make a set of three with the upcard.
    if (sameRank >= 2) return true;
    const int rank = static_cast<int>(top.CardType);
    const auto has = [&](int r) { return (held & CardMask(top.CardSuit, r)) != 0; };
    // A run needs two neighbours: for a 7 these are 5 and 6, 6 and 8, or 8 and 9. For rank 1 the
    // mask of rank 0 is empty, so only 2 and 3 remain.
    return (has(rank - 1) && (has(rank - 2) || has(rank + 1))) || (has(rank + 1) && has(rank + 2));
}

// The weight of the first rule of exactly this type and size, by size (0..13).
std::array<std::optional<float>, 14> ExactSizeValues(const std::vector<DiscardPartOfMeldValue>& rules, MeldTypes type) {
    std::array<std::optional<float>, 14> values{};
    // With two rules for a run of 3, weighing 5 and then 9, slot 3 is first set to 9 and then
    // overwritten with 5. Sizes without a rule stay empty, which differs from a weight of 0.
    for (auto it = rules.rbegin(); it != rules.rend(); ++it)
        if (it->MeldType == type && it->CardCount >= 0 && it->CardCount <= 13)
            values[static_cast<std::size_t>(it->CardCount)] = it->Value;
    return values;
}

std::string JoinCards(const std::vector<Card>& cards) {
    std::string text;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) text += ",";
        text += cards[i].ToString();
    }
    return text;
}

} // namespace

AIDecisionMaker::AIDecisionMaker(const GameContext& context, const GameComputer& gameComputer,
                                 const MeldCalculator& meldCalculator)
    : _context(context), _gameComputer(gameComputer), _meldCalculator(meldCalculator) {}

AIDecisionMaker::~AIDecisionMaker() = default;

void AIDecisionMaker::SetDiagnostics(bool debugAI, bool debugDiscardCalculations) {
    // Both switches end up off outside development builds, and the detailed one needs the general
    // one, so later code can test the flags alone.
    _debugAI = Engine::Log::IsDevBuild() && debugAI;
    _debugDiscardCalculations = _debugAI && debugDiscardCalculations;
}

bool AIDecisionMaker::PassesChance(float probability) {
    // A certain rule passes without drawing a number, which leaves the shared random sequence
    // untouched. A probability of 0 cannot pass, since no roll is below 0.
    if (probability == 100.0f) return true;
    return Engine::Random::Shared().Range(0.0f, 100.0f) < probability;
}

std::optional<GameAction> AIDecisionMaker::ChooseAction(const AILevel& level, bool knockWhenPossible,
                                                        bool randomAction) const {
    return ChooseAction(_gameComputer.GetAvailableActions(), level, knockWhenPossible, randomAction);
}

std::optional<GameAction> AIDecisionMaker::ChooseAction(const std::vector<GameAction>& actions, const AILevel& level,
                                                        bool knockWhenPossible, bool randomAction) const {
    if (actions.empty()) return std::nullopt;
    if (_debugAI) CommonLogger::Log("[AI] {0} actions available", actions.size());
    // The random switch, honoured only in development builds, bypasses the search as well as the
    // rules.
    if (level.Search && !(Engine::Log::IsDevBuild() && randomAction)) {
        // Built on the first searching move and kept for later ones, so games without a searching
        // level never create it.
        if (!_search) _search = std::make_unique<SearchDecisionMaker>(_context, _gameComputer, *this);
        return _search->ChooseAction(actions, level, knockWhenPossible);
    }
    if (!(Engine::Log::IsDevBuild() && randomAction)) {
        // The order matters because several of these can be legal at once and the first one found
        // is returned.
        if (const GameAction* bigGin = FindAction(actions, ActionNames::BigGin)) return *bigGin;
        if (const GameAction* gin = FindAction(actions, ActionNames::Gin)) return *gin;
        if (knockWhenPossible)
            if (const GameAction* knock = FindAction(actions, ActionNames::Knock)) return *knock;
        // The game phase selects the picker. Neither picker returns a knock, so with
        // knockWhenPossible off a knock can come only from the random pick below.
        std::optional<GameAction> picked =
            _gameComputer.CanDiscard() ? PickDiscardAction(actions, level) : PickTakeAction(actions, level);
        if (picked) return picked;
    }
    // Reached in random mode or when the picker found nothing, so that a non-empty list still
    // yields a move. The indexing relies on Range leaving out its upper end.
    const int index = Engine::Random::Shared().Range(0, static_cast<int>(actions.size()));
    return actions[static_cast<std::size_t>(index)];
}

std::optional<GameAction> AIDecisionMaker::PickTakeAction(const std::vector<GameAction>& actions,
                                                          const AILevel& level) const {
    if (actions.empty()) return std::nullopt;
    if (const GameAction* takeDiscard = FindAction(actions, ActionNames::TakeDiscard);
        takeDiscard != nullptr && !_context.DiscardPile().empty()) {
        const Card top = _context.DiscardPile().back();
        const Hand& hand = _context.CurrentHand();
        // Hand and upcard, listed only once a rule needs them.
        std::vector<Card> cards;
        // An empty list means not built yet. That works because the built list holds at least the
        // upcard.
        const auto withTop = [&]() -> const std::vector<Card>& {
            if (cards.empty()) {
                cards.reserve(hand.CardInfos.size() + 1);
                for (const CardInfo& info : hand.CardInfos) cards.push_back(info.Card);
                cards.push_back(top);
            }
            return cards;
        };
        const int turn = _context.GameSave()->TurnNumber;

        if (level.TakeCardBringsDeadwoodRules) {
            // Eleven meld searches: only run them once a rule covers this turn.
            std::optional<int> best;
            std::optional<int> bound;  // no search while the bound already rules the deadwood out
            for (const auto& rule : *level.TakeCardBringsDeadwoodRules) {
                if (turn < rule.FromTurnInclusive || turn > rule.ToTurnInclusive) continue;
                if (!best) {
                    // The bound is cheap and never above the true deadwood. With a bound of 12, a
                    // rule allowing 10 is skipped without a search, while a rule allowing 15
                    // triggers it; if the search finds 14, that rule applies and later rules reuse
                    // the 14.
                    if (!bound) bound = GameComputer::LeastDeadwoodBound(withTop());
                    if (*bound > rule.Deadwood) continue;
                    best = _gameComputer.GetMinimumDeadwoodValue(withTop()).Value;
                }
                if (*best > rule.Deadwood) continue;
                // A failed roll moves on to the next rule, so overlapping rules each get their own
                // chance: two at 50 take the card 75 times in 100.
                if (!PassesChance(rule.Probability)) continue;
                if (_debugAI) {
                    CommonLogger::Log("[AI] {0} is chosen for 'TakeCardBringsDeadwoodRule' rule", top.ToString());
                    CommonLogger::Log(" (deadwood {0},", *best);
                    CommonLogger::Log(" turn {0} inside", turn);
                    CommonLogger::Log(" [{0}-{1}]", rule.FromTurnInclusive, rule.ToTurnInclusive);
                }
                return *takeDiscard;
            }
        }

        // Most upcards join no meld at all; the split is only searched when one could hold it.
        std::vector<Card> deadwood;
        const std::vector<Meld> melds = !level.TakeCardCheckMeldRules.empty() && MayCompleteMeld(hand, top)
                                            ? _meldCalculator.FindOptimalMelds(withTop(), deadwood, 3)
                                            : std::vector<Meld>();
        for (const Meld& meld : melds) {
            if (!meld.Contains(top)) continue;
            // Unlike the deadwood rules, there is one roll at most here. Without a matching rule,
            // or after a failed roll, the upcard is left and the choice falls to the stock.
            const TakeCardCheckMeldRule* rule =
                ChooseRuleByMeldSize(level.TakeCardCheckMeldRules, meld.Type(), static_cast<int>(meld.Cards.size()));
            if (rule != nullptr) {
                if (PassesChance(rule->Probability)) {
                    if (_debugAI)
                        CommonLogger::Log("[AI] {0} is part of meld and chosen with probability {1}", top.ToString(),
                                          rule->Probability);
                    return *takeDiscard;
                }
                if (_debugAI)
                    CommonLogger::Log("[AI] {0} is part of meld and not chosen with probability {1}", top.ToString(),
                                      rule->Probability);
            }
            break; // only the first meld holding the upcard counts
        }
    }
    // The stock comes before passing, so Pass is chosen only when no stock draw is on offer.
    if (const GameAction* takeStock = FindAction(actions, ActionNames::TakeStock)) {
        if (_debugAI)
            CommonLogger::Log("[AI] No matching rules for taking the card from the discard pile. Taking a card from the stock");
        return *takeStock;
    }
    if (const GameAction* pass = FindAction(actions, ActionNames::Pass)) {
        if (_debugAI) CommonLogger::Log("[AI] No matching rules for taking the card from the discard pile. Passing");
        return *pass;
    }
    // The list held no stock draw and no pass; ChooseAction then picks at random from it.
    return std::nullopt;
}

// Gathers everything that is the same for all candidates, so scoring a card needs mostly bit tests
// and table lookups. It relies on the split into melds and deadwood already stored in the hand.
AIDecisionMaker::DiscardView AIDecisionMaker::MakeDiscardView(const AILevel& level) const {
    DiscardView view;
    const Hand& hand = _context.CurrentHand();
    for (const auto& info : hand.CardInfos) view.HandMask |= CardMask(info.Card);
    for (const Card& card : hand.Deadwood) view.DeadwoodMask |= CardMask(card);
    // A card counts for the first meld holding it, with the rule chosen by that meld's size.
    for (const Meld& meld : hand.Melds) {
        const DiscardPartOfMeldValue* rule =
            ChooseRuleByMeldSize(level.DiscardPartOfMeldValues, meld.Type(), static_cast<int>(meld.Cards.size()));
        const std::uint64_t fresh = MeldMask(meld) & ~view.MeldedMask;  // cards no earlier meld holds
        // The cards are marked as melded even when no rule fits. A later meld holding the same
        // card then cannot give it a weight, which keeps the first meld decisive.
        view.MeldedMask |= fresh;
        if (rule == nullptr) continue;
        view.MeldValuedMask |= fresh;
        // Each round handles the lowest set bit and then clears it: for binary 1100 the indices
        // are 2 and then 3.
        for (std::uint64_t bits = fresh; bits != 0; bits &= bits - 1)
            view.MeldValue[static_cast<std::size_t>(std::countr_zero(bits))] = rule->Value;
    }
    AddPartials(view, level);

    // Walking the lists backwards leaves the first matching entry in place.
    for (auto it = level.DiscardCardValues.rbegin(); it != level.DiscardCardValues.rend(); ++it) {
        const int rank = static_cast<int>(it->CardType);
        if (rank >= 1 && rank <= 13) view.Base[static_cast<std::size_t>(rank)] = it->Value;
    }
    // Only cards taken from the discard pile count, since those were seen; the rest of the other
    // hand stays out of the score.
    for (const auto& info : _context.OppositeHand().CardInfos)
        if (info.Source == CardLocations::Discard && info.Card.IsDefined())
            ++view.OppositeTakenRanks[static_cast<std::size_t>(info.Card.CardType)];
    // The first entry for each count of known pickups (a real deck holds at most four of a rank).
    std::array<std::optional<float>, 5> byCount{};
    for (auto it = level.DiscardCardSameFaceValues.rbegin(); it != level.DiscardCardSameFaceValues.rend(); ++it)
        if (it->NumberOfCards >= 0 && it->NumberOfCards <= 4) byCount[static_cast<std::size_t>(it->NumberOfCards)] = it->Value;
    for (std::size_t rank = 1; rank <= 13; ++rank) {
        // Zero is a valid count, so an entry for 0 cards gives its weight to ranks the other side
        // has not been seen taking.
        const int count = view.OppositeTakenRanks[rank];
        if (count <= 4) {
            view.SameFace[rank] = byCount[static_cast<std::size_t>(count)];
            continue;
        }
        // Counts above four have no slot in byCount and need a scan, where the first matching
        // entry wins too.
        for (const auto& entry : level.DiscardCardSameFaceValues) {
            if (entry.NumberOfCards != count) continue;
            view.SameFace[rank] = entry.Value;
            break;
        }
    }
    // Same-suit neighbours are read from the human player's hand, also for the hint.
    for (const auto& info : _context.PlayerHand().CardInfos)
        if (info.Source == CardLocations::Discard) view.PlayerTakenMask |= CardMask(info.Card);
    return view;
}

// Fills in the weights of incomplete and complete groups found within the deadwood, in one of two
// ways that must agree. The calculator's list is used when logs need card names or the hand has
// odd cards; otherwise the groups are derived from the bits. A change to one way has to be
// mirrored in the other, or turning on diagnostics would change the discards.
void AIDecisionMaker::AddPartials(DiscardView& view, const AILevel& level) const {
    const Hand& hand = _context.CurrentHand();
    const std::array<std::optional<float>, 14> runValues = ExactSizeValues(level.DiscardPartOfMeldValues, MeldTypes::Run);
    const std::array<std::optional<float>, 14> setValues = ExactSizeValues(level.DiscardPartOfMeldValues, MeldTypes::Set);
    // The source is an index into PartialMelds for the logs, or -1 when no list was made. The
    // Partials array must have room for each group added, as no limit is checked here.
    const auto add = [&view](std::uint64_t mask, float value, int source) {
        view.Partials[static_cast<std::size_t>(view.PartialCount++)] = DiscardView::Partial{mask, value, source};
    };

    // The logs name each partial meld's cards: list them as the meld calculator does.
    bool listed = _debugDiscardCalculations;
    std::uint64_t deadwood = 0;
    for (const Card& card : hand.Deadwood) {
        const std::uint64_t bit = CardMask(card);
        // A mask cannot show an undefined card and would merge repeated ones, so such hands take
        // the calculator's route.
        if (bit == 0 || (deadwood & bit) != 0) listed = true;  // let the calculator judge odd cards
        deadwood |= bit;
    }
    if (listed) {
        view.PartialMelds = _meldCalculator.GetAllPossibleMelds(hand.Deadwood, 2);
        for (std::size_t i = 0; i < view.PartialMelds.size(); ++i) {
            const Meld& meld = view.PartialMelds[i];
            const auto size = meld.Cards.size();
            // The weight tables end at index 13.
            if (size > 13) continue;
            const std::optional<float>& value = (meld.Type() == MeldTypes::Run ? runValues : setValues)[size];
            if (value) add(MeldMask(meld), *value, static_cast<int>(i));
        }
        return;
    }

    // The same weights from the card bits: runs of two or more in the calculator's order (by suit,
    // end card and length), then sets (a group of two or more, and a group of four without each of
    // its cards in turn).
    for (int suit = 0; suit < 4; ++suit) {
        const std::uint64_t row = (deadwood >> (suit * 13)) & 0x1FFFu;
        // Marks each card whose lower neighbour is also present, that is, each possible end of a
        // run. For 5, 6 and 7 the row has bits 4 to 6, and the ends are bits 5 and 6.
        for (std::uint64_t ends = row & (row << 1); ends != 0; ends &= ends - 1) {
            const int e = std::countr_zero(ends);
            // Shifting the end card to the top bit drops all higher cards, so counting leading
            // ones gives the stretch down from it: 2 for the 6 and 3 for the 7.
            const int stretch = std::countl_one(row << (63 - e));
            // Each length is a group of its own, so 5, 6 and 7 give 5-6, 6-7 and 5-6-7, each with
            // the weight for its size.
            for (int length = 2; length <= stretch; ++length)
                if (const auto& value = runValues[static_cast<std::size_t>(length)])
                    add(((std::uint64_t{1} << length) - 1) << (suit * 13 + e - length + 1), *value, -1);
        }
    }
    // A card's sets all share its rank, so taking the ranks in rank order instead of the deadwood's
    // order leaves every card's sequence of weights, and so its sum, unchanged; likewise the order of
    // a group's three-card subsets, which all weigh the same.
    constexpr std::uint64_t column = 1ull | 1ull << 13 | 1ull << 26 | 1ull << 39;
    // Splits the deadwood into one 13-bit row per suit, so that equal ranks line up at the same
    // bit.
    const std::uint64_t m0 = deadwood & 0x1FFFu, m1 = (deadwood >> 13) & 0x1FFFu, m2 = (deadwood >> 26) & 0x1FFFu,
                        m3 = (deadwood >> 39) & 0x1FFFu;
    // Ranks held at least twice.
    for (std::uint64_t pairs = (m0 & (m1 | m2 | m3)) | (m1 & (m2 | m3)) | (m2 & m3); pairs != 0; pairs &= pairs - 1) {
        const int rank = std::countr_zero(pairs);
        // Picks out the rank's cards in all four suits; here rank counts from 0, unlike the card's
        // own rank. Moved down by rank, they sit at bits 0, 13, 26 and 39, where they can be added
        // up.
        const std::uint64_t all = deadwood & (column << rank);
        const std::uint64_t ranks = all >> rank;
        const int size = static_cast<int>((ranks & 1) + (ranks >> 13 & 1) + (ranks >> 26 & 1) + (ranks >> 39 & 1));
        if (size < 2) continue;
        if (const auto& value = setValues[static_cast<std::size_t>(size)]) add(all, *value, -1);
        // Four of a rank also count as their four possible triples. Each card is in three of them,
        // so with weight a for four and b for three it collects a + 3b.
        if (size == 4)
            if (const auto& value = setValues[3])
                for (std::uint64_t bits = all; bits != 0; bits &= bits - 1)
                    add(all & ~(std::uint64_t{1} << std::countr_zero(bits)), *value, -1);
    }
}

std::optional<GameAction> AIDecisionMaker::PickDiscardAction(const std::vector<GameAction>& actions,
                                                             const AILevel& level) const {
    if (actions.empty()) return std::nullopt;
    // One view serves all candidates, because the hand does not change while they are compared.
    const DiscardView view = MakeDiscardView(level);
    const GameAction* choice = nullptr;
    float choiceValue = 0.0f;
    std::string valuesLog;
    for (const auto& action : actions) {
        // Knocks and other actions in the list are not candidates here, nor is a discard that
        // names no card.
        if (action.Id != ActionNames::Discard || !action.Parameter) continue;
        const Card card = *action.Parameter;
        const float value = CalculateDiscardedCardValue(card, level, view);
        if (_debugAI) valuesLog += fmt::format("{0}={1}, ", card.ToString(), value);
        // The first candidate is taken as it is, so the initial 0 in choiceValue is never compared
        // with a real score.
        if (choice == nullptr) {
            choice = &action;
            choiceValue = value;
            continue;
        }
        if (value < choiceValue) {
            choice = &action;
            choiceValue = value;
        } else if (value == choiceValue) {
            // On equal scores the higher rank goes, as it usually costs more deadwood: a King and
            // a 7 both at 3.0 give the King. Equal ranks are settled by a coin toss. The test is
            // for exact float equality, so the order in which weights are added can matter.
            const int rank = static_cast<int>(card.CardType);
            const int chosenRank = static_cast<int>(choice->Parameter->CardType);
            if (rank > chosenRank || (rank == chosenRank && Engine::Random::Shared().Range(0, 2) == 0)) {
                choice = &action;
                choiceValue = value;
            }
        }
    }
    if (choice == nullptr) return std::nullopt;
    if (_debugAI) {
        CommonLogger::Log("[AI] Card Values: " + valuesLog);
        CommonLogger::Log("[AI] {0} card is chosen to be discarded with value: {1}", choice->Parameter->ToString(),
                          choiceValue);
    }
    return *choice;
}

float AIDecisionMaker::CalculateDiscardedCardValue(Card card, const AILevel& level) const {
    // Builds a new view on every call; loops over several cards should build one view and use the
    // overload that takes it.
    return CalculateDiscardedCardValue(card, level, MakeDiscardView(level));
}

float AIDecisionMaker::CalculateDiscardedCardValue(Card card, const AILevel& level, const DiscardView& view) const {
    // Release builds compile the contribution logs away.
    const bool explain = Engine::Log::IsDevBuild() && _debugDiscardCalculations;
    const std::string name = explain ? card.ToString() : std::string();
    const std::uint64_t mask = CardMask(card);
    float total = 0.0f;
    const int rank = static_cast<int>(card.CardType);
    const bool ranked = rank >= 1 && rank <= 13;
    // Index 0 only stands in for cards without a valid rank; the ranked test keeps it from being
    // read.
    const auto rankIndex = static_cast<std::size_t>(ranked ? rank : 0);

    if (ranked && view.Base[rankIndex]) {
        total += *view.Base[rankIndex];
        if (explain) CommonLogger::Log("[AI-{0}] Base card value: {1}", name, *view.Base[rankIndex]);
    }

    // A card without a bit has mask 0 and fails this test, so the bit index below is always that
    // of a real card.
    if ((view.MeldValuedMask & mask) != 0) {
        const float value = view.MeldValue[static_cast<std::size_t>(std::countr_zero(mask))];
        total += value;
        if (explain) {
            const Hand& hand = _context.CurrentHand();
            for (const Meld& meld : hand.Melds) {
                if ((MeldMask(meld) & mask) == 0) continue;
                CommonLogger::Log("[AI-{0}] Part of meld ({1}) value: {2}", name, JoinCards(meld.Cards), value);
                break;
            }
        }
    }

    // A card collects the weight of each group it belongs to. If 5, 6 and 7 are deadwood, with
    // weight 2 for a run of two and 5 for a run of three, the 6 gets 2 + 2 + 5 = 9 and the 5 gets
    // 2 + 5 = 7.
    for (int i = 0; i < view.PartialCount; ++i) {
        const DiscardView::Partial& partial = view.Partials[static_cast<std::size_t>(i)];
        if ((partial.Mask & mask) == 0) continue;
        total += partial.Value;
        if (explain && partial.Source >= 0)
            CommonLogger::Log("[AI-{0}] Part of meld ({1}) value: {2}", name,
                              JoinCards(view.PartialMelds[static_cast<std::size_t>(partial.Source)].Cards), partial.Value);
    }

    if (ranked && view.SameFace[rankIndex]) {
        total += *view.SameFace[rankIndex];
        if (explain)
            CommonLogger::Log("[AI-{0}] Same face cards ({1}) value: {2}", name, view.OppositeTakenRanks[rankIndex],
                              *view.SameFace[rankIndex]);
    }

    const CardSuit suit = card.CardSuit;
    int cardsHigher = 0;
    int cardsLower = 0;
    if (mask != 0) {
        // The unbroken stretches above and below the card in its suit's row of taken cards.
        const int suitIndex = static_cast<int>(suit) - 1;
        const std::uint64_t row = (view.PlayerTakenMask >> (suitIndex * 13)) & 0x1FFFu;
        // The shift by rank brings the next higher card to bit 0. For a 7, with 6, 8 and 9 taken,
        // the trailing ones count 8 and 9, giving 2.
        cardsHigher = std::countr_one(row >> rank);
        // Moves the next lower card to the top bit, so leading ones count downwards: 1 for the 7
        // above. Rank 1 has nothing below it and would need a shift by 64, which is undefined.
        if (rank > 1) cardsLower = std::countl_one(row << (65 - rank));
    } else {
        // Cards without a bit take these bounded loops, since the shifts above need a valid suit
        // and rank.
        for (int r = rank + 1; r <= 13 && (view.PlayerTakenMask & CardMask(suit, r)) != 0; ++r) ++cardsHigher;
        for (int r = rank - 1; r >= 1 && (view.PlayerTakenMask & CardMask(suit, r)) != 0; --r) ++cardsLower;
    }
    for (const auto& entry : level.DiscardCardSameSuitValues) {
        // Both counts must match exactly and the first such entry is used. An entry with 0 and 0
        // covers cards that have no taken neighbour.
        if (entry.CardsHigher != cardsHigher || entry.CardsLower != cardsLower) continue;
        total += entry.Value;
        if (explain)
            CommonLogger::Log("[AI-{0}] Same suit cards (cards higher: {1}, cards lower: {2}) value: {3}", name,
                              cardsHigher, cardsLower, entry.Value);
        break;
    }

    if ((view.DeadwoodMask & mask) != 0) {
        // The row comes from the whole hand, so the card across the gap may itself belong to a
        // meld.
        const std::uint64_t row = (view.HandMask >> ((static_cast<int>(suit) - 1) * 13)) & 0x1FFFu;
        const auto holds = [row](int r) { return r >= 1 && r <= 13 && ((row >> (r - 1)) & 1) != 0; };
        const bool gapBelow = holds(rank - 2) && !holds(rank - 1);
        const bool gapAbove = holds(rank + 2) && !holds(rank + 1);
        // With 5 and 7 held but no 6, both get the weight. A 7 between 5 and 9 has gaps on both
        // sides, yet the weight is added once.
        if (gapBelow || gapAbove) {
            total += level.DiscardInsideCardValue;
            if (explain)
                CommonLogger::Log("[AI-{0}] Potential run detected (inside card missing). value: {1}", name,
                                  level.DiscardInsideCardValue);
        }
    }

    if (explain) CommonLogger::Log("[AI-{0}] Total value: {1}", name, total);
    return total;
}

} // namespace CorvaneLab

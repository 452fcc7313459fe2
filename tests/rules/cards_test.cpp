/*
 * Pins down the small building blocks of the card rules: card text and values, sorting, pile
 * moves, shuffling, weighted picks, centred positions and the JSON form. Most tests set fixed
 * inputs against expected results and stand alone. Those that involve chance seed the shared
 * random generator first, because its state carries over from whatever ran before. With the seed
 * fixed, a statistical check gives the same result on each run.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/platform/Random.h"
#include "rules/Card.h"
#include "rules/CardListExtensions.h"
#include "rules/ListExtensions.h"
#include "rules/ListUtils.h"
#include "rules/RandomUtils.h"

namespace CorvaneLab {
namespace {

constexpr auto D = CardSuit::Diamonds;
constexpr auto C = CardSuit::Clubs;
constexpr auto H = CardSuit::Hearts;
constexpr auto S = CardSuit::Spades;

// A suit or rank outside the known values adds nothing to the text and raises no error: rank 14 of
// Hearts leaves just the symbol, suit 9 with a Jack just "J", and a default card the empty string.
TEST(CardsTest, TextIsRankLabelThenSuitSymbol) {
    const struct {
        Card card;
        const char* text;
    } cases[] = {
        {Card(D, CardType::Ten), "10\u2666"},
        {Card(S, CardType::Ace), "A\u2660"},
        {Card(H, CardType::Queen), "Q\u2665"},
        {Card(C, CardType::Two), "2\u2663"},
        {Card(CardSuit::None, CardType::King), "K"},
        {Card(), ""},
        {Card(H, static_cast<CardType>(14)), "\u2665"},
        {Card(static_cast<CardSuit>(9), CardType::Jack), "J"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.card.ToString(), c.text);
}

TEST(CardsTest, DeadwoodValueOfEveryRankAndErrorOutsideTheRanks) {
    const std::map<CardType, int> expected = {
        {CardType::Ace, 1},  {CardType::Two, 2},  {CardType::Three, 3}, {CardType::Four, 4},   {CardType::Five, 5},
        {CardType::Six, 6},  {CardType::Seven, 7}, {CardType::Eight, 8}, {CardType::Nine, 9},  {CardType::Ten, 10},
        {CardType::Jack, 10}, {CardType::Queen, 10}, {CardType::King, 10}};
    for (const auto& [rank, value] : expected) EXPECT_EQ(Card(S, rank).GetValue(), value);
    // The values are the neighbours just outside both ends of 1 to 13, and a negative number.
    for (int rank : {0, 14, -3}) {
        try {
            Card(S, static_cast<CardType>(rank)).GetValue();
            // Without this line a missing exception would go unnoticed, since the catch block with
            // its check would simply be skipped.
            ADD_FAILURE() << "no error for rank " << rank;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), "Card " + std::to_string(rank) + " not defined");
        }
    }
}

TEST(CardsTest, EqualCardsAreTheSameCardAndHashAlike) {
    std::unordered_set<Card> deck;
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 13; ++r) deck.insert(Card(static_cast<CardSuit>(s), static_cast<CardType>(r)));
    // Equality decides what the set keeps, so 52 entries means that no two different cards compare
    // equal.
    EXPECT_EQ(deck.size(), 52u);
    EXPECT_TRUE(Card(H, CardType::Five).Equals(Card(H, CardType::Five)));
    EXPECT_NE(Card(H, CardType::Five), Card(D, CardType::Five));
    EXPECT_NE(Card(H, CardType::Five), Card(H, CardType::Six));
    // Equal cards must hash alike, or an unordered_set could hold the same card twice and fail to
    // find one it contains.
    EXPECT_EQ(std::hash<Card>()(Card(C, CardType::King)), std::hash<Card>()(Card(C, CardType::King)));
}

// The run order compares suit first and rank second, the set order the other way round. The Ace of
// Clubs shows the difference: it comes third for runs, after both Diamonds, but first for sets.
TEST(CardsTest, SortsCompareEnumerationNumbers) {
    std::vector<Card> cards = {Card(C, CardType::King), Card(D, CardType::Two), Card(C, CardType::Ace),
                               Card(D, CardType::Three)};
    auto forRun = cards;
    CardListExtensions::SortForRun(forRun);
    EXPECT_EQ(forRun, (std::vector<Card>{Card(D, CardType::Two), Card(D, CardType::Three), Card(C, CardType::Ace),
                                         Card(C, CardType::King)}));
    auto forSet = cards;
    CardListExtensions::SortForSet(forSet);
    EXPECT_EQ(forSet, (std::vector<Card>{Card(C, CardType::Ace), Card(D, CardType::Two), Card(D, CardType::Three),
                                         Card(C, CardType::King)}));
    // Same rank: suit number decides (Diamonds 1 < Clubs 2 < Hearts 3 < Spades 4).
    std::vector<Card> sevens = {Card(S, CardType::Seven), Card(H, CardType::Seven), Card(C, CardType::Seven),
                                Card(D, CardType::Seven)};
    CardListExtensions::SortForSet(sevens);
    EXPECT_EQ(sevens, (std::vector<Card>{Card(D, CardType::Seven), Card(C, CardType::Seven), Card(H, CardType::Seven),
                                         Card(S, CardType::Seven)}));
    // A null list is accepted, and the call passes by returning normally.
    CardListExtensions::SortForRun(static_cast<std::vector<Card>*>(nullptr));
}

// The back of the vector is the top of the pile. Peek and Pop on an empty pile must throw
// out_of_range, where a plain back() or pop_back() would be undefined behaviour.
TEST(CardsTest, PileOperationsWorkOnTheEndOfTheList) {
    std::vector<Card> pile;
    EXPECT_THROW(CardListExtensions::Pop(pile), std::out_of_range);
    EXPECT_THROW(CardListExtensions::Peek(pile), std::out_of_range);
    const Card a(H, CardType::Ace), b(S, CardType::Nine), c(D, CardType::Four);
    CardListExtensions::Push(pile, a);
    CardListExtensions::Push(pile, b);
    CardListExtensions::Push(pile, c);
    EXPECT_EQ(CardListExtensions::Peek(pile), c);
    EXPECT_EQ(CardListExtensions::Pop(pile), c);
    EXPECT_EQ(pile, (std::vector<Card>{a, b}));

    std::vector<Card> list = {a, b, c};
    // The result says whether the card was found, not whether anything moved: a card that is
    // already last gives true and leaves the list as it was.
    EXPECT_TRUE(CardListExtensions::MoveToLast(list, c));
    EXPECT_EQ(list, (std::vector<Card>{a, b, c}));
    EXPECT_TRUE(CardListExtensions::MoveToLast(list, a));
    EXPECT_EQ(list, (std::vector<Card>{b, c, a}));
    EXPECT_FALSE(CardListExtensions::MoveToLast(list, Card(C, CardType::Ace)));
    EXPECT_EQ(list, (std::vector<Card>{b, c, a}));
    EXPECT_FALSE(CardListExtensions::MoveToLast(nullptr, a));
}

TEST(CardsTest, GenericListOperations) {
    std::vector<int> values = {4, 7, 2, 7, 1};
    // Only the first match goes: of the two sevens the later one stays, and the others keep their
    // order.
    ListExtensions::Remove(values, [](int v) { return v == 7; });
    EXPECT_EQ(values, (std::vector<int>{4, 7, 2, 1}));
    ListExtensions::Remove(values, [](int v) { return v > 100; });
    EXPECT_EQ(values.size(), 4u);
    // The selector is applied before adding: 8 + 14 + 4 + 2 = 28.
    EXPECT_EQ(ListExtensions::Sum(values, [](int v) { return v * 2; }), 28);
    // A null list sums to zero, the same as an empty one.
    EXPECT_EQ(ListExtensions::Sum(static_cast<const std::vector<int>*>(nullptr), [](int v) { return v; }), 0);
    EXPECT_TRUE(ListExtensions::Any(values, [](int v) { return v == 2; }));
    EXPECT_FALSE(ListExtensions::Any(values, [](int v) { return v == 3; }));
}

// Forward Fisher-Yates: all orders equally likely (a swap range off by one skews or loses some).
TEST(CardsTest, ShuffleIsUniform) {
    Engine::Random::SeedShared(12345);
    std::vector<int> empty;
    // Lists of no element and of one element leave nothing to swap, and must come through without
    // an index out of range.
    ListExtensions::Shuffle(empty);
    std::vector<int> one = {5};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});

    std::map<std::vector<int>, int> seen;
    const int draws = 12000;
    for (int i = 0; i < draws; ++i) {
        std::vector<int> list = {0, 1, 2};
        ListExtensions::Shuffle(list);
        ++seen[list];
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it.
    // The count of 3! = 6 has to be checked first.
    ASSERT_EQ(seen.size(), 6u);
    // Each order is expected 2000 times. The standard deviation is about 41, so a margin of 200 is
    // wide for a fair shuffle yet narrow enough to show a skewed one.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, draws / 6, 200);
}

TEST(CardsTest, ShuffleDrawsFromTheSharedGeneratorInOrder) {
    Engine::Random::SeedShared(77);
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
    ListExtensions::Shuffle(list);
    Engine::Random::SeedShared(77);
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7};
    // Position i is swapped with one drawn from i up to 7; the upper bound is exclusive, as the
    // list has no element 8. This fixes which draws Shuffle makes, so changing its loop would
    // change the result of a given seed.
    for (int i = 0; i < 8; ++i) std::swap(expected[i], expected[Engine::Random::Shared().Range(i, 8)]);
    EXPECT_EQ(list, expected);
}

TEST(CardsTest, WeightedPickAndProbability) {
    Engine::Random::SeedShared(3);
    // Zero weights stand on both sides of the only possible item, so a comparison off by one at
    // either edge would now and then return 'a' or 'c'.
    const std::vector<std::pair<char, int>> zeroThreeZero = {{'a', 0}, {'b', 3}, {'c', 0}};
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(RandomUtils::PickRandomItem(zeroThreeZero, [](const auto& p) { return p.second; }).first, 'b');
    // With no positive weight there is nothing to pick, and the call throws instead of returning
    // some item.
    const std::vector<std::pair<char, int>> none = {{'a', 0}, {'b', -2}};
    EXPECT_THROW(RandomUtils::PickRandomItem(none, [](const auto& p) { return p.second; }), std::out_of_range);

    const std::vector<std::pair<char, int>> oneThree = {{'a', 1}, {'b', 3}};
    int b = 0, trues = 0;
    for (int i = 0; i < 8000; ++i) {
        b += RandomUtils::PickRandomItem(oneThree, [](const auto& p) { return p.second; }).first == 'b';
        trues += RandomUtils::True(0.3f);
        EXPECT_FALSE(RandomUtils::True(0.0f));
    }
    // Weight 3 out of 4 gives 6000 of 8000 draws, and a chance of 0.3 gives 2400.
    EXPECT_NEAR(b, 6000, 250);
    EXPECT_NEAR(trues, 2400, 250);
}

// The position is (index - (count - 1) / 2) times the sum of the last two arguments. For index 0
// of 2 with 10 and 2 that is -0.5 * 12 = -6; a single item sits at 0 whatever its size.
TEST(CardsTest, ItemPositionsAreCentredOnZero) {
    EXPECT_FLOAT_EQ(ListUtils::GetItemPosition(0, 1, 37.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(ListUtils::GetItemPosition(0, 2, 10.0f, 2.0f), -6.0f);
    EXPECT_FLOAT_EQ(ListUtils::GetItemPosition(1, 2, 10.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(ListUtils::GetItemPosition(0, 3, 10.0f, 0.0f), -10.0f);
    EXPECT_FLOAT_EQ(ListUtils::GetItemPosition(2, 3, 10.0f, 0.0f), 10.0f);
}

TEST(CardsTest, JsonKeepsFieldNamesAndOrder) {
    const CardInfo info(Card(D, CardType::Ten), CardLocations::Discard);
    const nlohmann::ordered_json json = info;
    // Enumerations are written as numbers, here Diamonds 1, Ten 10 and Discard 2, so renumbering
    // them would change the meaning of JSON already written.
    EXPECT_EQ(json.dump(), R"({"Card":{"CardSuit":1,"CardType":10},"Source":2})");
    EXPECT_EQ(json.get<CardInfo>(), info);

    // Missing members keep their defaults; a member of the wrong type is an error.
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"CardType":4})").get<Card>(), Card(CardSuit::None, CardType::Four));
    EXPECT_ANY_THROW(nlohmann::ordered_json::parse(R"({"CardSuit":"H"})").get<Card>());
    EXPECT_ANY_THROW(nlohmann::ordered_json::parse(R"([1,2])").get<Card>());
}

} // namespace
} // namespace CorvaneLab

/*
 * Checks the verifier that reads journal lines and decides for each round whether the revealed
 * deck matches its earlier commitment. Seal builds a matching pair of lines with the same sealing
 * code the game's rules provide, tests reorder or alter them, and Verify feeds them in as a
 * stream. The report holds one entry per round or unreadable line, plus totals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "rules/DealCommitment.h"
#include "rules/GameManager.h"
#include "storage/DealVerifier.h"

using namespace CorvaneLab;
using Line = nlohmann::ordered_json;
using Outcome = DealVerifier::Outcome;

namespace {

// A sealed round of game "g": its commitment line and its reveal line.
struct Sealed {
    // The ordered JSON type keeps members in the order they were added, so the dumped lines have a
    // fixed layout.
    Line Commit, Reveal;
};

// Round, salt byte and flag decide everything, so the same arguments give the same two lines.
Sealed Seal(int round, std::uint8_t saltByte, bool scripted = false) {
    std::vector<Card> deck;
    for (CardSuit suit : GameManager::CardSuits)
        for (CardType type : GameManager::CardTypes) deck.emplace_back(suit, type);
    // Turning the deck by the round number gives each round a different order. It also limits
    // round to 0 through 52, the size of the deck.
    std::rotate(deck.begin(), deck.begin() + round, deck.end());
    std::array<std::uint8_t, DealCommitment::SaltBytes> salt{};
    salt.fill(saltByte);
    const DealRecord record = DealCommitment::Seal(deck, salt, scripted);
    Sealed sealed;
    sealed.Commit = {{"game", "g"}, {"round", round}, {"commitment", record.Commitment}, {"scripted", scripted}};
    // The reveal starts as a copy of the commitment line, so the two agree until a test alters
    // one.
    sealed.Reveal = sealed.Commit;
    sealed.Reveal["salt"] = record.Salt;
    sealed.Reveal["deck"] = record.Deck;
    return sealed;
}

DealVerifier::Report Verify(const std::vector<std::string>& lines) {
    std::stringstream in;
    for (const std::string& line : lines) in << line << "\n";
    return DealVerifier::Verify(in);
}

} // namespace

TEST(DealVerifier, FinishedRoundsVerifyAndRoundsInPlayStayOpen) {
    const Sealed one = Seal(1, 0x11), two = Seal(2, 0x22, true), three = Seal(3, 0x33);
    const DealVerifier::Report report = Verify({one.Commit.dump(), two.Commit.dump(), one.Reveal.dump(),
                                                two.Reveal.dump(), one.Reveal.dump(), three.Commit.dump()});
    ASSERT_EQ(report.Rounds.size(), 3u) << "a repeated reveal counts once";
    EXPECT_EQ(report.Rounds[0].Result, Outcome::Verified);
    EXPECT_EQ(report.Rounds[1].Result, Outcome::Verified);
    EXPECT_EQ(report.Rounds[2].Result, Outcome::Open);
    EXPECT_TRUE(report.Passed());
    EXPECT_EQ(report.Verified, 2);
    EXPECT_EQ(report.Open, 1);
    EXPECT_EQ(DealVerifier::Describe(report.Rounds[0]),
              "game g round 1 (line 1): verified " + DealCommitment::Label(one.Commit["commitment"].get<std::string>()));
    EXPECT_NE(DealVerifier::Describe(report.Rounds[1]).find("scripted"), std::string::npos);
}

TEST(DealVerifier, ARevealThatDiffersFromTheDealInAnyWayFails) {
    struct Case {
        const char* Name;
        std::function<void(Line&)> Tamper;
        const char* Reason;
    };
    // A card is two characters followed by a space, so the first two cards sit at offsets 0 and 3.
    // Swapping them leaves 52 different cards, and only the hash can tell.
    auto swapCards = [](Line& j) {
        std::string deck = j["deck"];
        std::swap_ranges(deck.begin(), deck.begin() + 2, deck.begin() + 3);
        j["deck"] = deck;
    };
    // The second card is written over the first: still 52 entries, but one card appears twice.
    auto replaceCard = [](Line& j) {
        std::string deck = j["deck"];
        deck.replace(0, 2, deck.substr(3, 2));
        j["deck"] = deck;
    };
    // The last digit becomes 1 if it was 0 and otherwise 0, so the text always changes yet stays
    // hex of the same length. The member name is captured by value because the returned lambda
    // outlives this call.
    auto flipDigit = [](const char* member) {
        return [member](Line& j) {
            std::string text = j[member];
            text.back() = text.back() == '0' ? '1' : '0';
            j[member] = text;
        };
    };
    // Reason is a fragment expected in the failure text, so each case must fail for its own cause.
    // Cutting off the first three characters removes one card and its space, which leaves 51.
    const Case cases[] = {
        {"two cards swapped", swapCards, "does not hash"},
        {"one card replaced", replaceCard, "twice"},
        {"one card dropped", [](Line& j) { j["deck"] = j["deck"].get<std::string>().substr(3); }, "51 cards"},
        {"not a card", [](Line& j) { j["deck"] = "Xx" + j["deck"].get<std::string>().substr(2); }, "not a card"},
        {"one salt digit", flipDigit("salt"), "does not hash"},
        {"one commitment digit", flipDigit("commitment"), "another commitment"},
        {"now scripted", [](Line& j) { j["scripted"] = true; }, "scripted"},
        {"a short salt", [](Line& j) { j["salt"] = "00"; }, "32 lowercase hex"},
        {"another round", [](Line& j) { j["round"] = 9; }, "without a commitment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Sealed sealed = Seal(1, 0x5a);
        // Only the reveal is altered. The commitment line stands, as it was written before the
        // round was played.
        c.Tamper(sealed.Reveal);
        const DealVerifier::Report report = Verify({sealed.Commit.dump(), sealed.Reveal.dump()});
        EXPECT_FALSE(report.Passed());
        ASSERT_GE(report.Failed, 1);
        // All failed entries are searched, since a reveal may fail apart from its round: one that
        // claims round 9 matches no commitment at all.
        bool found = false;
        for (const auto& round : report.Rounds)
            if (round.Result == Outcome::Failed) found = found || round.Reason.find(c.Reason) != std::string::npos;
        EXPECT_TRUE(found);
    }
}

TEST(DealVerifier, UnreadableLinesFailWithTheirLineNumber) {
    const Sealed one = Seal(1, 1);
    // In turn: not JSON, not an object, a round given as text, and a commitment in capital hex
    // digits.
    for (const std::string bad : {"{", "[1,2]", R"({"game":"g","round":"1","commitment":"ab","scripted":false})",
                                  R"({"game":"g","round":1,"commitment":"AB","scripted":false})"}) {
        SCOPED_TRACE(bad);
        // The bad line sits between a good pair, which must still verify.
        const DealVerifier::Report report = Verify({one.Commit.dump(), bad, one.Reveal.dump()});
        EXPECT_EQ(report.Failed, 1);
        EXPECT_EQ(report.Verified, 1);
        // The 16 characters are exactly the prefix up to the reason. A line that cannot be read is
        // named by its number alone, without game or round.
        EXPECT_EQ(DealVerifier::Describe(report.Rounds[1]).substr(0, 16), "line 2: FAILED: ");
    }
}

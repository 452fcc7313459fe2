/*
 * Replays a deal journal from top to bottom and gives every commitment, unreadable line and
 * unmatched reveal a verdict. Each line is parsed and checked for form first; a commitment then
 * becomes an open round, and a reveal closes the latest open round of its game and round number.
 * Open rounds are remembered as indices into the report, which stay right while the report grows.
 * The totals are counted after the last line, since a later reveal can still change a round's
 * result.
 */
#include "storage/DealVerifier.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "rules/DealCommitment.h"

namespace CorvaneLab {
namespace {

using Json = nlohmann::json;

// Capitals are refused, so a value has a single spelling and commitments can be compared as plain
// text.
bool IsLowerHex(const std::string& text, std::size_t digits) {
    return text.size() == digits &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Why the revealed deck is not a permutation of the deck, or empty.
std::string DeckProblem(const std::string& deck) {
    const std::optional<std::vector<Card>> cards = DealCommitment::ParseDeck(deck);
    if (!cards) return "the deck holds something that is not a card";
    // Exactly 52 cards with no card twice can only be the whole deck, so no separate search for
    // missing cards is needed.
    if (cards->size() != DealCommitment::DeckSize)
        return "the deck holds " + std::to_string(cards->size()) + " cards, not 52";
    std::bitset<DealCommitment::DeckSize> seen;
    for (const Card& card : *cards) {
        // Gives each card its own bit. With suits 1 to 4 and types 1 to 13 the index runs from
        // 1*13 + 1 - 14 = 0 to 4*13 + 13 - 14 = 51. A change to the numbering of either enum must
        // be matched here: `test` throws std::out_of_range for an index past the last bit.
        const std::size_t index = static_cast<std::size_t>(card.CardSuit) * 13 + static_cast<std::size_t>(card.CardType) - 14;
        if (seen.test(index)) return "the deck holds " + DealCommitment::CardText(card) + " twice";
        seen.set(index);
    }
    return {};
}

struct Line {
    std::string Game;
    std::int64_t Round = 0;
    std::string Commitment;
    bool Scripted = false;
    bool Reveal = false;
    std::string Salt, Deck;
};

// Reads one journal line; the error says what is wrong with it.
std::optional<Line> Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, bad text comes back as a discarded value, so one damaged line
    // does not end the whole check.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Line line;
    const auto game = json.find("game");
    const auto round = json.find("round");
    const auto commitment = json.find("commitment");
    const auto scripted = json.find("scripted");
    if (game == json.end() || !game->is_string() || round == json.end() || !round->is_number_integer() ||
        commitment == json.end() || !commitment->is_string() || scripted == json.end() || !scripted->is_boolean()) {
        error = "a line needs \"game\", \"round\", \"commitment\" and \"scripted\"";
        return std::nullopt;
    }
    line.Game = game->get<std::string>();
    line.Round = round->get<std::int64_t>();
    line.Commitment = commitment->get<std::string>();
    line.Scripted = scripted->get<bool>();
    if (!IsLowerHex(line.Commitment, 64)) {
        error = "the commitment is not 64 lowercase hex digits";
        return std::nullopt;
    }
    const auto salt = json.find("salt");
    const auto deck = json.find("deck");
    // True when just one of the two is present. With neither the line is a commitment, with both
    // it is a reveal.
    if ((salt == json.end()) != (deck == json.end())) {
        error = "a reveal needs both \"salt\" and \"deck\"";
        return std::nullopt;
    }
    if (salt != json.end()) {
        if (!salt->is_string() || !deck->is_string()) {
            error = "\"salt\" and \"deck\" must be texts";
            return std::nullopt;
        }
        line.Reveal = true;
        line.Salt = salt->get<std::string>();
        line.Deck = deck->get<std::string>();
    }
    return line;
}

} // namespace

DealVerifier::Report DealVerifier::Verify(std::istream& journal) {
    Report report;
    // Open commitments by game and round: indices into report.Rounds, latest last.
    std::map<std::pair<std::string, std::int64_t>, std::vector<std::size_t>> open;
    // Revealed rounds with their text, for repeated reveals.
    std::map<std::size_t, std::pair<std::string, std::string>> revealed;
    std::string text;
    std::size_t number = 0;
    while (std::getline(journal, text)) {
        ++number;
        // Blank lines are skipped but still counted, so the reported line numbers match the file.
        if (text.empty()) continue;
        std::string error;
        const std::optional<Line> line = Parse(text, error);
        if (!line) {
            Round bad;
            bad.Line = number;
            bad.Result = Outcome::Failed;
            bad.Reason = "unreadable: " + error;
            report.Rounds.push_back(std::move(bad));
            continue;
        }
        const auto key = std::make_pair(line->Game, line->Round);
        if (!line->Reveal) {
            Round round;
            round.Game = line->Game;
            round.Number = line->Round;
            round.Commitment = line->Commitment;
            round.Scripted = line->Scripted;
            round.Line = number;
            // The index is taken before the round is added, so it is the place the round is about
            // to get.
            open[key].push_back(report.Rounds.size());
            report.Rounds.push_back(std::move(round));
            continue;
        }

        std::vector<std::size_t>& waiting = open[key];
        // No commitment is waiting for this reveal: either it repeats one already handled, or
        // nothing was committed at its deal.
        if (waiting.empty()) {
            // The same reveal again for a round already checked changes nothing.
            bool repeated = false;
            for (auto& [index, seen] : revealed) {
                const Round& round = report.Rounds[index];
                if (round.Game == line->Game && round.Number == line->Round && round.Commitment == line->Commitment &&
                    seen == std::make_pair(line->Salt, line->Deck))
                    repeated = true;
            }
            if (repeated) continue;
            Round orphan;
            orphan.Game = line->Game;
            orphan.Number = line->Round;
            orphan.Commitment = line->Commitment;
            orphan.Line = number;
            orphan.Result = Outcome::Failed;
            orphan.Reason = "revealed without a commitment made at its deal";
            report.Rounds.push_back(std::move(orphan));
            continue;
        }
        const std::size_t index = waiting.back();
        waiting.pop_back();
        // The reference holds because nothing is added to report.Rounds in the rest of this pass.
        Round& round = report.Rounds[index];
        revealed[index] = {line->Salt, line->Deck};
        auto fail = [&round](std::string reason) {
            round.Result = Outcome::Failed;
            round.Reason = std::move(reason);
        };
        // The first check that fails gives the reason. The hash comes last, so it is computed only
        // from a salt of the right form and a complete deck.
        if (line->Commitment != round.Commitment) fail("the reveal names another commitment than the deal");
        else if (line->Scripted != round.Scripted) fail("the reveal changes whether the deal was scripted");
        else if (!IsLowerHex(line->Salt, 2 * DealCommitment::SaltBytes)) fail("the salt is not 32 lowercase hex digits");
        else if (const std::string deck = DeckProblem(line->Deck); !deck.empty()) fail(deck);
        else if (DealCommitment::Compute(line->Salt, line->Deck) != round.Commitment)
            fail("the revealed deck does not hash to the commitment made at the deal");
        else round.Result = Outcome::Verified;
    }
    // Orphaned reveals and unreadable lines count as failed. Open rounds have a total of their own
    // and do not keep the report from passing.
    for (const Round& round : report.Rounds) {
        switch (round.Result) {
        case Outcome::Verified: ++report.Verified; break;
        case Outcome::Open: ++report.Open; break;
        case Outcome::Failed: ++report.Failed; break;
        }
    }
    return report;
}

std::string DealVerifier::Describe(const Round& round) {
    std::string text = round.Game.empty() && round.Number == 0
                           ? "line " + std::to_string(round.Line)
                           : "game " + round.Game + " round " + std::to_string(round.Number) + " (line " +
                                 std::to_string(round.Line) + ")";
    switch (round.Result) {
    case Outcome::Verified:
        text += ": verified " + DealCommitment::Label(round.Commitment);
        if (round.Scripted) text += " (scripted deal, not random)";
        break;
    case Outcome::Open: text += ": open, not revealed yet"; break;
    case Outcome::Failed: text += ": FAILED: " + round.Reason; break;
    }
    return text;
}

} // namespace CorvaneLab

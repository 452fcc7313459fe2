/*
 * Plays prepared rounds through the game manager and returns their scores. The constructor
 * connects the statistics tracker to the manager, NewGame creates the record, and PlayRound resets
 * it, deals the hands, sets the turn and the way the round ended, and completes it. Deal and Cards
 * turn short texts into the hands that PlayRound takes. NewGame has to come before the first
 * PlayRound.
 */
#include "table/ResultPopupsHarness.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "rules/GameManager.h"

namespace CorvaneLab {

ResultPopupsHarness::ResultPopupsHarness() {
    Statistics = std::make_unique<StatisticsTracker>(Storage, std::vector<std::string>{});
    Statistics->SetGameSettings(Table.Settings);
    Table.Manager->SetStatistics(*Statistics);
}

void ResultPopupsHarness::NewGame(int winningScore) {
    Table.Context.MultiplayerGame = false;
    Table.Context.LocalGameProgress = Table.Manager->CreateNewGameSave(false);
    Table.Context.LocalGameProgress->WinningScore = winningScore;
    Statistics->OnNewGameStarted(false);
}

// The result refers to the last entry in the record's score list. Copy it if it is needed after
// the next PlayRound, which adds to that list, or the next NewGame, which replaces the record.
const RoundScore& ResultPopupsHarness::PlayRound(const PredefinedCardSet& cards, int attackerIndex, RoundEnd end) {
    GameSave* save = Table.Context.GameSave();
    if (save == nullptr) throw std::logic_error("PlayRound needs a game: call NewGame first");
    save->Reset();
    save->RoundNumber += 1;
    save->RoundScores.emplace_back();
    // A big gin holds eleven cards: deal ten and hand over the rest from the stock, as a draw would.
    PredefinedCardSet dealt = cards;
    const std::size_t perHand = static_cast<std::size_t>(Table.Settings.CardsPerHand);
    std::vector<Card> extras[2];
    for (int side = 0; side < 2; ++side) {
        std::vector<Card>& hand = side == 0 ? dealt.PlayerCards : dealt.OpponentCards;
        if (hand.size() > perHand) {
            // With ten cards per hand, an eleven-card hand passes its card at index 10 to the
            // extras and is cut to ten; a hand within the limit is dealt as it is.
            extras[side].assign(hand.begin() + static_cast<std::ptrdiff_t>(perHand), hand.end());
            hand.resize(perHand);
        }
    }
    Table.Manager->ApplyPredefinedCardSet(dealt);
    for (int side = 0; side < 2; ++side) {
        for (const Card& card : extras[side]) {
            bool found = false;
            // The extra card was not part of the deal, so it may lie in either pile. It is removed
            // from there before it joins the hand, or the same card would exist twice.
            for (std::vector<Card>* pile : {&save->StockPile, &save->DiscardPile}) {
                auto it = std::find(pile->begin(), pile->end(), card);
                if (found || it == pile->end()) continue;
                pile->erase(it);
                found = true;
            }
            // The card is in neither pile, so the round cannot be set up as asked.
            if (!found) throw std::logic_error("PlayRound: a card of the deal is in the other hand");
            save->Hands[static_cast<std::size_t>(side)].Push(card, CardLocations::Stock);
        }
    }
    // The dealer is the other side: attacker 0 gives dealer 1, attacker 1 gives dealer 0.
    save->DealerIndex = (attackerIndex + 1) % 2;
    save->CurrentPlayerIndex = attackerIndex;
    save->TurnNumber = 1;
    // Runs after the extras have been pushed, so the hands are processed with their full number of
    // cards.
    Table.Manager->ProcessHands();
    save->AttackerIndex = attackerIndex;
    // Each ending sets its own flag on the record before CompleteRound. A knock is the one case
    // with layoffs, and they must be done before the round is completed.
    switch (end) {
    case RoundEnd::Knock:
        save->Knocking = true;
        Table.Manager->TryLayoff();
        break;
    case RoundEnd::Gin: save->WentGin = true; break;
    case RoundEnd::BigGin: save->WentBigGin = true; break;
    case RoundEnd::NoMoreCards: save->NoMoreCards = true; break;
    }
    Table.Manager->CompleteRound();
    return save->RoundScores.back();
}

std::vector<Card> ResultPopupsHarness::Cards(std::string_view text) {
    std::vector<Card> cards;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(start, end - start);
        // After the last token this lies past the end of the text, which ends the loop.
        start = end + 1;
        // Skips the empty tokens that repeated spaces produce, and also single characters, which
        // cannot hold both a rank and a suit.
        if (token.size() < 2) continue;
        CardSuit suit = CardSuit::None;
        // The last character is the suit and the rest the rank, so \"10C\" splits into 10 and
        // clubs.
        switch (token.back()) {
        case 'C': suit = CardSuit::Clubs; break;
        case 'D': suit = CardSuit::Diamonds; break;
        case 'H': suit = CardSuit::Hearts; break;
        case 'S': suit = CardSuit::Spades; break;
        default: throw std::invalid_argument("bad suit in card text");
        }
        const std::string_view rank = token.substr(0, token.size() - 1);
        int value = 0;
        // Ranks other than the four letters are read as numbers; std::stoi throws if the text does
        // not start with one.
        if (rank == "A") value = 1;
        else if (rank == "J") value = 11;
        else if (rank == "Q") value = 12;
        else if (rank == "K") value = 13;
        else value = std::stoi(std::string(rank));
        cards.emplace_back(suit, static_cast<CardType>(value));
    }
    return cards;
}

PredefinedCardSet ResultPopupsHarness::Deal(std::string_view playerCards, std::string_view opponentCards) {
    PredefinedCardSet set;
    set.PlayerCards = Cards(playerCards);
    set.OpponentCards = Cards(opponentCards);
    return set;
}

} // namespace CorvaneLab

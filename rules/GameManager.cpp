#include "rules/GameManager.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include <fmt/format.h>

#include "common/CommonLogger.h"
#include "engine/platform/Random.h"
#include "rules/CardListExtensions.h"
#include "rules/DealCommitment.h"
#include "rules/ListExtensions.h"
#include "rules/RoundPoints.h"
#include "rules/SavedGameCheck.h"

namespace CorvaneLab {

namespace {

// The card the side on turn has just taken from the discard pile, if its last card came from there.
std::optional<Card> JustTakenFromDiscardPile(const Hand& hand) {
    // Depends on Hand keeping cards in the order they were pushed along with their source. Dealt
    // cards carry the source Stock, so a fresh hand yields no card here.
    const std::optional<CardInfo> last = hand.GetLastCard();
    if (last && last->Source == CardLocations::Discard) return last->Card;
    return std::nullopt;
}

// Stable, like the list sorts, but in place: a split's deadwood is a handful of cards and this runs
// after every move.
template <class Less>
void InsertionSort(std::vector<Card>& cards, Less less) {
    // The shift stops at the first card that is not greater, so equal cards keep their relative
    // order. With one card or none the loop body does not run.
    for (std::size_t i = 1; i < cards.size(); ++i) {
        const Card card = cards[i];
        std::size_t j = i;
        for (; j > 0 && less(card, cards[j - 1]); --j) cards[j] = cards[j - 1];
        cards[j] = card;
    }
}

// Whether the card could extend the meld at all: a necessary condition of TryFitIntoMeld, checked
// first because most deadwood cards fit no meld and the full check copies and sorts.
bool MayFitIntoMeld(const Meld& meld, Card card) {
    // An empty set has no rank to compare with and is refused, while an empty run may take a card.
    // A run of one card is passed on to the full check as well.
    if (meld.Cards.empty()) return meld.Type() != MeldTypes::Set;
    if (meld.Type() == MeldTypes::Set) return card.CardType == meld.Cards.front().CardType;
    if (meld.Cards.size() < 2) return true;
    const int rank = static_cast<int>(card.CardType);
    // A neighbour in rank is enough for a yes. For a run 5-6-7 and an 8 of the same suit, 5 and 6
    // do not match but 7 is 8 - 1, so the answer is true; a 9 finds no neighbour and is refused
    // without the full check.
    for (const Card& held : meld.Cards) {
        if (held.CardSuit != card.CardSuit) return false;
        const int heldRank = static_cast<int>(held.CardType);
        if (heldRank == rank - 1 || heldRank == rank + 1) return true;
    }
    return false;
}

// Section headers of a split record: what follows and how many cards, so that the record reads back
// one way only (whatever odd cards a hand may hold).
enum class SplitSection : int { Order = 1, Cards = 2, Run = 3, Set = 4, Deadwood = 5 };
Card SplitHeader(SplitSection section, std::size_t count) {
    // The suit None keeps a header from being equal to a card that has a suit. The type number
    // combines both parts: a set of three cards gives 4 * 1000 + 3 = 4003, and a deadwood list of
    // two gives 5002.
    return Card(CardSuit::None, static_cast<CardType>(static_cast<int>(section) * 1000 + static_cast<int>(count)));
}
SplitSection MeldSection(const Meld& meld) { return meld.Type() == MeldTypes::Set ? SplitSection::Set : SplitSection::Run; }

void RemoveFromRemaining(std::vector<Card>& remaining, Card card) {
    // Checked before the search, because an undefined card is not in the deck either and would
    // otherwise be reported as dealt twice.
    if (!card.IsDefined()) throw std::logic_error(fmt::format("Card {0} is not a card of the deck", card.ToString()));
    const auto it = std::find(remaining.rbegin(), remaining.rend(), card);
    if (it == remaining.rend())
        throw std::logic_error(fmt::format("Card {0} is dealt twice by the card set", card.ToString()));
    // A reverse iterator's base is one place past the card it refers to, so it is advanced once
    // before base() to erase the card that was found. The other cards keep their order.
    remaining.erase(std::next(it).base());
}

} // namespace

GameManager::GameManager(CorvaneLab::MeldCalculator& meldCalculator, IGameSaveStore* gameRepository,
                         CorvaneLab::GameContext& gameContext, const CorvaneLab::GameSettings& gameSettings)
    : _meldCalculator(meldCalculator), _gameRepository(gameRepository), _gameContext(gameContext),
      _gameSettings(gameSettings) {}

// The common entry for operations that cannot work without a game: it throws instead of returning
// null. Queries that accept having no game, such as HasActiveGame and GetLastRoundScore, ask the
// context directly.
GameSave& GameManager::Record() const {
    GameSave* save = _gameContext.GameSave();
    if (save == nullptr) throw std::logic_error("Game context has no current game");
    return *save;
}

Hand& GameManager::CurrentHand() const { return _gameContext.CurrentHand(); }

// The caller owns the new record; it is not placed in the context here. The online tier supplies
// the winning score of a multiplayer game and the preferences that of a local one.
std::unique_ptr<GameSave> GameManager::CreateNewGameSave(bool multiplayer) const {
    auto save = std::make_unique<GameSave>();
    save->Hands = {Hand(), Hand()};
    save->WinningScore = multiplayer ? _tier->CurrentTierWinningScore() : _preferences->WinningScore();
    save->AILevel = _levels->GetAILevel(multiplayer);
    save->GameId = NewGameId();
    return save;
}

// Draws eight bytes from the same source as the deal salts and writes them as hexadecimal text.
std::string GameManager::NewGameId() const {
    std::array<std::uint8_t, 8> bytes{};
    _salts->Fill(bytes.data(), bytes.size());
    return DealCommitment::Hex(bytes.data(), bytes.size());
}

void GameManager::CommitDeal(bool scripted) {
    GameSave& save = Record();
    // Must come before the new seal: save.Deal is overwritten below, and the salt of an earlier
    // deal that was not yet revealed would be lost with it.
    RevealDeal();
    if (save.GameId.empty()) save.GameId = NewGameId();  // a game saved before deals were committed
    std::array<std::uint8_t, DealCommitment::SaltBytes> salt{};
    _salts->Fill(salt.data(), salt.size());
    // Seals the cards as they lie in the record at this moment, so the callers first finish
    // placing the deck. Changing the order of the cards between this call and the deal would break
    // the commitment.
    save.Deal = DealCommitment::Seal(DealCommitment::DealOrder(save), salt, scripted);
    // Set before the journal is told, so that the journal sees the deal with its round number.
    save.Deal.Round = save.RoundNumber;
    _dealJournal->OnDealCommitted(save);
}

void GameManager::RevealDeal() {
    GameSave& save = Record();
    // Makes repeated calls harmless: CompleteRound reveals the deal, and the next CommitDeal calls
    // this again without a second journal entry. A record without a commitment has nothing to
    // reveal.
    if (save.Deal.Commitment.empty() || save.Deal.Revealed) return;
    save.Deal.Revealed = true;
    _dealJournal->OnDealRevealed(save);
}

std::vector<Card> GameManager::CreateShuffledDeck() const {
    std::vector<Card> deck;
    // Four suits of thirteen ranks give 52 cards, reserved at once so that the list does not grow
    // while it is filled.
    deck.reserve(CardSuits.size() * CardTypes.size());
    for (CardSuit suit : CardSuits)
        for (CardType type : CardTypes) deck.emplace_back(suit, type);
    ListExtensions::Shuffle(deck);
    return deck;
}

void GameManager::ShuffleCards() {
    GameSave& save = Record();
    // Pushing a full deck onto leftover cards would put the same card into play twice, so the
    // record has to be reset first.
    if (!save.StockPile.empty()) throw std::logic_error("The stock must be empty before shuffling");
    const std::vector<Card> deck = CreateShuffledDeck();
    save.StockPile.reserve(deck.size());
    // The last card of the shuffled list is the top of the stock, the first to be dealt.
    for (const Card& card : deck) CardListExtensions::Push(save.StockPile, card);
    CommitDeal(false);
}

void GameManager::PickDealer() {
    GameSave& save = Record();
    // RoundNumber must already be that of the round being dealt. The dealer is used as an index
    // into the two hands, so it has to be 0 or 1.
    if (save.RoundNumber <= 1)
        save.DealerIndex = Engine::Random::Shared().Range(0, 2);
    else
        PickNextDealer();
}

void GameManager::PickNextDealer() {
    GameSave& save = Record();
    // Switches 0 to 1 and 1 to 0, counting from the dealer of the previous round, which must
    // therefore still be in the record.
    save.DealerIndex = (save.DealerIndex + 1) % 2;
}

// Deals one card at a time in turn, starting with the side that does not deal, and then turns up
// the first discard. With ten cards per hand, 52 cards leave 52 - 20 - 1 = 31 in the stock. The
// hands are not split here; ProcessHands has to follow.
void GameManager::DistributeCards() {
    GameSave& save = Record();
    const std::int32_t dealer = save.DealerIndex;
    const std::int32_t nonDealer = (dealer + 1) % 2;
    for (std::int32_t i = 0; i < _gameSettings.CardsPerHand; ++i) {
        // The two cards are drawn in separate statements so that the order of drawing is fixed:
        // the first goes to the non-dealer. Two calls inside one argument list could be evaluated
        // in either order.
        const Card a = CardListExtensions::Pop(save.StockPile);
        const Card b = CardListExtensions::Pop(save.StockPile);
        save.Hands.at(nonDealer).Push(a, CardLocations::Stock);
        save.Hands.at(dealer).Push(b, CardLocations::Stock);
    }
    CardListExtensions::Push(save.DiscardPile, CardListExtensions::Pop(save.StockPile));
}

bool GameManager::TryApplyTutorialRound(const TutorialRound* round) {
    if (round == nullptr || !round->CardSet) return false;
    // The dealer is set before the cards are applied, because applying them seals the deal from
    // the record. When there is no round or card set, the method has returned by now and the
    // record is unchanged.
    Record().DealerIndex = round->IsPlayerDealer ? GameContext::PlayerIndex : GameContext::OpponentIndex;
    ApplyPredefinedCardSet(*round->CardSet);
    return true;
}

// Takes the named cards out of a shuffled deck and then fills the gaps from what is left, so a
// random card cannot repeat a named one. Cards are added to whatever the hands and piles hold, so
// these must be empty beforehand.
void GameManager::ApplyPredefinedCardSet(const PredefinedCardSet& cardSet) {
    GameSave& save = Record();
    const std::int32_t perHand = _gameSettings.CardsPerHand;
    // Checked before the first card is placed. Too few cards are fine, since the hand is filled up
    // further down.
    if (static_cast<std::int32_t>(cardSet.PlayerCards.size()) > perHand ||
        static_cast<std::int32_t>(cardSet.OpponentCards.size()) > perHand)
        throw std::logic_error(fmt::format("A card set may deal at most {0} cards per hand", perHand));

    std::vector<Card> remaining = CreateShuffledDeck();
    const std::int32_t deckSize = static_cast<std::int32_t>(remaining.size());
    Hand& player = save.Hands.at(GameContext::PlayerIndex);
    Hand& opponent = save.Hands.at(GameContext::OpponentIndex);

    for (const Card& card : cardSet.PlayerCards) {
        RemoveFromRemaining(remaining, card);
        player.Push(card, CardLocations::Stock);
    }
    for (const Card& card : cardSet.OpponentCards) {
        RemoveFromRemaining(remaining, card);
        opponent.Push(card, CardLocations::Stock);
    }
    for (const Card& card : cardSet.StockPile) {
        RemoveFromRemaining(remaining, card);
        CardListExtensions::Push(save.StockPile, card);
    }
    // A discard card without a suit means that the set names none, and the top of the remaining
    // deck is turned up instead.
    if (cardSet.DiscardCard.CardSuit != CardSuit::None) {
        RemoveFromRemaining(remaining, cardSet.DiscardCard);
        CardListExtensions::Push(save.DiscardPile, cardSet.DiscardCard);
    } else {
        CardListExtensions::Push(save.DiscardPile, CardListExtensions::Pop(remaining));
    }
    while (static_cast<std::int32_t>(player.CardInfos.size()) < perHand)
        player.Push(CardListExtensions::Pop(remaining), CardLocations::Stock);
    while (static_cast<std::int32_t>(opponent.CardInfos.size()) < perHand)
        opponent.Push(CardListExtensions::Pop(remaining), CardLocations::Stock);

    // What is left after two full hands and one discard: for 52 cards and ten per hand, 52 - 2 *
    // 10 - 1 = 31. Random cards are pushed after the named stock cards, so they are drawn before
    // them when the set names just part of the stock.
    const std::int32_t stockSize = deckSize - 2 * perHand - 1;
    while (static_cast<std::int32_t>(save.StockPile.size()) < stockSize)
        CardListExtensions::Push(save.StockPile, CardListExtensions::Pop(remaining));
    // Comes after the last pile is filled, because the seal covers the cards as they lie now.
    CommitDeal(true);
}

// The order matters: the reset must empty the stock before ShuffleCards checks it, and the round
// number must be raised before CommitDeal copies it and PickDealer reads it. The hands are split
// at the end, once both are full.
void GameManager::StartRandomRound() {
    GameSave& save = Record();
    save.Reset();
    save.RoundNumber += 1;
    save.RoundScores.emplace_back();
    ShuffleCards();
    PickDealer();
    DistributeCards();
    ProcessHands();
}

void GameManager::ProcessHands() {
    for (Hand& hand : Record().Hands) ProcessHand(hand);
}

int GameManager::WriteSplit(const Hand& hand, CardSortOrder order, std::array<Card, SplitRecord::Capacity>& items) {
    // Three headers for the order, the cards and the deadwood, plus one for each meld. Ten cards
    // in two melds of three with four deadwood cards need 3 + 10 + 4 + 2 * (1 + 3) = 25 places.
    // The length is counted first, so a split that does not fit returns -1 before anything is
    // written.
    std::size_t length = 3 + hand.CardInfos.size() + hand.Deadwood.size();
    for (const Meld& meld : hand.Melds) length += 1 + meld.Cards.size();
    if (length > items.size()) return -1;
    Card* out = items.data();
    *out++ = SplitHeader(SplitSection::Order, static_cast<std::size_t>(order));
    *out++ = SplitHeader(SplitSection::Cards, hand.CardInfos.size());
    for (const CardInfo& info : hand.CardInfos) *out++ = info.Card;
    for (const Meld& meld : hand.Melds) {
        *out++ = SplitHeader(MeldSection(meld), meld.Cards.size());
        out = std::copy(meld.Cards.begin(), meld.Cards.end(), out);
    }
    *out++ = SplitHeader(SplitSection::Deadwood, hand.Deadwood.size());
    std::copy(hand.Deadwood.begin(), hand.Deadwood.end(), out);
    return static_cast<int>(length);
}

void GameManager::RecordSplit(const Hand& hand) {
    // A hand keeps the slot it already has; a new hand takes the one at _nextSplit. Afterwards
    // _nextSplit points to the slot not just written: the first hand takes slot 0 and leaves 1,
    // the second takes slot 1 and leaves 0. A third hand so replaces the split recorded longest
    // ago.
    std::size_t slot = _splits[0].Owner == &hand ? 0 : _splits[1].Owner == &hand ? 1 : _nextSplit;
    if (slot == _nextSplit) _nextSplit = 1 - _nextSplit;
    SplitRecord& record = _splits[slot];
    // The address is a key for comparison and is not followed later. Should another hand come to
    // lie at the same address, the comparison of contents in KeepsSplitWithout tells them apart.
    record.Owner = &hand;
    record.Length = WriteSplit(hand, _gameSettings.CardSortOrder, record.Items);
}

// Discarding a deadwood card leaves the best split of the other cards unchanged, melds and order
// included: their candidate melds are the old ones without the card, in the same relative order.
// That order holds unless the card's rank keeps a set of three (four of the rank were held), where
// the sets of that rank may move among the others; that case is searched again. The hand must still
// hold exactly the split last computed for it.
bool GameManager::KeepsSplitWithout(const Hand& hand, Card card) const {
    if (!hand.IsCardInDeadwood(card)) return false;
    int sameRank = 0;
    for (const CardInfo& info : hand.CardInfos)
        if (info.Card.CardType == card.CardType) ++sameRank;
    // The count includes the card itself, so 4 means that a set of three would remain without it.
    if (sameRank > 3) return false;
    const SplitRecord* record = _splits[0].Owner == &hand ? &_splits[0] : _splits[1].Owner == &hand ? &_splits[1] : nullptr;
    // With no record for this hand, or one that was too long, nothing can be proven and the caller
    // has to search again.
    if (record == nullptr || record->Length < 0) return false;
    // Compared in the layout WriteSplit uses, stopping at the first difference.
    const Card* item = record->Items.data();
    const Card* const end = item + record->Length;
    // Moves on by one item for each match and fails at the end of the record, so a hand that is
    // longer than the recorded one cannot read past it.
    const auto next = [&](Card expected) { return item != end && *item++ == expected; };
    // The sort order is compared too: if the setting has changed since the last split, the
    // deadwood must be sorted anew even though the cards are the same.
    if (!next(SplitHeader(SplitSection::Order, static_cast<std::size_t>(_gameSettings.CardSortOrder))) ||
        !next(SplitHeader(SplitSection::Cards, hand.CardInfos.size())))
        return false;
    for (const CardInfo& info : hand.CardInfos)
        if (!next(info.Card)) return false;
    for (const Meld& meld : hand.Melds) {
        if (!next(SplitHeader(MeldSection(meld), meld.Cards.size()))) return false;
        for (const Card& held : meld.Cards)
            if (!next(held)) return false;
    }
    if (!next(SplitHeader(SplitSection::Deadwood, hand.Deadwood.size()))) return false;
    for (const Card& held : hand.Deadwood)
        if (!next(held)) return false;
    // A matching beginning is not enough; the record must also be used up.
    return item == end;
}

// Computes melds and deadwood afresh from the hand's cards, which Reset leaves in place. It must
// run after a change to the cards, except where KeepsSplitWithout shows the split still holds. The
// shared buffer _handCards means that two hands cannot be split at the same time on one manager.
void GameManager::ProcessHand(Hand& hand) {
    hand.Reset();
    _handCards.clear();
    for (const CardInfo& info : hand.CardInfos) _handCards.push_back(info.Card);
    // The deadwood list is filled in place, keeping its storage from the last split.
    hand.Melds = _meldCalculator.FindOptimalMelds(_handCards, hand.Deadwood, 3);
    // The orders of CardListExtensions::SortForRun and SortForSet.
    const auto rank = [](const Card& card) { return static_cast<int>(card.CardType); };
    const auto suit = [](const Card& card) { return static_cast<int>(card.CardSuit); };
    // By suit, a 4 and a 9 of clubs stand together; otherwise two fours of different suits do. The
    // second key settles ties, so the order does not depend on how the search listed the cards.
    if (_gameSettings.CardSortOrder == CardSortOrder::Suit)
        InsertionSort(hand.Deadwood, [&](const Card& a, const Card& b) {
            return suit(a) != suit(b) ? suit(a) < suit(b) : rank(a) < rank(b);
        });
    else
        InsertionSort(hand.Deadwood, [&](const Card& a, const Card& b) {
            return rank(a) != rank(b) ? rank(a) < rank(b) : suit(a) < suit(b);
        });
    // Recorded after sorting, since the comparison in KeepsSplitWithout includes the deadwood
    // order.
    RecordSplit(hand);
}

Card GameManager::TakeFromStock() {
    GameSave& save = Record();
    const Card card = CardListExtensions::Pop(save.StockPile);
    Hand& hand = CurrentHand();
    // The card goes to the end of the hand with the source Stock, so JustTakenFromDiscardPile
    // finds nothing and the card may be discarded again at once.
    hand.Push(card, CardLocations::Stock);
    ProcessHand(hand);
    return card;
}

Card GameManager::TakeFromDiscard() {
    GameSave& save = Record();
    const Card card = CardListExtensions::Pop(save.DiscardPile);
    Hand& hand = CurrentHand();
    // This source marks the card as the one that GetCardAfterGinOrKnock must not pick. The mark
    // lasts as long as the card is the last in the hand.
    hand.Push(card, CardLocations::Discard);
    save.FirstCardTaken = true;
    ProcessHand(hand);
    return card;
}

void GameManager::Discard(Card discardedCard) {
    Hand& hand = CurrentHand();
    // Discarding a card the side does not hold would put a second copy into play.
    if (!hand.Contains(discardedCard))
        throw std::logic_error(fmt::format("Card {0} is not in the current hand", discardedCard.ToString()));
    // Has to be asked before the card leaves the hand, because the check needs the card in the
    // deadwood and the hand equal to its record.
    const bool keepsSplit = KeepsSplitWithout(hand, discardedCard);
    hand.Pop(discardedCard);
    CardListExtensions::Push(Record().DiscardPile, discardedCard);
    // When the split is kept, the record still describes the hand before the discard. A second
    // discard without a take in between would therefore not match and would lead to a full search.
    if (!keepsSplit) ProcessHand(hand);
}

void GameManager::Pass() {
    _sounds->PlaySound(Sfx::Pass);
    Record().PassedTimes += 1;
}

void GameManager::Knock() {
    _sounds->PlaySound(Sfx::Knock);
    GameSave& save = Record();
    save.Knocking = true;
    // The attacker is whoever is on turn now, so the call must be made before the turn passes on.
    // TryLayoff and CompleteRound read this index later to tell the two sides apart; the gin calls
    // set it the same way.
    save.AttackerIndex = save.CurrentPlayerIndex;
}

void GameManager::Gin() {
    _sounds->PlaySound(Sfx::Gin);
    GameSave& save = Record();
    save.WentGin = true;
    save.AttackerIndex = save.CurrentPlayerIndex;
}

void GameManager::BigGin() {
    _sounds->PlaySound(Sfx::BigGin);
    GameSave& save = Record();
    save.WentBigGin = true;
    save.AttackerIndex = save.CurrentPlayerIndex;
}

Card GameManager::GetCardAfterGinOrKnock() const {
    const GameSave& save = Record();
    const Hand& hand = CurrentHand();
    if (save.WentGin) {
        // The single deadwood card; should the best split leave more than one card, or only the card
        // just taken from the discard pile (which may not go back), the card whose discard leaves no
        // deadwood is the one that makes the gin.
        const std::optional<Card> justTaken = JustTakenFromDiscardPile(hand);
        // Comparing with an empty optional counts as different, so after a draw from the stock a
        // single deadwood card is returned straight away.
        if (hand.Deadwood.size() == 1 && hand.Deadwood.front() != justTaken) return hand.Deadwood.front();
        const DeadwoodValueInfo info =
            _meldCalculator.MinimumDeadwoodAfterDiscard(hand.GetCards(), justTaken);
        // A value above 0 means that no permitted discard clears the deadwood; the first deadwood
        // card is then returned, or the default card if there is none.
        return info.Value == 0 ? info.CardToBeDiscarded : (hand.Deadwood.empty() ? Card() : hand.Deadwood.front());
    }
    // The best discard is searched over the whole hand, not just the deadwood, with the card just
    // taken from the discard pile excluded. A big gin reaches the last return, as it has no card
    // to lay down.
    if (save.Knocking)
        return _meldCalculator.MinimumDeadwoodAfterDiscard(hand.GetCards(), JustTakenFromDiscardPile(hand))
            .CardToBeDiscarded;
    return Card();
}

std::vector<Card> GameManager::GetRemainingCards() const {
    const GameSave& save = Record();
    std::vector<Card> cards = save.Hands.at(GameContext::OpponentIndex).GetCards();
    cards.insert(cards.end(), save.StockPile.begin(), save.StockPile.end());
    return cards;
}

bool GameManager::CanUseHint() const { return _preferences->HintsOn(); }

void GameManager::SaveGame(std::optional<StateNames> currentState) {
    // The checks run from the expected cases to the odd ones: online play and a missing repository
    // are silent, while a missing game or state is logged. In none of these cases is anything
    // written.
    if (_gameContext.MultiplayerGame) return;
    if (_gameRepository == nullptr) return;
    const GameSave* save = _gameContext.LocalGameProgress.get();
    if (save == nullptr) {
        CommonLogger::LogWarn("Could not save the game: there is no game in progress");
        return;
    }
    std::optional<StateNames> state = currentState ? currentState : _flowState->CurrentStateId();
    if (!state) {
        CommonLogger::LogWarn("Could not save the game: no state to resume in");
        return;
    }
    // A launch is not a state to resume in, so it is replaced by the wait for the side that did
    // not deal: with the opponent as dealer, the player is to move.
    if (*state == StateNames::LaunchGame)
        state = save->DealerIndex == GameContext::OpponentIndex ? StateNames::WaitForPlayer
                                                                : StateNames::WaitForOpponent;
    _gameRepository->SaveLastState(*state);
    _gameRepository->SetGameSave(*save);
}

bool GameManager::IsPlayable(const GameSave& gameSave) {
    if (gameSave.Hands.size() != 2 || gameSave.RoundScores.empty()) return false;
    auto isSide = [](std::int32_t index) { return index == 0 || index == 1; };
    if (!isSide(gameSave.CurrentPlayerIndex) || !isSide(gameSave.DealerIndex) || !isSide(gameSave.AttackerIndex))
        return false;
    std::unordered_set<Card> seen;
    // Inserting a card that is already in the set reports false, so one test covers undefined
    // cards and duplicates across both hands and both piles.
    auto add = [&seen](const Card& card) { return card.IsDefined() && seen.insert(card).second; };
    for (const Hand& hand : gameSave.Hands)
        for (const CardInfo& info : hand.CardInfos)
            if (!add(info.Card)) return false;
    for (const Card& card : gameSave.StockPile)
        if (!add(card)) return false;
    for (const Card& card : gameSave.DiscardPile)
        if (!add(card)) return false;
    // Duplicates are already ruled out, so the count alone shows whether the deck is complete: 51
    // means that a card is lost.
    return seen.size() == CardSuits.size() * CardTypes.size();
}

std::string GameManager::ResumeProblem(const GameSave& gameSave, StateNames state) const {
    const std::int32_t full = _gameSettings.CardsPerHand;
    // Relies on there being two hands, which IsPlayable has checked before this method is called.
    const auto size = [&gameSave](std::int32_t side) {
        return static_cast<std::int32_t>(gameSave.Hands.at(static_cast<std::size_t>(side)).CardInfos.size());
    };
    const auto sizes = [&] { return std::to_string(size(0)) + " and " + std::to_string(size(1)) + " cards"; };
    const bool anyCall = gameSave.Knocking || gameSave.WentGin || gameSave.WentBigGin || gameSave.NoMoreCards;
    switch (state) {
    case StateNames::WaitForPlayer:
    case StateNames::WaitForOpponent: {
        // Between turns both hands are full; within a turn the side on turn may hold one card more.
        const std::int32_t onTurn = state == StateNames::WaitForPlayer ? GameContext::PlayerIndex : GameContext::OpponentIndex;
        const std::int32_t other = 1 - onTurn;
        // With ten cards per hand, the waiting side must hold 10 and the side on turn 10 or 11,
        // the latter after taking a card and before discarding.
        if (size(other) != full || (size(onTurn) != full && size(onTurn) != full + 1))
            return "hands of " + sizes() + " in " + std::string(StateNamesName(state));
        // An extra card belongs to a turn in progress, so the record has to name the same side as
        // being on turn.
        if (size(onTurn) == full + 1 && gameSave.CurrentPlayerIndex != onTurn)
            return "side " + std::to_string(onTurn) + " holds a card too many while side " +
                   std::to_string(gameSave.CurrentPlayerIndex) + " is on turn";
        if (anyCall) return "a call is recorded in " + std::string(StateNamesName(state));
        return {};
    }
    case StateNames::HandDisclosure: {
        if (!anyCall) return "a hand disclosure without a knock, gin, big gin or end of the stock";
        // Only a big gin is shown with its eleven cards.
        const std::int32_t attacker = gameSave.WentBigGin ? gameSave.AttackerIndex : -1;
        for (std::int32_t side = 0; side < 2; ++side)
            if (size(side) != (side == attacker ? full + 1 : full)) return "hands of " + sizes() + " at the disclosure";
        return {};
    }
    case StateNames::GameResult:
        if (!gameSave.IsGameFinished(_gameSettings)) return "a game result for a game that is not finished";
        return {};
    default: return {};
    }
}

bool GameManager::TryLoadSavedGame(std::optional<StateNames>& lastSavedState) {
    lastSavedState.reset();
    if (_gameRepository == nullptr) return false;
    std::optional<GameSave> save =
        _gameRepository->GetGameSave(_preferences->WinningScore(), _preferences->OfferedWinningScores());
    if (!save || save->Hands.empty()) return false;
    lastSavedState = _gameRepository->GetLastState();
    if (save->IsGameFinished(_gameSettings)) {
        // A game closed on its last round result (or on its game result) still has its game result to
        // show; an abandoned or otherwise finished game is not resumed.
        const bool resultPending = !save->GameAbandoned && (lastSavedState == StateNames::RoundResult ||
                                                            lastSavedState == StateNames::GameResult);
        if (!resultPending) {
            lastSavedState.reset();
            return false;
        }
        lastSavedState = StateNames::GameResult;
    }
    // A record that does not hold the deck exactly once, whose rounds, deal or result do not add up,
    // or whose hands or calls do not fit its state, cannot be played on: it is kept aside and a new
    // game starts.
    std::string problem;
    if (!lastSavedState) problem = "no state to resume in is stored with it";
    else if (!IsPlayable(*save)) problem = "it is not a game in play (cards, sides or round scores)";
    else problem = SavedGameCheck::Check(*save, _gameSettings);
    if (problem.empty()) problem = ResumeProblem(*save, *lastSavedState);
    if (!problem.empty()) {
        const std::string keptAs = _gameRepository->KeepAsideGameSave();
        const std::string keptText = keptAs.empty() ? std::string("(nothing)") : keptAs;
        // A stored state that reads as none was warned about by the repository already.
        if (!lastSavedState && _gameRepository->HasLastState())
            CommonLogger::Log("The saved game at key {0} has no state to resume in; it is kept as {1} and a new game starts",
                              _gameRepository->GameSaveKeyName(), keptText);
        else
            CommonLogger::LogWarn("The saved game at key {0} cannot be resumed: {1}; it is kept as {2} and a new game starts",
                                  _gameRepository->GameSaveKeyName(), problem, keptText);
        lastSavedState.reset();
        return false;
    }
    _gameContext.LocalGameProgress = std::make_unique<GameSave>(std::move(*save));
    for (Hand& hand : _gameContext.LocalGameProgress->Hands) ProcessHand(hand);
    return true;
}

void GameManager::KeepAsideSavedGame(const std::string& why) {
    if (_gameRepository == nullptr) return;
    const std::string keptAs = _gameRepository->KeepAsideGameSave();
    CommonLogger::LogWarn("The saved game at key {0} cannot be resumed: {1}; it is kept as {2} and a new game starts",
                          _gameRepository->GameSaveKeyName(), why, keptAs.empty() ? std::string("(nothing)") : keptAs);
}

bool GameManager::HasActiveGame() const {
    const GameSave* save = _gameContext.GameSave();
    return save != nullptr && !save->IsGameFinished(_gameSettings);
}

LayoffResult GameManager::TryLayoff() {
    GameSave& save = Record();
    LayoffResult result;
    if (!save.WentGin && !save.WentBigGin && !save.NoMoreCards) {
        Hand& attacker = save.Hands.at(save.AttackerIndex);
        Hand& defender = save.Hands.at(save.DefenderIndex());
        if (!attacker.Melds.empty()) {
            const std::size_t before = defender.Deadwood.size();
            bool laidOff = true;
            while (laidOff && !defender.Deadwood.empty()) {
                laidOff = false;
                for (std::size_t i = defender.Deadwood.size(); i-- > 0;) {
                    const Card card = defender.Deadwood[i];
                    for (Meld& meld : attacker.Melds) {
                        if (!MayFitIntoMeld(meld, card) || !CorvaneLab::MeldCalculator::TryFitIntoMeld(meld, card))
                            continue;
                        defender.Deadwood.erase(defender.Deadwood.begin() + static_cast<std::ptrdiff_t>(i));
                        ListExtensions::Remove(defender.CardInfos,
                                               [card](const CardInfo& info) { return info.Card == card; });
                        attacker.CardInfos.emplace_back(card, CardLocations::None);
                        result.MovedCards.push_back(card);
                        laidOff = true;
                        break;
                    }
                }
            }
            result.Success = defender.Deadwood.size() < before;
        }
        result.Undercut = RoundPoints::IsUndercut(attacker.GetDeadwoodValue(), defender.GetDeadwoodValue());
    }
    save.Undercut = result.Undercut;
    return result;
}

void GameManager::CompleteRound() {
    RoundScore* score = GetLastRoundScore();
    if (score == nullptr) throw std::logic_error("The round has no round score to complete");
    GameSave& save = Record();
    score->PlayerDeadwood = save.Hands.at(GameContext::PlayerIndex).GetDeadwoodValue();
    score->OpponentDeadwood = save.Hands.at(GameContext::OpponentIndex).GetDeadwoodValue();
    score->NoMoreCards = save.NoMoreCards;

    const bool playersCall = save.AttackerIndex == GameContext::PlayerIndex;
    const RoundPoints::Award award = RoundPoints::ForRoundEnd(_gameSettings, save.WentBigGin, save.WentGin, save.Undercut);
    score->BonusType = award.BonusType;
    if (award.BonusType != RoundBonusTypes::None) {
        score->PlayerBonus = playersCall ? award.CallerBonus : award.DefenderBonus;
        score->OpponentBonus = playersCall ? award.DefenderBonus : award.CallerBonus;
    }

    const bool finished = save.IsGameFinished(_gameSettings);
    if (finished) {
        CorvaneLab::GameResult result;
        result.PlayerGameScore = save.PlayerScore(_gameSettings);
        result.OpponentGameScore = save.OpponentScore(_gameSettings);
        result.PlayerBoxBonus = GetRoundsWon() * _gameSettings.BoxBonus;
        result.OpponentBoxBonus = GetRoundsLost() * _gameSettings.BoxBonus;
        if (result.PlayerGameScore > result.OpponentGameScore)
            result.PlayerGameBonus = _gameSettings.GameBonus;
        else
            result.OpponentGameBonus = _gameSettings.GameBonus;
        save.GameResult = result;
    }

    RevealDeal();
    _statistics->OnRoundFinished(_gameContext);
    if (finished) {
        _analytics->OnGameFinished(save);
        _levels->OnGameFinished();
    }
}

RoundScore* GameManager::GetLastRoundScore() const {
    GameSave* save = _gameContext.GameSave();
    if (save == nullptr || save->RoundScores.empty()) return nullptr;
    // Points into the list of round scores, so it must not be kept beyond the start of the next
    // round, which appends an entry and may move the others.
    return &save->RoundScores.back();
}

RoundScore* GameManager::GetRoundScore(std::int32_t roundNumber) const {
    GameSave* save = _gameContext.GameSave();
    // The test for numbers below 1 stands before the cast, as a negative number would become a
    // huge index. Round 1 is entry 0.
    if (save == nullptr || roundNumber < 1 || static_cast<std::size_t>(roundNumber) > save->RoundScores.size()) {
        CommonLogger::LogWarn("Round score for round number {0} is not defined", roundNumber);
        return nullptr;
    }
    return &save->RoundScores[static_cast<std::size_t>(roundNumber) - 1];
}

std::int32_t GameManager::GetRoundsWon() const {
    const GameSave* save = _gameContext.GameSave();
    if (save == nullptr) return 0;
    std::int32_t count = 0;
    // A round with equal scores counts as neither won nor lost, so the two counts can add up to
    // less than the number of rounds.
    for (const RoundScore& score : save->RoundScores)
        if (score.GetPlayerScore(_gameSettings) > score.GetOpponentScore(_gameSettings)) ++count;
    return count;
}

std::int32_t GameManager::GetRoundsLost() const {
    const GameSave* save = _gameContext.GameSave();
    if (save == nullptr) return 0;
    std::int32_t count = 0;
    for (const RoundScore& score : save->RoundScores)
        if (score.GetPlayerScore(_gameSettings) < score.GetOpponentScore(_gameSettings)) ++count;
    return count;
}

} // namespace CorvaneLab

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/StateNames.h"
#include "rules/Card.h"
#include "rules/GameContext.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"
#include "rules/Hand.h"
#include "rules/LayoffResult.h"
#include "rules/MeldCalculator.h"
#include "rules/PredefinedCardSet.h"
#include "rules/RoundScore.h"
#include "rules/TutorialRound.h"

#include "rules/IComputerLevels.h"
#include "rules/IDealJournal.h"
#include "rules/ISaltSource.h"
#include "rules/IGameAnalytics.h"
#include "common/IGameFlowState.h"
#include "rules/IGameSaveStore.h"
#include "rules/IGameSounds.h"
#include "rules/IOnlineTier.h"
#include "rules/IRoundStatistics.h"
#include "rules/IRulesPreferences.h"

namespace CorvaneLab {

// The rules engine of one game: creates the record, deals, applies each move of the side on turn,
// keeps both hands split into their best melds, lays off, scores, and saves and restores the game.
// It decides nothing; the game flow calls it only for legal moves (see GameComputer). Every operation
// works on the context's current record.
//
// Collaborators of later subsystems are reached through the seams (Set...); each defaults to a
// stand-alone behaviour so the rules run on their own (tools, tests).
class GameManager {
public:
    // Deck order: suit by suit, each from ace to king (A♣ first, K♠ last).
    static inline const std::vector<CardSuit> CardSuits = {CardSuit::Clubs, CardSuit::Diamonds, CardSuit::Hearts,
                                                           CardSuit::Spades};
    static inline const std::vector<CardType> CardTypes = {
        CardType::Ace,  CardType::Two,   CardType::Three, CardType::Four,  CardType::Five,
        CardType::Six,  CardType::Seven, CardType::Eight, CardType::Nine,  CardType::Ten,
        CardType::Jack, CardType::Queen, CardType::King};

    // `gameRepository` may be null (simulations): saving and loading then do nothing. All references
    // must outlive the manager.
    GameManager(CorvaneLab::MeldCalculator& meldCalculator, IGameSaveStore* gameRepository,
                CorvaneLab::GameContext& gameContext, const CorvaneLab::GameSettings& gameSettings);

    CorvaneLab::GameContext& GameContext() const { return _gameContext; }
    const CorvaneLab::GameSettings& GameSettings() const { return _gameSettings; }
    CorvaneLab::MeldCalculator& MeldCalculator() const { return _meldCalculator; }

    // Seams (see each interface); the references must outlive the manager.
    void SetPreferences(IRulesPreferences& preferences) { _preferences = &preferences; }
    void SetComputerLevels(IComputerLevels& levels) { _levels = &levels; }
    void SetOnlineTier(IOnlineTier& tier) { _tier = &tier; }
    void SetSounds(IGameSounds& sounds) { _sounds = &sounds; }
    void SetAnalytics(IGameAnalytics& analytics) { _analytics = &analytics; }
    void SetStatistics(IRoundStatistics& statistics) { _statistics = &statistics; }
    void SetFlowState(IGameFlowState& flowState) { _flowState = &flowState; }
    void SetDealJournal(IDealJournal& journal) { _dealJournal = &journal; }
    void SetSaltSource(ISaltSource& salts) { _salts = &salts; }

    // A new record with two empty hands, the winning score and the computer level of a new game.
    std::unique_ptr<GameSave> CreateNewGameSave(bool multiplayer) const;

    // Dealing a random round (after the record was reset, its round number raised and an empty
    // round score appended). The shuffle commits to the deck at once (the record's Deal); from then
    // on the cards leave the stock in exactly that order.
    void ShuffleCards();
    // Round 1: a random dealer; later rounds: the other side (PickNextDealer).
    void PickDealer();
    void PickNextDealer();
    void DistributeCards();
    // Deals a scripted round instead; false when the round or its card set is absent.
    bool TryApplyTutorialRound(const TutorialRound* round);
    // Deals the fixed cards and fills the gaps at random. The set must name each card at most once
    // and no more than CardsPerHand cards per hand (checked: a bad set is a programming fault).
    // Committed as a scripted deal.
    void ApplyPredefinedCardSet(const PredefinedCardSet& cardSet);
    // Reveals the round's salt and deck to the deal journal, once; CompleteRound does it, and the
    // flow when a round is abandoned.
    void RevealDeal();
    // Convenience for headless play: reset, raise the round number, append an empty round score,
    // shuffle, pick the dealer, deal and split both hands. Turn fields are left to the caller.
    void StartRandomRound();

    void ProcessHands();
    void ProcessHand(Hand& hand);

    // Moves of the current side.
    Card TakeFromStock();
    Card TakeFromDiscard();
    void Discard(Card discardedCard);
    void Pass();
    void Knock();
    void Gin();
    void BigGin();

    // After a gin the hand's single deadwood card; after a knock the card whose discard leaves the
    // least deadwood (never the card just taken from the discard pile); otherwise the default card.
    Card GetCardAfterGinOrKnock() const;
    // The opponent's cards (hand order) then the stock (bottom to top).
    std::vector<Card> GetRemainingCards() const;
    bool CanUseHint() const;

    // Saves the single-player record with the state to resume in (the flow's current state when none
    // is given). Online games are never saved.
    void SaveGame(std::optional<StateNames> currentState = std::nullopt);
    bool TryLoadSavedGame(std::optional<StateNames>& lastSavedState);
    // Keeps the stored record aside (".broken") before a new game replaces it, for a loaded game the
    // flow cannot resume after all, and logs why and where it went.
    void KeepAsideSavedGame(const std::string& why);
    bool HasActiveGame() const;

    // Round completion.
    LayoffResult TryLayoff();
    void CompleteRound();
    RoundScore* GetLastRoundScore() const;
    // Entry `roundNumber`, counted from 1; none (with a warning) beyond the list.
    RoundScore* GetRoundScore(std::int32_t roundNumber) const;
    std::int32_t GetRoundsWon() const;
    std::int32_t GetRoundsLost() const;

private:
    GameSave& Record() const;
    Hand& CurrentHand() const;
    std::vector<Card> CreateShuffledDeck() const;
    // Seals the deal now on the record (see DealCommitment::DealOrder) and journals it; a deal still
    // unrevealed is revealed first.
    void CommitDeal(bool scripted);
    std::string NewGameId() const;
    // Whether the record is sound enough to resume: two hands, the 52 cards each once, sides that are
    // 0 or 1 and the current round's score entry.
    static bool IsPlayable(const GameSave& gameSave);
    // Empty when the hands and call flags fit the state the record was saved in; otherwise what is
    // wrong. States without such rules pass.
    std::string ResumeProblem(const GameSave& gameSave, StateNames state) const;

    CorvaneLab::MeldCalculator& _meldCalculator;
    IGameSaveStore* _gameRepository;
    CorvaneLab::GameContext& _gameContext;
    const CorvaneLab::GameSettings& _gameSettings;

    IRulesPreferences* _preferences = &IRulesPreferences::Defaults();
    IComputerLevels* _levels = &IComputerLevels::Fixed();
    IOnlineTier* _tier = &IOnlineTier::None();
    IGameSounds* _sounds = &IGameSounds::Silent();
    IGameAnalytics* _analytics = &IGameAnalytics::None();
    IRoundStatistics* _statistics = &IRoundStatistics::None();
    IGameFlowState* _flowState = &IGameFlowState::None();
    IDealJournal* _dealJournal = &IDealJournal::None();
    ISaltSource* _salts = &ISaltSource::Shared();
    // The cards of the hand being split, kept between calls so a move allocates nothing for them.
    std::vector<Card> _handCards;

    // A hand's cards, melds and deadwood (and the deadwood order) written out flat, each part after a
    // header with its size, to tell that a hand still holds exactly the split last computed for it
    // (see Discard).
    struct SplitRecord {
        static constexpr int Capacity = 64;
        const Hand* Owner = nullptr;
        int Length = -1;  // -1: nothing recorded (or too long to record)
        std::array<Card, Capacity> Items;
    };
    static int WriteSplit(const Hand& hand, CardSortOrder order, std::array<Card, SplitRecord::Capacity>& items);
    void RecordSplit(const Hand& hand);
    bool KeepsSplitWithout(const Hand& hand, Card card) const;
    std::array<SplitRecord, 2> _splits;
    std::size_t _nextSplit = 0;
};

} // namespace CorvaneLab

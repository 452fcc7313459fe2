#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/SingletonComponent.h"
#include "engine/core/Event.h"
#include "online/MultiplayerRecords.h"
#include "online/MultiplayerRepository.h"
#include "online/MultiplayerSettings.h"
#include "online/Tier.h"
#include "rules/IOnlineTier.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "table/ITriggerSink.h"

namespace CorvaneLab {

class GameContext;
class GameManager;

// Online play as the player sees it: their profile and points, the league tiers with the generated
// leaderboards, the generated opponent of the current game, the opponent-emoji switch, and the
// forfeit of an online game left in the background too long. Everything is loaded when the component
// is created; every change is stored at once.
class MultiplayerController : public SingletonComponent<MultiplayerController>, public IOnlineTier {
public:
    using Clock = std::chrono::system_clock;

    using Translator = std::function<std::string(const std::string&)>;

    // Over the game's preference store, or over the given storage (which must outlive the controller).
    // Terms are translated by `translate` (without one a term stands for itself).
    explicit MultiplayerController(CorvaneLab::MultiplayerSettings settings, IGameStorage* storage = nullptr,
                                   Translator translate = nullptr);
    ~MultiplayerController() override;

    // Wiring, before the scene starts; the references must outlive the controller.
    void AttachGame(GameContext& context, GameManager& manager, ITriggerSink& triggers);
    void SetTranslator(Translator translate);
    // The local clock the absence is measured with (tests give their own).
    void SetClock(std::function<Clock::time_point()> now) { _now = std::move(now); }

    const CorvaneLab::MultiplayerSettings& MultiplayerSettings() const { return _settings; }
    // Until the player names themselves, the name is the default name in the current language, read
    // when asked for (the language is chosen after the profile loads, and may change).
    const CorvaneLab::PlayerProfile& PlayerProfile() const;
    std::int32_t PlayerPoints() const { return _points; }
    const std::string& CurrentFakeOpponentName() const { return _opponentName; }
    const std::vector<Tier>& Tiers() const { return _tiers; }
    // Tiers are held by id: Load() makes the list anew.
    const Tier* CurrentTier() const { return TierById(_currentId); }
    const Tier* NextTier() const { return TierById(_nextId); }
    const Tier* PreviousTier() const { return TierById(_previousId); }
    // The tier of this id; none for none or an id that names no tier.
    const Tier* TierById(const std::optional<std::string>& id) const;
    bool HigherTierUnlocked() const { return _higherTierUnlocked; }
    void ClearHigherTierUnlocked() { _higherTierUnlocked = false; }
    bool OpponentEmojisEnabled() const { return _emojisEnabled; }
    bool HasChangedPlayerName() const { return _hasChangedPlayerName; }

    Engine::Event<> PlayerNameChanged;
    Engine::Event<> TierChanged;
    // A promotion, with the tier reached (analytics listens).
    Engine::Event<const Tier&> TierPromoted;

    // Loads profile, points, tiers with their leaderboards, the current tier and the emoji switch, in
    // that order. Runs when the component is created unless it ran before (the scene under
    // construction creates its components late, so whoever needs the tiers sooner loads first).
    void Load();
    bool IsLoaded() const { return _loaded; }

    // A new online game: the mode flag, a record at the tier's winning score and a drawn computer
    // level, the tier remembered in the context and a new opponent name.
    void SetupMultiplayerGame();
    // Books one finished (or forfeited) online game and returns the points added.
    std::int32_t ProcessPoints(bool win);
    std::string GenerateFakePlayerName() const;
    // The names of a comma-separated list: empty pieces dropped, blanks kept.
    static std::vector<std::string> SplitNames(const std::string& list);
    // `number` entries with points in the range and names all different, drawn from the names list.
    std::vector<LeaderboardEntry> GenerateFakeLeaderboardEntries(std::int32_t number, std::int32_t fromPoints,
                                                                 std::int32_t toPoints) const;
    // Gives every entry whose name is empty or repeats an earlier one a name from the list no entry
    // has; true when any name changed.
    bool MakeNamesDistinct(std::vector<LeaderboardEntry>& entries) const;
    // Promotion and demotion by the points.
    void UpdateCurrentTier();
    void SavePoints();
    void SaveCurrentTier();
    bool ToggleOpponentEmojisEnabled();
    void SetPlayerName(const std::string& newPlayerName);

    // The current tier's opponent levels as (level, weight) pairs, for the computer player's draw.
    std::vector<std::pair<int, int>> CurrentOpponentLevels() const;

    // IOnlineTier.
    std::int32_t CurrentTierWinningScore() const override;
    std::string CurrentTierId() const override;

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

private:
    std::optional<std::string> NextId(std::size_t index) const;

    CorvaneLab::MultiplayerSettings _settings;
    PlayerPrefsGameStorage _ownStorage;
    MultiplayerRepository _repository;
    std::function<std::string(const std::string&)> _translate;
    std::function<Clock::time_point()> _now;
    GameContext* _context = nullptr;
    GameManager* _manager = nullptr;
    ITriggerSink* _triggers = nullptr;

    mutable CorvaneLab::PlayerProfile _profile;
    std::int32_t _points = 0;
    std::string _opponentName;
    std::vector<Tier> _tiers;
    std::optional<std::string> _currentId;
    std::optional<std::string> _nextId;
    std::optional<std::string> _previousId;
    bool _higherTierUnlocked = false;
    bool _emojisEnabled = true;
    bool _hasChangedPlayerName = false;
    std::optional<Clock::time_point> _pausedAt;
    bool _loaded = false;
};

} // namespace CorvaneLab

#include "online/MultiplayerController.h"

#include <algorithm>
#include <set>
#include <string>

#include "common/CommonLogger.h"
#include "engine/platform/Random.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "storage/Counters.h"

namespace CorvaneLab {

MultiplayerController::MultiplayerController(CorvaneLab::MultiplayerSettings settings, IGameStorage* storage,
                                             Translator translate)
    : _settings(std::move(settings)), _repository(storage ? *storage : _ownStorage), _now([] { return Clock::now(); }) {
    SetTranslator(std::move(translate));
}

void MultiplayerController::SetTranslator(Translator translate) {
    if (!translate) translate = [](const std::string& term) { return term; };
    _translate = std::move(translate);
}

MultiplayerController::~MultiplayerController() = default;

// The three are kept as plain pointers and must outlive their use here. Until they are attached,
// SetupMultiplayerGame only logs an error and a return from the background forfeits nothing.
void MultiplayerController::AttachGame(GameContext& context, GameManager& manager, ITriggerSink& triggers) {
    _context = &context;
    _manager = &manager;
    _triggers = &triggers;
}

void MultiplayerController::OnCreate() {
    SingletonComponent<MultiplayerController>::OnCreate();
    if (!_loaded) Load();
}

void MultiplayerController::Load() {
    _loaded = true;
    _higherTierUnlocked = false;
    // 1. Profile: the stored one names the player; otherwise the default name, not stored yet.
    if (std::optional<CorvaneLab::PlayerProfile> stored = _repository.GetPlayerProfile()) {
        _profile = *stored;
        _hasChangedPlayerName = true;
    } else {
        _profile = CorvaneLab::PlayerProfile{};
        _hasChangedPlayerName = false;
    }
    // 2. Points.
    _points = _repository.GetPlayerPoints();
    // 3. Tiers, each with a leaderboard that fits it.
    _tiers.clear();
    _tiers.reserve(_settings.Tiers.size());
    for (const TierData& data : _settings.Tiers) {
        TierSave save{data.Id, {}};
        if (data.PlayersPerTier > 1) {
            const std::optional<TierSave> stored = _repository.GetTierSave(data.Id);
            const auto wanted = static_cast<std::size_t>(data.PlayersPerTier - 1);
            if (stored && stored->TierId == data.Id && stored->LeaderboardEntries.size() == wanted) {
                save = *stored;
                // Leagues made before names were kept apart can show one name twice.
                if (MakeNamesDistinct(save.LeaderboardEntries)) _repository.SaveTier(save);
            } else {
                if (stored)
                    CommonLogger::LogWarn("The stored leaderboard of tier {0} does not fit the tier; a new one is made",
                                          data.Id);
                save.LeaderboardEntries =
                    GenerateFakeLeaderboardEntries(data.PlayersPerTier - 1, data.FromPoints, data.ToPoints);
                _repository.SaveTier(save);
            }
        }
        _tiers.emplace_back(&data, &save);
    }
    // 4. Current tier: the stored id, else the first tier.
    _currentId = _nextId = _previousId = std::nullopt;
    const std::string storedId = _repository.GetCurrentTierId();
    const Tier* current = storedId.empty() ? nullptr : TierById(storedId);
    if (current == nullptr) {
        if (!storedId.empty()) CommonLogger::LogWarn("The stored tier {0} names no tier; starting in the first", storedId);
        current = &_tiers.front();
    }
    _currentId = current->Id();
    for (std::size_t i = 0; i < _tiers.size(); ++i)
        if (&_tiers[i] == current) _nextId = NextId(i);
    // 5. The points decide the tier.
    UpdateCurrentTier();
    // 6. Emojis.
    _emojisEnabled = _repository.GetOpponentEmojisEnabled();
}

const CorvaneLab::PlayerProfile& MultiplayerController::PlayerProfile() const {
    if (!_hasChangedPlayerName) _profile.Name = _translate(_settings.DefaultPlayerNameTerm);
    return _profile;
}

const Tier* MultiplayerController::TierById(const std::optional<std::string>& id) const {
    if (!id) return nullptr;
    for (const Tier& tier : _tiers)
        if (tier.Id() == *id) return &tier;
    return nullptr;
}

std::optional<std::string> MultiplayerController::NextId(std::size_t index) const {
    if (index + 1 >= _tiers.size()) return std::nullopt;
    return _tiers[index + 1].Id();
}

void MultiplayerController::SetupMultiplayerGame() {
    if (_context == nullptr || _manager == nullptr) {
        CommonLogger::LogError("MultiplayerController: no game attached; cannot set up an online game");
        return;
    }
    _context->MultiplayerGame = true;
    _context->MultiplayerGameProgress = _manager->CreateNewGameSave(true);
    _context->CurrentGameTierId = _currentId;
    _opponentName = GenerateFakePlayerName();
}

std::int32_t MultiplayerController::ProcessPoints(bool win) {
    const Tier* current = CurrentTier();
    const std::int32_t amount = current ? current->GetReward(win) : 0;
    // A total past either end of an int32 would wrap to the other end.
    _points = Counters::Sum(_points, amount);
    SavePoints();
    UpdateCurrentTier();
    return amount;
}

// Empty parts are dropped and spaces are kept: "A,,B," gives A and B. The loop also runs with
// start equal to the size, which handles a trailing comma and an empty list.
std::vector<std::string> MultiplayerController::SplitNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string::npos ? list.size() : comma;
        if (end > start) names.push_back(list.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

std::string MultiplayerController::GenerateFakePlayerName() const {
    const std::vector<std::string> names = SplitNames(_settings.FakeOpponentNames);
    if (names.empty()) return {};
    // Relies on Range leaving out its upper end, since the size itself is no valid index. Draws
    // are independent, so a leaderboard can hold the same name twice.
    return names[static_cast<std::size_t>(Engine::Random::Shared().Range(0, static_cast<int>(names.size())))];
}

namespace {

// The first name from `start` on (round the list) that no one has yet; past the list, the names again
// with a number ("Ann 2"). Takes it.
std::string TakeFreeName(const std::vector<std::string>& names, std::size_t start, std::set<std::string>& taken) {
    if (names.empty()) return {};
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[(start + k) % names.size()];
        if (taken.insert(name).second) return name;
    }
    for (int again = 2;; ++again)
        for (std::size_t k = 0; k < names.size(); ++k) {
            std::string name = names[(start + k) % names.size()] + " " + std::to_string(again);
            if (taken.insert(name).second) return name;
        }
}

} // namespace

std::vector<LeaderboardEntry> MultiplayerController::GenerateFakeLeaderboardEntries(std::int32_t number,
                                                                                    std::int32_t fromPoints,
                                                                                    std::int32_t toPoints) const {
    const std::vector<std::string> names = SplitNames(_settings.FakeOpponentNames);
    std::set<std::string> taken;
    std::vector<LeaderboardEntry> entries;
    entries.reserve(number > 0 ? static_cast<std::size_t>(number) : 0);
    for (std::int32_t i = 0; i < number; ++i) {
        LeaderboardEntry entry;
        if (!names.empty()) {
            // One draw per name as ever; a name already on the board gives way to the next free one.
            const int drawn = Engine::Random::Shared().Range(0, static_cast<int>(names.size()));
            entry.PlayerName = TakeFreeName(names, static_cast<std::size_t>(drawn), taken);
        }
        // An empty range (the open last tier) gives everyone its lower end.
        entry.Points = Engine::Random::Shared().Range(fromPoints, toPoints);
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool MultiplayerController::MakeNamesDistinct(std::vector<LeaderboardEntry>& entries) const {
    std::vector<std::string> names = SplitNames(_settings.FakeOpponentNames);
    if (names.empty()) names.push_back(_translate(_settings.DefaultPlayerNameTerm));
    std::set<std::string> taken;
    std::vector<LeaderboardEntry*> renamed;
    for (LeaderboardEntry& entry : entries)
        if (entry.PlayerName.empty() || !taken.insert(entry.PlayerName).second) renamed.push_back(&entry);
    for (LeaderboardEntry* entry : renamed) {
        const auto at = std::find(names.begin(), names.end(), entry->PlayerName);
        entry->PlayerName = TakeFreeName(names, at == names.end() ? 0 : static_cast<std::size_t>(at - names.begin()), taken);
    }
    return !renamed.empty();
}

void MultiplayerController::UpdateCurrentTier() {
    const Tier* current = CurrentTier();
    if (current == nullptr) return;
    for (std::size_t i = 0; i < _tiers.size(); ++i) {
        const Tier& tier = _tiers[i];
        if (!tier.IsInside(_points)) continue;
        if (tier.Index() < current->Index() && !current->CanBeDemoted()) continue;
        const bool change = tier.Id() != current->Id();
        if (change && tier.Index() > current->Index()) {
            _previousId = current->Id();
            _higherTierUnlocked = true;
            TierPromoted.Invoke(tier);
        }
        _currentId = tier.Id();
        SaveCurrentTier();
        _nextId = NextId(i);
        if (change) TierChanged.Invoke();
        return;
    }
}

void MultiplayerController::SavePoints() { _repository.SavePlayerPoints(_points); }

void MultiplayerController::SaveCurrentTier() {
    if (const Tier* current = CurrentTier()) _repository.SaveCurrentTierId(current->Id());
}

bool MultiplayerController::ToggleOpponentEmojisEnabled() {
    _emojisEnabled = !_emojisEnabled;
    _repository.SetOpponentEmojisEnabled(_emojisEnabled);
    return _emojisEnabled;
}

void MultiplayerController::SetPlayerName(const std::string& newPlayerName) {
    _profile.Name = newPlayerName;
    _repository.SavePlayerProfile(_profile);
    // Load sets the same flag when it finds a stored profile, so the choice of a name survives a
    // restart.
    _hasChangedPlayerName = true;
    PlayerNameChanged.Invoke();
}

std::vector<std::pair<int, int>> MultiplayerController::CurrentOpponentLevels() const {
    std::vector<std::pair<int, int>> levels;
    if (const Tier* current = CurrentTier())
        for (const MultiplayerAILevelData& level : current->FakeOpponentAILevels())
            levels.emplace_back(level.AILevel, level.Probability);
    return levels;
}

std::int32_t MultiplayerController::CurrentTierWinningScore() const {
    const Tier* current = CurrentTier();
    return current ? current->WinningScore() : IOnlineTier::CurrentTierWinningScore();
}

std::string MultiplayerController::CurrentTierId() const { return _currentId.value_or(std::string()); }

void MultiplayerController::OnApplicationPause(bool paused) {
    if (paused) {
        _pausedAt = _now();
        return;
    }
    // The time is taken out and cleared first, so each pause counts once and a resume without a
    // pause does nothing.
    const std::optional<Clock::time_point> pausedAt = _pausedAt;
    _pausedAt.reset();
    if (!pausedAt || _context == nullptr || _triggers == nullptr || !_context->MultiplayerGame) return;
    const GameSave* save = _context->MultiplayerGameProgress.get();
    if (save == nullptr || save->IsGameFinished()) return;
    const std::chrono::duration<double> away = _now() - *pausedAt;
    // Only more than the limit forfeits: with a limit of 60, a return after exactly 60 seconds
    // plays on and one after 61 triggers the forfeit.
    if (away.count() > _settings.MaxInactivityTimeInMinimized) {
        CommonLogger::Log("The online game was left for {0:.0f} s; it is forfeited", away.count());
        _triggers->Trigger(StateTrigger::MultiplayerAfk);
    }
}

} // namespace CorvaneLab

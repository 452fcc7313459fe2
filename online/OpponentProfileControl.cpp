#include "online/OpponentProfileControl.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "online/MultiplayerController.h"
#include "rules/RandomUtils.h"

namespace CorvaneLab {

namespace {
bool Chance(float chance) { return Engine::Random::Shared().Value() < chance; }
float Draw(FloatRange range) { return Engine::Random::Shared().Range(range.X, range.Y); }
} // namespace

bool OpponentProfileControl::CanUseEmoji() const {
    if (!_allowEmojis || _notUsingEmojis || Settings == nullptr) return false;
    // Measured on the game clock, which Update advances, not on wall time.
    if (_timeSinceGameStart - _lastUsedEmojiAt < Settings->OpponentEmojiCooldownSeconds) return false;
    return Controller == nullptr || Controller->OpponentEmojisEnabled();
}

void OpponentProfileControl::Awake() {
    // The level's name follows a change of language at once; an online opponent's name is no term.
    _languageChanged = _texts.LanguageChanged.Connect([this] {
        if (!_multiplayerGame && OfflineName) ShowName(OfflineName());
    });
}

void OpponentProfileControl::OnDestroy() { _languageChanged.Reset(); }

void OpponentProfileControl::OnGameLaunch(bool multiplayerGame) {
    ProfileControl::OnGameLaunch(multiplayerGame);
    StopAllRoutines();
    _shown.clear();
    if (!multiplayerGame || Settings == nullptr) {
        ShowName(OfflineName ? OfflineName() : std::string());
        _allowEmojis = false;
        return;
    }
    if (Controller) ShowName(Controller->CurrentFakeOpponentName());
    _timeSinceGameStart = 0;
    _nextRandomEmojiAttemptAt = 0;
    _allowEmojis = true;
    _lastUsedEmojiAt = -Settings->OpponentEmojiCooldownSeconds;
    _notUsingEmojis = Chance(Settings->OpponentDoesntUseEmojis);
    _canEmoteRandomly = Chance(Settings->OpponentUsesEmojiRandomlyPerGameChance);
    _canReflectEmojis = Chance(Settings->OpponentReflectsPlayersEmojiPerGame);
    TryEmoji(Settings->OpponentUsesEmojiOnGameStart, Settings->OpponentEmojiOnGamestart);
}

void OpponentProfileControl::OnNewRound() {
    _allowEmojis = _multiplayerGame;
    if (Settings) TryEmoji(Settings->OpponentUsesEmojiOnRoundStart, Settings->OpponentEmojiOnRoundStart);
}

void OpponentProfileControl::OnRoundLose() {
    if (Settings) TryEmoji(Settings->OpponentUsesEmojiOnPlayerRoundLose, Settings->OpponentEmojiOnPlayerRoundLose);
}

void OpponentProfileControl::OnRoundDraw() {
    if (Settings) TryEmoji(Settings->OpponentUsesEmojiOnRoundDraw, Settings->OpponentEmojiOnRoundDraw);
}

void OpponentProfileControl::OnRoundWin() {
    if (Settings) TryEmoji(Settings->OpponentUsesEmojiOnPlayerRoundWin, Settings->OpponentEmojiOnPlayerRoundWin);
}

void OpponentProfileControl::OnPlayerKnockOrGin() {
    if (Settings) TryEmoji(Settings->OpponentUsesEmojiOnPlayerKnockOrGin, Settings->OpponentEmojiOnPlayerKnockOrGin);
}

void OpponentProfileControl::OnKnockOrGin() {
    if (Settings) TryEmoji(Settings->OpponentUsesEmojiOnKnockOrGin, Settings->OpponentEmojiOnKnockOrGin);
}

// Mirrors the player's emoji without a list; both the per-game habit and a fresh roll must agree.
void OpponentProfileControl::OnPlayerEmoji(EmojiType type) {
    if (Settings && CanUseEmoji() && _canReflectEmojis && Chance(Settings->OpponentReflectsPlayersEmoji)) Show(type);
}

void OpponentProfileControl::TryEmoji(float chance, const std::vector<EmojiChance>& list) {
    if (!CanUseEmoji() || !Chance(chance) || list.empty()) return;
    long long weights = 0;
    // Negative weights count as zero, and a list with no positive weight leaves before the pick.
    for (const EmojiChance& entry : list) weights += entry.Probability > 0 ? entry.Probability : 0;
    if (weights <= 0) return;
    Show(RandomUtils::PickRandomItem(list, [](const EmojiChance& entry) { return entry.Probability; }).EmojiType);
}

void OpponentProfileControl::Show(EmojiType type) {
    if (Settings == nullptr) return;
    bool known = false;
    for (const EmojiData& emoji : Settings->Emojis) known = known || emoji.Type == type;
    if (!known) return;
    // Claims the cooldown before the delay, so another event cannot queue a second emoji meanwhile
    // unless the delay outlasts the cooldown. An unknown type returns earlier and costs nothing.
    _lastUsedEmojiAt = _timeSinceGameStart;
    StartRoutine(ShowAfterDelay(type));
}

Engine::Routine OpponentProfileControl::ShowAfterDelay(EmojiType type) {
    co_await Engine::WaitSeconds(Draw(Settings->OpponentEmojiDelay));
    // The switch may have been turned off, or the round ended, while the opponent "typed".
    if (!_allowEmojis || (Controller && !Controller->OpponentEmojisEnabled())) co_return;
    // Restarts the cooldown from the moment of display: accepted at 10 with a 2 second delay and a
    // 5 second cooldown, the next is possible from 17.
    _lastUsedEmojiAt = _timeSinceGameStart;
    _shown.emplace_back(_timeSinceGameStart, type);
    ShowEmoji(type);
}

std::optional<double> OpponentProfileControl::NextUpdateDue() const {
    std::optional<double> due = ProfileControl::NextUpdateDue();
    if (Settings == nullptr || !_canEmoteRandomly || !_allowEmojis || _notUsingEmojis) return due;
    if (Controller != nullptr && !Controller->OpponentEmojisEnabled()) return due;
    const double at = std::max(_nextRandomEmojiAttemptAt, _lastUsedEmojiAt + Settings->OpponentEmojiCooldownSeconds);
    const double attempt = Engine::Time::Now() + std::max(0.0, at - _timeSinceGameStart);
    if (!due || attempt < *due) due = attempt;
    return due;
}

void OpponentProfileControl::Update(float deltaTime) {
    ProfileControl::Update(deltaTime);
    _timeSinceGameStart += deltaTime;
    if (Settings == nullptr || !_canEmoteRandomly || !CanUseEmoji()) return;
    // Zero means no attempt has been made this game, so the first comes without waiting.
    if (_nextRandomEmojiAttemptAt != 0 && _timeSinceGameStart < _nextRandomEmojiAttemptAt) return;
    // Set before the roll, so a failed roll also waits a full period.
    _nextRandomEmojiAttemptAt = _timeSinceGameStart + Draw(Settings->OpponentUsesEmojiRandomlyPeriod);
    if (Chance(Settings->OpponentUsesEmojiRandomly) && !Settings->OpponentRandomEmojis.empty())
        TryEmoji(1.0f, Settings->OpponentRandomEmojis);
}

} // namespace CorvaneLab

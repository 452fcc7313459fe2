#pragma once
#include <functional>
#include <string>
#include <vector>

#include "online/MultiplayerRecords.h"
#include "online/ProfileControl.h"

namespace Engine {
class Localization;
}

namespace CorvaneLab {

class MultiplayerController;

// The opponent's panel: the computer level's name (OfflineName) or the generated opponent's name online,
// and online the emojis it sends by chance at the moments of the
// game (start, rounds, calls, answers to the player's emojis, now and then at random), never two within
// the cooldown and never while its per-game draw says it does not use emojis.
class OpponentProfileControl : public ProfileControl {
public:
    MultiplayerController* Controller = nullptr;
    // The name in games against the computer: the level played.
    std::function<std::string()> OfflineName;

    // The texts whose change of language renames the level; they must outlive the control.
    explicit OpponentProfileControl(Engine::Localization& texts) : _texts(texts) {}

    void Awake() override;
    void OnDestroy() override;
    void OnGameLaunch(bool multiplayerGame) override;
    void OnNewRound();
    void OnRoundLose();
    void OnRoundDraw();
    void OnRoundWin();
    void OnPlayerKnockOrGin();
    void OnKnockOrGin();
    void OnPlayerEmoji(EmojiType type);
    // The round (or game) is over: no emojis until the next round starts.
    void OnRoundOver() { _allowEmojis = false; }

    bool CanUseEmoji() const;
    double TimeSinceGameStart() const { return _timeSinceGameStart; }
    // Emojis shown this game, in order (their moments since the game started).
    const std::vector<std::pair<double, EmojiType>>& Shown() const { return _shown; }
    bool NotUsingEmojis() const { return _notUsingEmojis; }

    void Update(float deltaTime) override;
    // Beside the turn timer: the next random emoji attempt, once the cooldown allows one.
    std::optional<double> NextUpdateDue() const override;

private:
    void TryEmoji(float chance, const std::vector<EmojiChance>& list);
    Engine::Localization& _texts;
    Engine::Subscription _languageChanged;
    void Show(EmojiType type);
    Engine::Routine ShowAfterDelay(EmojiType type);

    double _timeSinceGameStart = 0;
    double _lastUsedEmojiAt = 0;
    double _nextRandomEmojiAttemptAt = 0;
    bool _allowEmojis = true;
    bool _notUsingEmojis = false;
    bool _canEmoteRandomly = false;
    bool _canReflectEmojis = false;
    std::vector<std::pair<double, EmojiType>> _shown;
};

} // namespace CorvaneLab

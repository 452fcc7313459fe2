#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "online/EmojiType.h"

namespace Engine {
class AlphaGroup;
class Image;
class RectTransform;
class Text;
}

namespace CorvaneLab {

class ITriggerSink;
class MultiplayerSettings;

// A side's panel on the table: the side's name, the marker of the side on turn, the turn timer of online
// play (text and bar; when it runs out the game is told TimerEnd, once) and the bubble that shows the
// side's emojis.
class ProfileControl : public Engine::Component {
public:
    // Each side's bubble has its own id, so one side's emoji never cuts the other's short.
    int EmojiShowcaseAnimationId = 33560;

    Engine::Text* PlayerName = nullptr;
    // The name's box starts at NameLeft (panel space); online it leaves room for the timer.
    float NameLeft = 0;
    float NameWidth = 0;
    float NameWidthWithTimer = 0;
    Engine::Text* Timer = nullptr;
    Engine::Object* CurrentTurnPanel = nullptr;
    // The bar's top anchor shows the share of the turn left.
    Engine::RectTransform* TimerFill = nullptr;
    Engine::Object* TimerBar = nullptr;
    Engine::Vec2 CommonPosition{0, 0};
    Engine::Vec2 DisclosurePosition{0, 0};
    Engine::AlphaGroup* EmojiShowcaseContainer = nullptr;
    Engine::Image* EmojiShowcaseImage = nullptr;
    double EmojiShowcaseFadeInOutDuration = 0.2;
    double EmojiShowcaseDuration = 2.0;

    // Collaborators; they must outlive the control.
    const MultiplayerSettings* Settings = nullptr;
    ITriggerSink* Triggers = nullptr;
    // While it answers true (a popup covers the table) the turn timer stands still.
    std::function<bool()> IsTimerPaused;

    virtual void Setup();
    virtual void OnGameLaunch(bool multiplayerGame);
    void OnActionStart();
    void OnActionEnd();
    void OnTurnEnd();
    void UpdatePosition(bool disclosure);
    void StartTimer(float seconds);
    void StopTimer();
    void ShowEmoji(EmojiType type);
    // The name at a readable size; one too long for its box ends in an ellipsis.
    void ShowName(const std::string& name);

    bool IsTimerRunning() const { return _timerRunning; }
    float RemainingTime() const { return _remainingTime; }
    bool IsMultiplayerGame() const { return _multiplayerGame; }
    // "0:15" below a minute (rounded seconds), "1:40" from a minute on.
    static std::string TimerText(float remainingSeconds);

    void Update(float deltaTime) override;
    // While the timer runs: when its bar next moves a step or its text changes, and when it ends.
    std::optional<double> NextUpdateDue() const override;

protected:
    bool _multiplayerGame = false;

private:
    void ShowTimer();

    float _remainingTime = 0;
    float _startingTime = 0;
    bool _timerRunning = false;
    float _turnTimeSeconds = 15;
    // How often a running timer's bar moves: about a pixel at the table's size, without redrawing
    // it every frame.
    static constexpr double BarStepSeconds = 0.1;
};

} // namespace CorvaneLab

#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/native/IAdStandInView.h"

namespace Engine {
class AlphaGroup;
class Canvas;
class LocalizationComponent;
class Object;
class Scene;
class Text;
}

namespace CorvaneLab {

class UIButton;

// Draws the desktop plug-in's stand-in advertisements over everything: a full-window house panel
// with a countdown and a close button, and a house banner along the bottom of the safe area.
class AdStandInView : public Engine::Component, public Engine::IAdStandInView {
public:
    // A canvas of its own above the table's.
    static AdStandInView* Build(Engine::Scene& scene);

    void ShowAd(const Engine::AdStandIn& ad, std::function<void()> onClosed) override;
    void MarkAdCompleted() override;
    void HideAd() override;
    void SetBannerVisible(bool visible) override;

    bool IsShowingAd() const;
    bool IsBannerVisible() const;
    bool IsCompleted() const { return _completed; }
    bool IsRewarded() const { return _ad.Type == Engine::AdStandIn::Kind::Rewarded; }
    // The close button is there (a rewarded panel always; an interstitial after its wait).
    bool CanClose() const;
    // What the close button does.
    void Close();
    // Seconds left on the countdown (0 when it ran out).
    double RemainingSeconds() const;

    void Update(float deltaTime) override;
    // While a panel shows: when its countdown next changes.
    std::optional<double> NextUpdateDue() const override;

private:
    void Refresh();
    void PlaceInSafeArea();
    double Now() const;

    Engine::Canvas* _canvas = nullptr;
    Engine::Object* _panel = nullptr;
    Engine::Object* _frame = nullptr;
    Engine::Object* _banner = nullptr;
    Engine::LocalizationComponent* _status = nullptr;
    Engine::LocalizationComponent* _kindLabel = nullptr;
    UIButton* _close = nullptr;
    Engine::AdStandIn _ad;
    std::function<void()> _onClosed;
    double _shownAt = 0.0;
    bool _completed = false;
    int _shownSeconds = -1;
    std::string _shownTerm;
    // The safe area and screen the banner and the panel were last placed on.
    Engine::DeviceInfo::Rect _placedArea{};
    Engine::Vec2 _placedScreen{};
};

} // namespace CorvaneLab

#pragma once
#include "engine/core/Component.h"
#include "engine/native/DesktopPluginSettings.h"

namespace CorvaneLab {

class AdStandInView;
class PopupController;

// The autoplay's hand for the platform services: it accepts the consent popup, answers the rating
// prompt with the asset's stars, and watches advertisements to the end or closes them as soon as it
// may, as the desktop plug-in's asset says.
class ServicesAutoplay : public Engine::Component {
public:
    // The view and the popups (where the rating prompt shows) must outlive it; either may be none.
    ServicesAutoplay(AdStandInView* view, PopupController* popups, Engine::DesktopPluginSettings settings)
        : _view(view), _popups(popups), _settings(settings) {}

    void Update(float deltaTime) override;
    // A person could not play the table now: the consent popup or an advertisement covers it.
    bool IsTableCovered() const;

    int AdsWatched() const { return _adsWatched; }
    int AdsSkipped() const { return _adsSkipped; }
    int Ratings() const { return _ratings; }

private:
    void PlayAd();
    void AnswerRating();

    AdStandInView* _view;
    PopupController* _popups;
    Engine::DesktopPluginSettings _settings;
    bool _starGiven = false;
    int _adsWatched = 0;
    int _adsSkipped = 0;
    int _ratings = 0;
};

} // namespace CorvaneLab

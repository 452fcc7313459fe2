#include "services/ServicesAutoplay.h"

#include "services/AdStandInView.h"
#include "services/RatePopup.h"
#include "services/corvane/GDPRManager.h"
#include "ui/PopupController.h"

namespace CorvaneLab {

bool ServicesAutoplay::IsTableCovered() const {
    return Corvane::GDPRManager::ShowingGDPR() || (_view && _view->IsShowingAd());
}

void ServicesAutoplay::Update(float) {
    // The consent popup is made by the bridge when the plug-in asks for consent, so only it knows it.
    if (Corvane::GDPRManager* consent = Corvane::GDPRManager::Instance()) {
        consent->Accept();
        return;
    }
    if (_view && _view->IsShowingAd()) PlayAd();
    AnswerRating();
}

void ServicesAutoplay::PlayAd() {
    if (!_view->CanClose()) return;
    // A rewarded one is watched when the plug-in reports its completion: the view's own countdown can
    // reach zero a step earlier, and closing then would forfeit the reward. An interstitial is over when
    // its countdown is.
    const bool finished = _view->IsCompleted() || (!_view->IsRewarded() && _view->RemainingSeconds() <= 0.0);
    if (_settings.AutoplayWatchesAds && !finished) return;
    if (finished) ++_adsWatched;
    else ++_adsSkipped;
    _view->Close();
}

void ServicesAutoplay::AnswerRating() {
    PopupController* popups = _popups;
    if (popups == nullptr || !popups->IsShowingPopup(PopupNames::Rate) || popups->IsBusy()) {
        _starGiven = false;
        return;
    }
    auto* rate = popups->GetPopup<RatePopup>();
    if (rate == nullptr) return;
    // A star first and the submit a frame later, as a person would; no stars: closed without a rating.
    if (_settings.AutoplayRatingStars <= 0) {
        rate->OnClose();
        ++_ratings;
    } else if (!_starGiven) {
        rate->OnStarClicked(_settings.AutoplayRatingStars);
        _starGiven = true;
    } else {
        rate->OnSubmit();
        _starGiven = false;
        ++_ratings;
    }
}

} // namespace CorvaneLab

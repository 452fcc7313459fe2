#include "services/AdStandInView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "services/CorvaneManager.h"
#include "table/GamePopupStyle.h"
#include "ui/UIButton.h"

namespace CorvaneLab {
namespace {

namespace UI = Engine::UiBuilder;
using Engine::Color;
using Engine::Vec2;
using Style = GamePopupStyle;

// Above the table and its popups, below the consent popup.
constexpr int CanvasOrder = 900;

// A playing card face drawn from shapes: the house advertisement's picture.
void HouseCard(Engine::Object* parent, const std::string& name, const char* rank, const char* suit, bool red, Vec2 at,
               float rotation) {
    Engine::Image* card = UI::CreateImage(parent, name, {190, 266}, Color::White());
    card->SetCornerRadius(18);
    card->SetBorder(3.0f, Style::Hex(0xD8D2C4));
    // The card is only a picture, so it must not take taps meant for what lies around it.
    card->SetRaycastTarget(false);
    Engine::RectTransform* rt = card->GetRectTransform();
    rt->SetAnchoredPosition(at);
    rt->SetLocalEulerAngles(Engine::Vec3{0, 0, rotation});
    const Color ink = red ? Style::Hex(0xC62828) : Style::Hex(0x1B1B1B);
    // Rank and suit share one text on two lines, so they move together as the corner mark.
    Engine::Text* corner = UI::CreateText(card->GetObject(), "Rank", std::string(rank) + "\n" + suit, 40, {70, 100}, ink);
    corner->GetRectTransform()->SetAnchoredPosition({-52, 72});
    corner->SetBold(true);
    Engine::Text* pip = UI::CreateText(card->GetObject(), "Suit", suit, 110, {170, 150}, ink);
    pip->GetRectTransform()->SetAnchoredPosition({0, -20});
}

} // namespace

AdStandInView* AdStandInView::Build(Engine::Scene& scene) {
    Engine::Canvas* canvas = UI::CreateCanvas(scene, "AdStandInCanvas", {1920, 1080}, 0.5f);
    canvas->SetSortOrder(CanvasOrder);
    Engine::Object* root = canvas->GetObject();
    auto* view = root->AddComponent<AdStandInView>();
    view->_canvas = canvas;

    // The banner: a strip along the bottom, taps go through to nothing (it only shows).
    Engine::Image* banner = UI::CreateImage(root, "Banner", {100, 100}, Color::White());
    banner->SetGradient(Engine::Gradient{Style::Hex(0x1D3A4D), Style::Hex(0x0D1B24)});
    banner->SetBorder(2.0f, Style::Gold().WithAlpha(0.6f));
    banner->SetRaycastTarget(false);
    view->_banner = banner->GetObject();
    Engine::Text* bannerText =
        Style::Term(view->_banner, "Text", "services/ad/banner", 34, {1400, 80}, {0, 0}, Style::Title(), true)
            ->GetComponent<Engine::Text>();
    // The strip is as wide as the safe area: the line shrinks to fit a narrow one.
    bannerText->GetRectTransform()->Stretch();
    bannerText->GetRectTransform()->SetSizeDelta({-24, -8});
    bannerText->SetBestFit(true, 12);

    // The full-window panel: a backdrop that takes every tap, the house advertisement in the middle.
    Engine::Image* backdrop = UI::CreateImage(root, "AdPanel", {100, 100}, Style::Hex(0x05090C, 0.97f));
    backdrop->GetRectTransform()->Stretch();
    view->_panel = backdrop->GetObject();
    Engine::RectTransform* frame = UI::CreateRect(view->_panel, "Frame", {100, 100});
    frame->Stretch();
    view->_frame = frame->GetObject();
    Engine::Object* f = view->_frame;

    view->_kindLabel = Style::Term(f, "Kind", "services/ad/label", 30, {700, 50}, {0, 0}, Style::Muted());
    Style::PinTop(Engine::RectTransform::Of(view->_kindLabel->GetObject()), 50);

    Engine::Image* card = UI::CreateImage(f, "House", {1180, 640}, Color::White());
    card->SetGradient(Engine::Gradient{Style::Hex(0x2F7D4F), Style::Hex(0x123D26)});
    card->SetCornerRadius(48);
    card->SetBorder(5.0f, Style::Gold());
    card->SetRaycastTarget(false);
    card->GetRectTransform()->SetAnchoredPosition({0, 30});
    Engine::Object* c = card->GetObject();
    HouseCard(c, "CardA", "A", "\u2660", false, {-400, 60}, 12.0f);
    HouseCard(c, "CardK", "K", "\u2665", true, {-300, 40}, 0.0f);
    HouseCard(c, "CardQ", "Q", "\u2666", true, {-200, 60}, -12.0f);
    Engine::LocalizationComponent* headline =
        Style::Term(c, "Headline", "services/ad/headline", 64, {620, 170}, {240, 140}, Style::Title(), true);
    headline->GetComponent<Engine::Text>()->SetWrap(true);
    Engine::LocalizationComponent* body =
        Style::Term(c, "Body", "services/ad/body", 38, {620, 200}, {240, -60}, Style::Ink());
    body->GetComponent<Engine::Text>()->SetWrap(true);
    Style::Label(c, "Brand", "Gin Rummy", 44, {500, 70}, {0, -260}, Style::Gold(), true);

    view->_status = Style::Term(f, "Status", "services/ad/reward-in", 40, {1200, 70}, {0, 0}, Style::Ink(), true);
    Style::PinBottom(Engine::RectTransform::Of(view->_status->GetObject()), 70);

    view->_close = Style::Button(f, "Close", "common/close", {300, 96}, {0, 0}, Style::ButtonKind::Quiet);
    Engine::RectTransform* closeRt = view->_close->Area();
    closeRt->SetAnchors({1, 1}, {1, 1});
    closeRt->SetAnchoredPosition({-190, -80});
    view->Keep(view->_close->OnClick.Connect([view] { view->Close(); }));

    view->_panel->SetActive(false);
    view->_banner->SetActive(false);
    return view;
}

// Without a current app the time stands at 0, and a countdown started then does not advance.
double AdStandInView::Now() const {
    const Engine::App* app = Engine::App::Current();
    return app ? app->GetClock().Time() : 0.0;
}

// Resets everything left from the previous advertisement before the panel becomes visible. A
// second call while one is showing replaces the advertisement and its callback; the earlier
// callback is not run.
void AdStandInView::ShowAd(const Engine::AdStandIn& ad, std::function<void()> onClosed) {
    _ad = ad;
    _onClosed = std::move(onClosed);
    _shownAt = Now();
    _completed = false;
    // The countdown is never negative, so -1 matches no real value and the Refresh below has to
    // write the status line anew.
    _shownSeconds = -1;
    _shownTerm.clear();
    if (_kindLabel) _kindLabel->SetTerm(ad.Type == Engine::AdStandIn::Kind::Rewarded ? "services/ad/rewarded-label"
                                                                                      : "services/ad/label");
    PlaceInSafeArea();
    if (_panel) {
        _panel->SetActive(true);
        // The banner is on the same canvas; as last sibling the panel is drawn over it.
        _panel->SetAsLastSibling();
    }
    Refresh();
}

void AdStandInView::MarkAdCompleted() {
    _completed = true;
    // Refreshing here lets the close button appear at once instead of at the next Update.
    Refresh();
}

// Drops the callback without running it, so hiding from outside does not count as the user closing
// the panel.
void AdStandInView::HideAd() {
    if (_panel) _panel->SetActive(false);
    _onClosed = nullptr;
}

void AdStandInView::SetBannerVisible(bool visible) {
    if (_banner == nullptr) return;
    // Placed before it is switched on, so the strip does not appear at an outdated position.
    if (visible) PlaceInSafeArea();
    _banner->SetActive(visible);
}

bool AdStandInView::IsShowingAd() const { return _panel && _panel->ActiveSelf(); }
bool AdStandInView::IsBannerVisible() const { return _banner && _banner->ActiveSelf(); }

// For 5 seconds shown at time 100, time 103 leaves 2; from 105 on the result stays 0.
double AdStandInView::RemainingSeconds() const { return std::max(0.0, _ad.Seconds - (Now() - _shownAt)); }

bool AdStandInView::CanClose() const {
    if (!IsShowingAd()) return false;
    // Any one of three reasons is enough: the advertisement allows it, it was reported complete,
    // or its time ran out.
    return _ad.ClosableEarly || _completed || RemainingSeconds() <= 0.0;
}

void AdStandInView::Close() {
    if (!CanClose()) return;
    // The plug-in hides the panel; the callback is taken first since hiding clears it.
    std::function<void()> closed = std::move(_onClosed);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _onClosed = nullptr;
    if (closed) closed();
    else HideAd();
}

void AdStandInView::Update(float) {
    // A resized window or a new safe area moves the banner and the panel with it.
    if (IsShowingAd() || IsBannerVisible()) {
        const Engine::DeviceInfo::Rect area = ::CorvaneManager::GetSafeArea();
        const Vec2 screen{static_cast<float>(Engine::DeviceInfo::ScreenWidth()), static_cast<float>(Engine::DeviceInfo::ScreenHeight())};
        if (!(area == _placedArea) || !(screen == _placedScreen)) PlaceInSafeArea();
    }
    if (IsShowingAd()) Refresh();
}

std::optional<double> AdStandInView::NextUpdateDue() const {
    if (!IsShowingAd()) return std::nullopt;
    const double left = RemainingSeconds();
    if (left <= 0.0) return std::nullopt;
    return Now() + left - (std::ceil(left) - 1.0);
}

void AdStandInView::Refresh() {
    // Rounded up, so 0 appears only when the time has really run out: 1.8 seconds left show as 2,
    // 0.1 as 1.
    const int seconds = static_cast<int>(std::ceil(RemainingSeconds()));
    const bool rewarded = _ad.Type == Engine::AdStandIn::Kind::Rewarded;
    // Done before the early returns below, because the button can become available while the text
    // stays the same.
    if (_close) _close->GetObject()->SetActive(CanClose());
    if (_status == nullptr) return;
    const std::string term = rewarded ? (_completed ? "services/ad/reward-earned" : "services/ad/reward-in")
                                      : (seconds > 0 ? "services/ad/close-in" : "services/ad/thanks");
    // Update comes here again and again; the text is touched and a redraw requested only when the
    // whole second or the term changes.
    if (seconds == _shownSeconds && term == _shownTerm) return;
    _shownSeconds = seconds;
    _shownTerm = term;
    _status->SetParameter("seconds", std::to_string(seconds));
    _status->SetTerm(term);
    if (Engine::App* app = Engine::App::Current()) app->RequestRedraw();
}

void AdStandInView::PlaceInSafeArea() {
    if (_canvas == nullptr) return;
    // The panel's content and the banner keep inside the safe area (the plug-in's insets, if any).
    const Engine::DeviceInfo::Rect area = ::CorvaneManager::GetSafeArea();
    _placedArea = area;
    _placedScreen = {static_cast<float>(Engine::DeviceInfo::ScreenWidth()), static_cast<float>(Engine::DeviceInfo::ScreenHeight())};
    const float screenW = static_cast<float>(std::max(1, Engine::DeviceInfo::ScreenWidth()));
    const float screenH = static_cast<float>(std::max(1, Engine::DeviceInfo::ScreenHeight()));
    const Vec2 min{area.X / screenW, area.Y / screenH};
    const Vec2 max{(area.X + area.Width) / screenW, (area.Y + area.Height) / screenH};
    if (Engine::RectTransform* frame = Engine::RectTransform::Of(_frame)) {
        frame->SetAnchors(min, max);
        frame->SetSizeDelta({0, 0});
        frame->SetAnchoredPosition({0, 0});
    }
    if (Engine::RectTransform* banner = Engine::RectTransform::Of(_banner)) {
        const float height = ::CorvaneManager::GetBannerHeight() / screenH;
        banner->SetAnchors(min, {max.X, std::min(max.Y, min.Y + height)});
        banner->SetSizeDelta({0, 0});
        banner->SetAnchoredPosition({0, 0});
    }
}

} // namespace CorvaneLab

#include "online/OnlineViewsBuilder.h"

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "online/ChooseGamePopup.h"
#include "online/EmojiItem.h"
#include "online/FakeLookForOpponentControl.h"
#include "online/LeaderboardItem.h"
#include "online/LeaderboardPopup.h"
#include "online/MultiplayerController.h"
#include "online/MultiplayerHelpPopup.h"
#include "online/OpponentProfileControl.h"
#include "online/PlayerProfileControl.h"
#include "online/ShapePainter.h"
#include "online/TierItem.h"
#include "online/TierUnlockedPopup.h"
#include "table/GamePopupStyle.h"
#include "ui/PopupController.h"
#include "ui/UIButton.h"

namespace CorvaneLab {

namespace {

using Engine::Color;
using Engine::Vec2;
using Style = GamePopupStyle;
namespace UI = Engine::UiBuilder;

// Two rows of four, which the placing in BuildPlayerProfile takes for granted: a ninth button
// (index 8) would get column 0 of the lower row and cover the fifth.
constexpr int EmojiButtons = 8;

// Nothing is drawn here. The sprite keeps the paint function and runs it with the pixel size asked
// for, and the shapes are given as fractions of the picture, so the same function serves different
// sizes. It runs after the caller has returned, so what it needs must be captured by value.
Engine::SpritePtr PaintedSprite(const std::string& name, float width, float height,
                                std::function<void(ShapePainter&)> paint) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = name;
    sprite->Width = width;
    sprite->Height = height;
    sprite->Paint = [paint = std::move(paint)](int w, int h) {
        ShapePainter painter(w, h);
        paint(painter);
        return std::move(painter.Result());
    };
    return sprite;
}

// A head and shoulders in a circle.
Engine::SpritePtr AvatarSprite(bool opponent) {
    // The flag picks the name along with the colours, so the two avatars never carry the same
    // sprite name.
    return PaintedSprite(opponent ? "avatar-opponent" : "avatar-player", 96, 96, [opponent](ShapePainter& p) {
        using S = ShapePainter;
        const Color ring = opponent ? Color{0.85f, 0.35f, 0.30f, 1} : Color{0.30f, 0.62f, 0.90f, 1};
        // The inner disc of radius 0.42 is painted over this one of 0.48, which leaves a ring 0.06
        // wide, just under 6 pixels at a size of 96.
        p.Fill(S::Circle(0.5f, 0.5f, 0.48f), ring);
        p.FillVertical(S::Circle(0.5f, 0.5f, 0.42f), {0.93f, 0.95f, 0.93f, 1}, {0.72f, 0.78f, 0.75f, 1}, 0.1f, 0.9f);
        // The shoulders are an ellipse centred at 0.92 with a half height of 0.26, so it reaches
        // to 1.18, past the picture's edge. Cutting it with the inner disc keeps it off the ring.
        const S::Distance body = S::Intersect(S::Circle(0.5f, 0.5f, 0.42f), S::Ellipse(0.5f, 0.92f, 0.3f, 0.26f));
        const Color figure = opponent ? Color{0.55f, 0.20f, 0.18f, 1} : Color{0.16f, 0.36f, 0.58f, 1};
        p.Fill(body, figure);
        p.Fill(S::Circle(0.5f, 0.40f, 0.16f), figure);
    });
}

// A faint full ring with a bright arc of 110 degrees over it. The arc is what makes a rotation
// visible; the ring alone looks the same at every angle.
Engine::SpritePtr SpinnerSprite() {
    return PaintedSprite("spinner", 96, 96, [](ShapePainter& p) {
        p.Fill(ShapePainter::Arc(0.5f, 0.5f, 0.38f, 0, 360, 0.09f), {1, 1, 1, 0.18f});
        p.Fill(ShapePainter::Arc(0.5f, 0.5f, 0.38f, 0, 110, 0.09f), {1.0f, 0.86f, 0.45f, 1});
    });
}

// The star and its bright core share one alpha, so a single number sets the strength of the whole
// effect: 0.45 for the soft rays and 0.9 for the burst.
Engine::SpritePtr RaysSprite(const std::string& name, int rays, float alpha) {
    return PaintedSprite(name, 256, 256, [rays, alpha](ShapePainter& p) {
        p.Fill(ShapePainter::Star(0.5f, 0.5f, 0.5f, 0.12f, rays, 0), {1.0f, 0.93f, 0.62f, alpha});
        p.Fill(ShapePainter::Circle(0.5f, 0.5f, 0.2f), {1.0f, 0.97f, 0.85f, alpha});
    });
}

Engine::SpritePtr SwirlSprite() {
    return PaintedSprite("swirl", 256, 256, [](ShapePainter& p) {
        // Three arcs start at 0, 120 and 240 degrees with radii 0.30, 0.36 and 0.42. Each covers
        // 80 degrees, so 40 degrees stay open before the next one, and the growing radius gives
        // the spiral look.
        for (int i = 0; i < 3; ++i) {
            const float start = static_cast<float>(i) * 120.0f;
            p.Fill(ShapePainter::Arc(0.5f, 0.5f, 0.30f + 0.06f * static_cast<float>(i), start, start + 80, 0.05f),
                   {0.80f, 0.92f, 1.0f, 0.9f});
        }
    });
}

Engine::RectTransform* Stretch(Engine::Object* parent, const std::string& name) {
    Engine::RectTransform* rect = UI::CreateRect(parent, name);
    rect->Stretch();
    return rect;
}

// For decoration: raycasts are off, so a tap reaches what lies beneath, such as the button an icon
// sits on. The sprite may be null where the picture is chosen later, as for tier icons and emojis.
Engine::Image* Picture(Engine::Object* parent, const std::string& name, Engine::SpritePtr sprite, Vec2 size, Vec2 position) {
    Engine::Image* image = UI::CreateImage(parent, name, size, Color::White());
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    image->GetRectTransform()->SetAnchoredPosition(position);
    return image;
}

// Raycasts are off here as well. A caller whose panel has to catch taps turns them on again, as
// the profile plate and the back of the emoji panel do.
Engine::Image* Panel(Engine::Object* parent, const std::string& name, Vec2 size, Vec2 position, Color colour, float radius) {
    Engine::Image* image = UI::CreateImage(parent, name, size, colour);
    image->SetCornerRadius(radius);
    image->GetRectTransform()->SetAnchoredPosition(position);
    image->SetRaycastTarget(false);
    return image;
}

// Long labels in some languages shrink a little rather than overflow the pill.
UIButton* FittingButton(UIButton* button) {
    // A button without a Label child, or with no text on it, passes through unchanged. The same
    // pointer comes back, so the call can be wrapped around the button's creation.
    if (Engine::Object* label = button->GetObject()->Find("Label"))
        if (auto* text = label->GetComponent<Engine::Text>()) text->SetBestFit(true, 26);
    return button;
}

// Adds the popup component to the frame's root and attaches the frame to it, so the builders
// receive a connected popup and have just their own fields left to fill.
template <typename T>
T* AddPopup(const Style::Frame& frame) {
    T* popup = frame.Root->AddComponent<T>();
    Style::Attach(*popup, frame);
    return popup;
}

// A profile panel's common parts: the turn glow, the plate, the avatar, the name, the timer and its bar,
// and the emoji bubble at `bubbleOffset`.
void BuildProfileParts(ProfileControl& profile, Engine::Object* o, bool opponent, Vec2 bubbleOffset) {
    const Vec2 size{330, 110};
    Engine::Image* glow = Panel(o, "CurrentTurn", {size.X + 16, size.Y + 16}, {0, 0}, Style::Hex(0xFFD35C, 0.85f), 63);
    profile.CurrentTurnPanel = glow->GetObject();
    Engine::Image* plate = Panel(o, "Plate", size, {0, 0}, Style::Hex(0x0A2416, 0.85f), 55);
    plate->SetBorder(2.0f, Style::Gold().WithAlpha(0.6f));
    plate->SetRaycastTarget(true);
    Picture(o, "Avatar", AvatarSprite(opponent), {90, 90}, {-size.X / 2 + 58, 0});
    // Between the avatar and the timer (online) or the plate's end; a long name shrinks a little and
    // then ends in an ellipsis rather than run under the timer. Shown as typed, markup and all.
    profile.PlayerName = Style::Label(o, "Name", "", 30, {124, 50}, {4, 0}, Style::Ink(), true, Engine::TextAlignment::MiddleLeft);
    profile.PlayerName->SetBestFit(true, 21);
    profile.PlayerName->SetWrap(false);
    profile.PlayerName->SetRichText(false);
    profile.NameLeft = -58;
    profile.NameWidthWithTimer = 142;
    profile.NameWidth = size.X / 2 - 22 - profile.NameLeft;
    profile.Timer = Style::Label(o, "Timer", "0:15", 26, {56, 44}, {size.X / 2 - 52, 0}, Style::Title(), true);
    Engine::Image* bar = Panel(o, "TimerBar", {12, 80}, {size.X / 2 - 18, 0}, Style::Hex(0x000000, 0.45f), 6);
    profile.TimerBar = bar->GetObject();
    Engine::Image* fill = UI::CreateImage(bar->GetObject(), "Fill", {12, 80}, Style::Hex(0x7BE07B));
    fill->SetCornerRadius(6);
    fill->SetRaycastTarget(false);
    profile.TimerFill = fill->GetRectTransform();
    profile.TimerFill->SetAnchors({0, 0}, {1, 1});
    profile.TimerFill->SetSizeDelta({0, 0});
    profile.TimerFill->SetPivot({0.5f, 0});
    profile.TimerFill->SetAnchoredPosition({0, 0});

    Engine::RectTransform* bubble = UI::CreateRect(o, "EmojiBubble", {150, 150}, bubbleOffset);
    profile.EmojiShowcaseContainer = bubble->GetObject()->AddComponent<Engine::AlphaGroup>();
    profile.EmojiShowcaseContainer->SetBlocksRaycasts(false);
    Engine::Image* back = Panel(bubble->GetObject(), "Back", {150, 150}, {0, 0}, Style::Hex(0xFFFFFF, 0.92f), 75);
    back->SetBorder(3.0f, Style::Gold());
    profile.EmojiShowcaseImage = Picture(bubble->GetObject(), "Emoji", nullptr, {116, 116}, {0, 0});
}

} // namespace

PlayerProfileControl* OnlineViewsBuilder::BuildPlayerProfile(Engine::Object* screen, const Collaborators& with) {
    const Vec2 position{-735, -165};
    Engine::RectTransform* rect = UI::CreateRect(screen, "PlayerProfile", {330, 110}, position);
    Engine::Object* o = rect->GetObject();
    auto* profile = o->AddComponent<PlayerProfileControl>(*with.Texts);
    profile->Controller = with.Controller;
    profile->Sounds = with.Sounds;
    profile->Settings = with.Controller ? &with.Controller->MultiplayerSettings() : nullptr;
    profile->Triggers = with.Triggers;
    profile->IsTimerPaused = with.IsTableCovered;
    profile->CommonPosition = profile->DisclosurePosition = position;
    BuildProfileParts(*profile, o, false, {0, 150});
    // The whole plate opens the emoji panel.
    auto* tap = o->Find("Plate")->AddComponent<UIButton>();
    tap->SetTransition(Engine::ButtonTransition::None); // not greyed in games against the computer
    profile->Keep(tap->OnClick.Connect([profile] { profile->OnClicked(); }));
    profile->PlateButton = tap;

    Engine::RectTransform* panel = UI::CreateRect(o, "EmojiPanel", {440, 230}, {95, 200});
    profile->EmojisPanel = panel->GetObject()->AddComponent<Engine::AlphaGroup>();
    Engine::Image* back = Panel(panel->GetObject(), "Back", {440, 230}, {0, 0}, Style::Hex(0x0A2416, 0.94f), 28);
    back->SetBorder(2.0f, Style::Gold().WithAlpha(0.7f));
    back->SetRaycastTarget(true);
    for (int i = 0; i < EmojiButtons; ++i) {
        const Vec2 at{-159.0f + 106.0f * static_cast<float>(i % 4), i < 4 ? 52.0f : -52.0f};
        // Button faces are opaque: a button's colour transition sets the graphic's alpha.
        Engine::Image* face = UI::CreateImage(panel->GetObject(), "Emoji" + std::to_string(i), {94, 94}, Style::Hex(0x1E5237));
        face->SetCornerRadius(47);
        face->GetRectTransform()->SetAnchoredPosition(at);
        auto* item = face->GetObject()->AddComponent<EmojiItem>();
        item->Icon = Picture(face->GetObject(), "Icon", nullptr, {80, 80}, {0, 0});
        item->Sounds = with.Sounds;
        auto* button = face->GetObject()->AddComponent<UIButton>();
        item->Keep(button->OnClick.Connect([item] { item->OnClick(); }));
        profile->Emojis.push_back(item);
    }
    profile->Setup();
    profile->OnGameLaunch(false);
    return profile;
}

OpponentProfileControl* OnlineViewsBuilder::BuildOpponentProfile(Engine::Object* screen, const Collaborators& with) {
    // Under the remaining-cards button, clear of it.
    const Vec2 position{760, 285};
    Engine::RectTransform* rect = UI::CreateRect(screen, "OpponentProfile", {330, 110}, position);
    auto* profile = rect->GetObject()->AddComponent<OpponentProfileControl>(*with.Texts);
    profile->Controller = with.Controller;
    profile->Settings = with.Controller ? &with.Controller->MultiplayerSettings() : nullptr;
    profile->Triggers = nullptr; // the opponent's timer only shows the think time; it ends nothing
    profile->EmojiShowcaseAnimationId = 33561;
    profile->CommonPosition = profile->DisclosurePosition = position;
    BuildProfileParts(*profile, rect->GetObject(), true, {0, -150});
    profile->Setup();
    profile->OnGameLaunch(false);
    return profile;
}

FakeLookForOpponentControl* OnlineViewsBuilder::BuildOpponentSearch(Engine::Object* screen, const Collaborators& with) {
    Engine::RectTransform* root = Stretch(screen, "OpponentSearch");
    Engine::Object* o = root->GetObject();
    auto* search = o->AddComponent<FakeLookForOpponentControl>();
    search->AlphaGroup = o->AddComponent<Engine::AlphaGroup>();
    search->Controller = with.Controller;
    search->Sounds = with.Sounds;
    search->Settings = with.Controller ? &with.Controller->MultiplayerSettings() : nullptr;
    Engine::Image* dim = UI::CreateImage(o, "Dim", {100, 100}, Style::Hex(0x000000, 0.55f));
    dim->GetRectTransform()->Stretch();
    Engine::Image* panel = Panel(o, "Panel", {760, 420}, {0, 40}, Style::Hex(0x2E7D4F), 36);
    panel->SetBorder(3.0f, Style::Gold());
    panel->SetGradient(Engine::Gradient{Style::Hex(0x2E7D4F), Style::Hex(0x17492D)});

    Engine::RectTransform* searching = UI::CreateRect(o, "Searching", {760, 420}, {0, 40});
    search->SearchingPanel = searching->GetObject();
    Engine::Image* spinner = Picture(searching->GetObject(), "Spinner", SpinnerSprite(), {120, 120}, {0, 80});
    search->Spinner = spinner->GetObject();
    Style::Term(searching->GetObject(), "Text", "multiplayer/searching", 40, {700, 60}, {0, -30}, Style::Title(), true);
    UIButton* cancel = FittingButton(Style::Button(searching->GetObject(), "Cancel", "online/search/cancel", {300, 90}, {0, -130},
                                     Style::ButtonKind::Quiet));
    search->Keep(cancel->OnClick.Connect([search] { search->OnClose(); }));

    Engine::RectTransform* found = UI::CreateRect(o, "Found", {760, 420}, {0, 40});
    search->FoundPanel = found->GetObject();
    Style::Term(found->GetObject(), "Text", "multiplayer/opponent-found", 40, {700, 60}, {0, 130}, Style::Title(), true);
    Picture(found->GetObject(), "Avatar", AvatarSprite(true), {140, 140}, {0, 10});
    search->FoundName = Style::Label(found->GetObject(), "Name", "", 44, {700, 64}, {0, -110}, Style::Ink(), true);
    o->SetActive(false);
    return search;
}

Engine::Object* OnlineViewsBuilder::BuildLeaderboardButton(Engine::Object* screen, const Collaborators& with) {
    // Left of the table's settings button (96 wide at x 590), clear of the opponent's hand below.
    UIButton* button = Style::Button(screen, "LeaderboardButton", "multiplayer/leaderboard", {240, 80}, {408, 480},
                                     Style::ButtonKind::Secondary);
    // Whoever hands the handler in says how long what it reaches lives.
    std::function<void()> onClick = with.OnLeaderboardButton;
    button->OnClick.Subscribe([onClick] {
        if (onClick) onClick();
    });
    // Stays hidden until its owner shows it; the object is returned for that purpose.
    button->GetObject()->SetActive(false);
    return button->GetObject();
}

ChooseGamePopup* OnlineViewsBuilder::BuildChooseGame(Engine::Object* parent, const Collaborators& with) {
    const Style::Frame frame = Style::BuildFrame(parent, "ChooseGamePopup", {900, 640});
    auto* popup = AddPopup<ChooseGamePopup>(frame);
    popup->MaxWidth = 920;
    popup->CanBeHiddenByBackButton = true;
    popup->Triggers = with.Triggers;
    popup->Context = with.Context;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();
    Style::PinTop(Engine::RectTransform::Of(
                      Style::Term(o, "Title", "online/choose/title", 62, {640, 90}, {0, 0}, Style::Title(), true)->GetObject()),
                  80);
    UIButton* close = Style::CloseButton(content);
    popup->Keep(close->OnClick.Connect([popup] { popup->OnClose(); }));
    popup->CloseButton = close->GetObject();
    UIButton* online = FittingButton(Style::Button(o, "OnlineGame", "online/choose/online", {660, 110}, {0, 0}, Style::ButtonKind::Primary));
    Style::PinTop(online->Area(), 200);
    popup->Keep(online->OnClick.Connect([popup] { popup->OnMultiplayerGame(); }));
    // Said before the button is pressed: the video comes first.
    Engine::LocalizationComponent* note =
        Style::Term(o, "VideoNote", "multiplayer/watch-ad-to-play", 30, {760, 50}, {0, 0}, Style::Muted());
    note->GetComponent<Engine::Text>()->SetBestFit(true, 20);
    Style::PinTop(Engine::RectTransform::Of(note->GetObject()), 290);
    UIButton* fresh = FittingButton(Style::Button(o, "NewGame", "online/choose/new-game", {660, 100}, {0, 0}, Style::ButtonKind::Secondary));
    Style::PinTop(fresh->Area(), 405);
    popup->Keep(fresh->OnClick.Connect([popup] { popup->OnOfflineGame(); }));
    popup->NewGame = fresh->GetObject();
    UIButton* back = FittingButton(Style::Button(o, "OfflineGame", "online/choose/back-to-game", {660, 100}, {0, 0}, Style::ButtonKind::Secondary));
    Style::PinTop(back->Area(), 405);
    popup->Keep(back->OnClick.Connect([popup] { popup->OnOfflineGame(); }));
    popup->OfflineGame = back->GetObject();
    popup->NoAdsAvailableText = Style::NoAdsNotice(content, 50);
    return popup;
}

LeaderboardPopup* OnlineViewsBuilder::BuildLeaderboard(Engine::Object* parent, const Collaborators& with) {
    const Vec2 size{1000, 1000};
    const Style::Frame frame = Style::BuildFrame(parent, "LeaderboardPopup", size);
    auto* popup = AddPopup<LeaderboardPopup>(frame);
    popup->MaxWidth = 1020;
    popup->CanBeHiddenByBackButton = true; // as its close button: through HideLeaderboard
    popup->Controller = with.Controller;
    popup->Texts = with.Texts;
    popup->Triggers = with.Triggers;
    popup->FlowState = with.FlowState;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();

    popup->CurrentTierImage = Picture(o, "TierIcon", nullptr, {110, 124}, {0, 0});
    Style::PinTop(popup->CurrentTierImage->GetRectTransform(), 92);
    popup->CurrentTierTitle = Style::Term(o, "TierTitle", "", 56, {560, 80}, {0, 0}, Style::Title(), true);
    Style::PinTop(Engine::RectTransform::Of(popup->CurrentTierTitle->GetObject()), 196);
    UIButton* close = Style::CloseButton(content);
    popup->Keep(close->OnClick.Connect([popup] { popup->OnClose(); }));
    UIButton* help = Style::Button(o, "Help", "", {84, 84}, {0, 0}, Style::ButtonKind::Quiet);
    help->Area()->SetAnchors({0, 1}, {0, 1});
    help->Area()->SetPivot({0, 1});
    help->Area()->SetAnchoredPosition({18, -18});
    Style::Label(help->GetObject(), "Mark", "?", 52, {84, 84}, {0, 2}, Style::Ink(), true);
    popup->Keep(help->OnClick.Connect([popup] { popup->OnHelp(); }));

    Engine::RectTransform* next = UI::CreateRect(o, "NextTier", {800, 50});
    Style::PinTop(next, 262);
    popup->NextTierPanel = next->GetObject();
    popup->NextTierText = Style::Term(next->GetObject(), "Text", "multiplayer/next-tier", 32, {800, 50}, {0, 0}, Style::Muted());

    // The list: a masked viewport with a content column of placeholders.
    const Vec2 view{880, 480};
    Engine::Image* frameImage = Panel(o, "ListFrame", {view.X + 12, view.Y + 12}, {0, 0}, Style::Hex(0x000000, 0.28f), 18);
    Style::PinTop(frameImage->GetRectTransform(), 300 + (view.Y + 12) / 2);
    Engine::Image* viewport = UI::CreateImage(frameImage->GetObject(), "Viewport", view, Color{1, 1, 1, 0.01f});
    viewport->GetObject()->AddComponent<Engine::Mask>()->ShowMaskGraphic = false;
    popup->ListObject = viewport->GetObject();
    popup->LeaderboardLayout = frameImage->GetObject()->AddComponent<Engine::LayoutElement>();
    popup->LeaderboardCommonHeight = view.Y;
    popup->LeaderboardAloneHeight = view.Y;
    auto* scroll = viewport->GetObject()->AddComponent<Engine::ScrollView>();
    scroll->Movement = Engine::MovementType::Clamped;
    Engine::RectTransform* rows = UI::CreateRect(viewport->GetObject(), "Rows", {view.X, 0});
    rows->SetAnchors({0, 1}, {1, 1});
    rows->SetPivot({0.5f, 1});
    rows->SetSizeDelta({0, 0});
    rows->SetAnchoredPosition({0, 0});
    auto* layout = rows->GetObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->Spacing = 6;
    layout->GroupPadding.Top = 6;
    layout->GroupPadding.Bottom = 6;
    layout->ChildAlignment = Engine::TextAlignment::UpperCenter;
    rows->GetObject()->AddComponent<Engine::ContentSizeFitter>()->VerticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(rows);
    popup->Scroll = scroll;
    popup->RowContainer = rows;
    popup->RowLayout = layout;

    // The row template (kept inactive; the list's pool copies it).
    Engine::Image* row = UI::CreateImage(o, "RowTemplate", {view.X - 24, 64}, Style::Hex(0x1E5237));
    row->SetCornerRadius(14);
    Engine::Image* overlay = UI::CreateImage(row->GetObject(), LeaderboardItem::OverlayName, {view.X - 24, 64},
                                             Style::Hex(0xFFD35C, 0.35f));
    overlay->SetCornerRadius(14);
    overlay->SetBorder(2.0f, Style::Gold());
    overlay->SetRaycastTarget(false);
    Style::Label(row->GetObject(), LeaderboardItem::PositionName, "", 32, {100, 56}, {-(view.X - 24) / 2 + 66, 0}, Style::Muted(), true,
                 Engine::TextAlignment::MiddleRight);
    Style::Label(row->GetObject(), LeaderboardItem::PlayerNameName, "", 32, {520, 56}, {-40, 0}, Style::Ink(), false,
                 Engine::TextAlignment::MiddleLeft)
        ->SetBestFit(true, 18);
    Style::Label(row->GetObject(), LeaderboardItem::PointsName, "", 32, {150, 56}, {(view.X - 24) / 2 - 95, 0}, Style::Title(), true,
                 Engine::TextAlignment::MiddleRight);
    row->GetObject()->AddComponent<UIButton>();
    popup->RowTemplate = row->GetObject()->AddComponent<LeaderboardItem>();
    row->GetObject()->SetActive(false);

    Engine::Image* loading = Picture(o, "Loading", SpinnerSprite(), {130, 130}, {0, 0});
    Style::PinTop(loading->GetRectTransform(), 300 + view.Y / 2);
    popup->LoadingImage = loading->GetObject();

    Engine::RectTransform* buttons = UI::CreateRect(o, "Buttons", {900, 110});
    Style::PinBottom(buttons, 60);
    popup->ButtonsPanel = buttons->GetObject();
    UIButton* offline = FittingButton(Style::Button(buttons->GetObject(), "Offline", "online/leaderboard/back-to-game", {420, 100}, {-220, 0},
                                      Style::ButtonKind::Secondary));
    popup->Keep(offline->OnClick.Connect([popup] { popup->OnOfflineGame(); }));
    UIButton* again = FittingButton(Style::Button(buttons->GetObject(), "PlayAgain", "online/leaderboard/play-again", {420, 100}, {220, 0},
                                    Style::ButtonKind::Primary));
    popup->Keep(again->OnClick.Connect([popup] { popup->OnMultiplayerGame(); }));
    popup->NoAdsAvailableText = Style::NoAdsNotice(content, 160);
    return popup;
}

MultiplayerHelpPopup* OnlineViewsBuilder::BuildHelp(Engine::Object* parent, const Collaborators& with) {
    const int tiers = with.Controller ? static_cast<int>(with.Controller->Tiers().size()) : 6;
    const float rowHeight = 84;
    // Room under the tiers for the Continue button.
    const float buttonsHeight = 150;
    const Vec2 size{1100, 360 + rowHeight * static_cast<float>(tiers) + buttonsHeight};
    const Style::Frame frame = Style::BuildFrame(parent, "MultiplayerHelpPopup", size);
    auto* popup = AddPopup<MultiplayerHelpPopup>(frame);
    popup->MaxWidth = 1120;
    popup->CanBeHiddenByBackButton = true;
    popup->Controller = with.Controller;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();
    Style::PinTop(Engine::RectTransform::Of(
                      Style::Term(o, "Title", "multiplayer/help/title", 62, {700, 90}, {0, 0}, Style::Title(), true)->GetObject()),
                  80);
    UIButton* close = Style::CloseButton(content);
    popup->Keep(close->OnClick.Connect([popup] { popup->OnClose(); }));
    Engine::LocalizationComponent* message =
        Style::Term(o, "Message", "multiplayer/help/message", 34, {960, 110}, {0, 0}, Style::Ink());
    message->GetComponent<Engine::Text>()->SetWrap(true);
    message->GetComponent<Engine::Text>()->SetBestFit(true, 22);
    Style::PinTop(Engine::RectTransform::Of(message->GetObject()), 200);
    for (int i = 0; i < tiers; ++i) {
        Engine::RectTransform* line = UI::CreateRect(o, "Tier" + std::to_string(i), {960, rowHeight - 8});
        Style::PinTop(line, 310 + rowHeight * static_cast<float>(i));
        Engine::Object* l = line->GetObject();
        auto* item = l->AddComponent<TierItem>();
        Engine::Image* marker = Panel(l, "Current", {960, rowHeight - 8}, {0, 0}, Style::Hex(0xFFD35C, 0.25f), 20);
        marker->SetBorder(2.0f, Style::Gold());
        item->CurrentImage = marker->GetObject();
        item->Icon = Picture(l, "Icon", nullptr, {72, 81}, {-420, 0});
        item->Localize = Style::Term(l, "Name", "", 38, {300, 60}, {-200, 0}, Style::Ink(), true, Engine::TextAlignment::MiddleLeft);
        item->Text = item->Localize->GetComponent<Engine::Text>();
        item->CommonColor = Style::Ink();
        item->CurrentColor = Style::Title();
        item->Details = Style::Term(l, "Details", "online/help/tier", 30, {520, 60}, {200, 0}, Style::Muted(), false,
                                    Engine::TextAlignment::MiddleRight);
        item->Details->GetComponent<Engine::Text>()->SetBestFit(true, 18);
        popup->Tiers.push_back(item);
    }
    // A plain way on (before the first online game the search starts when the popup closes).
    UIButton* next = FittingButton(Style::Button(o, "ContinueButton", "common/continue", {420, 100}, {0, 0}, Style::ButtonKind::Primary));
    Style::PinBottom(next->Area(), 85);
    popup->Keep(next->OnClick.Connect([popup] { popup->OnClose(); }));
    return popup;
}

TierUnlockedPopup* OnlineViewsBuilder::BuildTierUnlocked(Engine::Object* parent, const Collaborators& with) {
    const Style::Frame frame = Style::BuildFrame(parent, "TierUnlockedPopup", {900, 820});
    auto* popup = AddPopup<TierUnlockedPopup>(frame);
    popup->MaxWidth = 920;
    popup->Controller = with.Controller;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();
    Style::PinTop(Engine::RectTransform::Of(
                      Style::Term(o, "Title", "multiplayer/tier-unlocked", 60, {800, 90}, {0, 0}, Style::Title(), true)->GetObject()),
                  80);
    Engine::RectTransform* stage = UI::CreateRect(o, "Stage", {400, 400});
    Style::PinTop(stage, 340);
    auto effect = [&](const std::string& name, Engine::SpritePtr sprite, Vec2 sized) {
        Engine::Image* image = Picture(stage->GetObject(), name, std::move(sprite), sized, {0, 0});
        image->GetObject()->AddComponent<Engine::AlphaGroup>();
        image->GetObject()->SetActive(false);
        return image->GetObject();
    };
    popup->ShiningVfx = effect("Shining", RaysSprite("rays-soft", 14, 0.45f), {460, 460});
    popup->BlowVfx = effect("Blow", RaysSprite("rays-burst", 9, 0.9f), {420, 420});
    Engine::RectTransform* group = UI::CreateRect(stage->GetObject(), "Content", {400, 400});
    popup->AlphaGroup = group->GetObject()->AddComponent<Engine::AlphaGroup>();
    popup->TierIcon = Picture(group->GetObject(), "Icon", nullptr, {220, 248}, {0, 30});
    popup->TierText = Style::Term(group->GetObject(), "Name", "", 56, {600, 80}, {0, -150}, Style::Ink(), true);
    popup->TransformingVfx = effect("Transforming", SwirlSprite(), {360, 360});
    UIButton* go = FittingButton(Style::Button(o, "Continue", "online/tier-unlocked/continue", {380, 104}, {0, 0}, Style::ButtonKind::Primary));
    Style::PinBottom(go->Area(), 70);
    popup->Keep(go->OnClick.Connect([popup] { popup->OnClose(); }));
    popup->DefaultButton = go->GetObject();
    return popup;
}

// Builds the whole set and returns the pointers. It is meant to run once per screen, since a
// second run would add and register everything again.
OnlineViewsBuilder::Result OnlineViewsBuilder::Build(Engine::Object* screen, Engine::Object* popupLayer,
                                                     PopupController& popups, const Collaborators& with) {
    Result result;
    // Above the table's pieces, below the layers that carry dragged cards and tips.
    const std::size_t at = [screen] {
        // The index is taken before anything is added, because the new objects go to the end of
        // the list. Without the container the place is simply the end, above all that is there
        // already.
        Engine::Object* over = screen->Find("OverScreenContainer");
        return over ? over->GetSiblingIndex() : screen->ChildCount();
    }();
    // The opponent's panel comes first because the player's gets a pointer to it. The objects are
    // then moved one after another to the same index, each pushing the earlier ones up: for index
    // 5 the button ends at 5, the player at 6, the opponent at 7 and the container at 8.
    result.OpponentProfile = BuildOpponentProfile(screen, with);
    result.PlayerProfile = BuildPlayerProfile(screen, with);
    result.PlayerProfile->Opponent = result.OpponentProfile;
    result.LeaderboardButton = BuildLeaderboardButton(screen, with);
    for (Engine::Object* object :
         {result.OpponentProfile->GetObject(), result.PlayerProfile->GetObject(), result.LeaderboardButton})
        object->SetSiblingIndex(std::min(at, screen->ChildCount() - 1));
    // The search covers the whole screen.
    result.OpponentSearch = BuildOpponentSearch(screen, with);

    result.ChooseGame = BuildChooseGame(popupLayer, with);
    result.Leaderboard = BuildLeaderboard(popupLayer, with);
    result.Help = BuildHelp(popupLayer, with);
    result.TierUnlocked = BuildTierUnlocked(popupLayer, with);
    // SetPopups takes the complete list, so the popups already registered are fetched first and
    // the new ones appended; passing the new ones alone would leave the old ones out.
    std::vector<Popup*> all = popups.Popups();
    const std::vector<Popup*> added = {result.ChooseGame, result.Leaderboard, result.Help, result.TierUnlocked};
    all.insert(all.end(), added.begin(), added.end());
    popups.SetPopups(all);
    // When the popup controller is already running, the new popups have come too late for its
    // start and are initialised here, after they have been registered.
    if (popups.IsStarted())
        for (Popup* popup : added) popup->Initialize();
    return result;
}

} // namespace CorvaneLab

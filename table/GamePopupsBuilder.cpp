#include "table/GamePopupsBuilder.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/render/SoftShapes.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "rules/Card.h"
#include "table/AILevelControl.h"
#include "table/AILevelItem.h"
#include "table/CardsTooltipPopup.h"
#include "table/CornerShape.h"
#include "table/GamePopupStyle.h"
#include "table/GameResultPopup.h"
#include "table/GameResultWinVfx.h"
#include "table/HowToPlayHandControl.h"
#include "table/HowToPlayPopup.h"
#include "table/NewGamePopup.h"
#include "table/PositionData.h"
#include "table/RoundResultPopup.h"
#include "table/RoundScoreItem.h"
#include "table/ScoreControl.h"
#include "table/ScoreboardPopup.h"
#include "table/UIController.h"
#include "table/WinningScoreControl.h"
#include "table/WinningScoreItem.h"
#include "ui/PopupController.h"
#include "ui/UIButton.h"

namespace CorvaneLab {

namespace {

namespace UI = Engine::UiBuilder;
using Engine::Color;
using Engine::Vec2;
using Style = GamePopupStyle;
using Align = Engine::TextAlignment;

// Columns of the score tables: the row label on the left, then the player's and the opponent's points.
constexpr float LabelX = -205;
// Each x is the middle of its column. In a panel 980 wide a row spans -455 to 455: the label takes
// -420 to 10, the player 55 to 245 and the opponent 260 to 450, so the boxes do not overlap.
constexpr float LabelWidth = 430;
constexpr float PlayerX = 150;
constexpr float OpponentX = 355;
constexpr float ScoreWidth = 190;

// A temporary bundle of pointers into a built row. The builder copies the ones its popup needs
// into the popup's fields; the row objects themselves stay in the tree.
struct ScoreRow {
    Engine::AlphaGroup* Cg = nullptr;
    Engine::LocalizationComponent* Label = nullptr;
    Engine::Text* Player = nullptr;
    Engine::Text* Opponent = nullptr;
};

// The top offset reaches the middle of the rectangle, not its upper edge, because the pivot stays
// centred. To put an edge at a given place, add half the height, as the scoreboard does for its
// window.
Engine::RectTransform* TopRect(Engine::Object* parent, const std::string& name, Vec2 size, float top, float x = 0) {
    Engine::RectTransform* rt = UI::CreateRect(parent, name, size, {x, 0});
    Style::PinTop(rt, top);
    return rt;
}

// Moves a widget after it was made, through the rectangle of its object. Only x survives from the
// position given at creation, which is why the callers pass 0 for y.
void PinTopOf(Engine::Component* component, float top) {
    Style::PinTop(Engine::RectTransform::Of(component->GetObject()), top);
}

// Builds one line of a score table: a dark band, a label on the left and two empty score texts
// that the popup fills. The emphasis form, used for totals, is taller, has larger text and gets a
// gold border.
ScoreRow BuildScoreRow(Engine::RectTransform* content, const std::string& name, const std::string& term, float top,
                       float panelWidth, bool emphasis) {
    ScoreRow row;
    const float height = emphasis ? 88.0f : 72.0f;
    Engine::RectTransform* rt = TopRect(content->GetObject(), name, {panelWidth - 70, height}, top);
    Engine::Object* o = rt->GetObject();
    row.Cg = o->AddComponent<Engine::AlphaGroup>();
    // Score rows are for display only, so the whole group lets the pointer through.
    row.Cg->SetBlocksRaycasts(false);
    // The band is 8 lower than its row, which keeps neighbours apart: plain rows are 72 high with
    // bands of 64, so rows placed 80 apart show a gap of 16.
    Engine::Image* band = UI::CreateImage(o, "Band", {panelWidth - 70, height - 8},
                                          emphasis ? Style::Hex(0x000000, 0.32f) : Style::Hex(0x000000, 0.2f));
    band->SetCornerRadius(18);
    band->SetRaycastTarget(false);
    if (emphasis) band->SetBorder(2.0f, Style::Gold().WithAlpha(0.45f));
    const float labelSize = emphasis ? 42.0f : 38.0f;
    const float scoreSize = emphasis ? 56.0f : 48.0f;
    row.Label = Style::Term(o, "Label", term, labelSize, {LabelWidth, height}, {LabelX, 0},
                            emphasis ? Style::Title() : Style::Ink(), emphasis, Align::MiddleLeft);
    row.Player = Style::Label(o, "Player", "", scoreSize, {ScoreWidth, height}, {PlayerX, 0}, Color::White(), true);
    row.Opponent = Style::Label(o, "Opponent", "", scoreSize, {ScoreWidth, height}, {OpponentX, 0}, Color::White(), true);
    return row;
}

// Uses the same column centres as BuildScoreRow, so the headings stand over the scores. Change
// PlayerX or OpponentX and both move together.
void BuildHeader(Engine::RectTransform* content, float top) {
    Engine::Object* o = content->GetObject();
    PinTopOf(Style::Term(o, "YouHeader", "common/you", 34, {ScoreWidth + 30, 50}, {PlayerX, 0}, Style::Gold(), true), top);
    PinTopOf(Style::Term(o, "OpponentHeader", "common/opponent", 34, {ScoreWidth + 40, 50}, {OpponentX, 0},
                         Style::Gold(), true),
             top);
}


// One segment of a selector: the fill, the two patches that square its inner sides, the label.
struct Segment {
    // The object that carries the shape and the button; the fill and the patches are its children,
    // and the selectors add their item component and label to it as well.
    Engine::Object* Object = nullptr;
    Engine::Image* Fill = nullptr;
    CornerShape* Shape = nullptr;
    UIButton* Button = nullptr;
};

// Draws in order of creation: fill, then the two patches, then the label that the caller adds. A
// label made before the patches would be covered by them.
Segment BuildSegment(Engine::Object* parent, const std::string& name, Vec2 size, Vec2 position) {
    Segment segment;
    Engine::RectTransform* rt = UI::CreateRect(parent, name, size, position);
    segment.Object = rt->GetObject();
    segment.Fill = UI::CreateImage(segment.Object, "Fill", size, Color::White());
    segment.Fill->GetRectTransform()->Stretch();
    segment.Fill->SetGradient(Engine::Gradient{});
    auto patch = [&](const std::string& patchName, float from, float to) {
        Engine::Image* image = UI::CreateImage(segment.Object, patchName, size, Color::White());
        // The anchors alone set the patch's rectangle, since the size delta is zeroed below and
        // replaces the size given at creation. In a segment 200 wide, 0 to 0.5 covers the left 100
        // and 0.5 to 1 the right 100.
        image->GetRectTransform()->SetAnchors({from, 0.0f}, {to, 1.0f});
        image->GetRectTransform()->SetSizeDelta({0, 0});
        image->GetRectTransform()->SetAnchoredPosition({0, 0});
        image->SetGradient(Engine::Gradient{});
        image->SetRaycastTarget(false);
        return image;
    };
    segment.Shape = segment.Object->AddComponent<CornerShape>();
    segment.Shape->Fill = segment.Fill;
    segment.Shape->LeftPatch = patch("LeftPatch", 0.0f, 0.5f);
    segment.Shape->RightPatch = patch("RightPatch", 0.5f, 1.0f);
    segment.Button = segment.Object->AddComponent<UIButton>();
    // The fill is the button's graphic and covers the whole segment. The patches above it are no
    // raycast targets, so the pointer reaches the fill through them.
    segment.Button->SetTargetGraphic(segment.Fill);
    return segment;
}

// The rim behind a row of segments, so the gaps between them read as thin gold lines.
void BuildSegmentRim(Engine::Object* parent, Vec2 rowSize, float radius) {
    // Eight units larger than the row, so 4 show on each side, and the radius grows by the same 4
    // to follow the segments' corners. Call it before the segments are built, or the rim would be
    // drawn over them.
    Engine::Image* rim = UI::CreateImage(parent, "Rim", {rowSize.X + 8, rowSize.Y + 8}, Style::Gold().WithAlpha(0.7f));
    rim->SetCornerRadius(radius + 4);
    rim->SetRaycastTarget(false);
}

} // namespace

GamePopupsBuilder::Result GamePopupsBuilder::Build(Engine::Object* popupLayer, PopupController& popups,
                                                   UIController& table, const PopupServices& services) {
    Result result;
    result.RoundResult = BuildRoundResult(popupLayer, services);
    result.GameResult = BuildGameResult(popupLayer, services);
    result.Scoreboard = BuildScoreboard(popupLayer, services);
    result.NewGame = BuildNewGame(popupLayer);
    result.HowToPlay = BuildHowToPlay(popupLayer, table);
    result.CardsTooltip = BuildCardsTooltip(popupLayer);
    // The score panel on the table gets the score that wins the game, on a tab at its right.
    if (ScoreControl& score = table.Widgets().ScoreControl(); score.WinningScoreText == nullptr) {
        Engine::Object* panel = score.GetObject();
        const Engine::RectTransform* panelRt = Engine::RectTransform::Of(panel);
        const Vec2 panelSize = panelRt ? panelRt->Size() : Vec2{330, 130};
        const Vec2 tabSize{170, panelSize.Y};
        Engine::Image* tab = UI::CreateImage(panel, "WinningScore", tabSize, Style::Hex(0x0A2416, 0.72f));
        tab->GetRectTransform()->SetAnchoredPosition({panelSize.X / 2 + 12 + tabSize.X / 2, 0});
        tab->SetCornerRadius(22);
        tab->SetBorder(2.0f, Style::Gold().WithAlpha(0.55f));
        tab->SetRaycastTarget(false);
        Style::Term(tab->GetObject(), "Label", "score/playing-to", 28, {tabSize.X - 16, 40}, {0, 30}, Style::Muted());
        score.WinningScoreText =
            Style::Label(tab->GetObject(), "Value", "", 44, {tabSize.X - 16, 56}, {0, -20}, Style::Hex(0xFFE9A8), true);
        score.UpdateRender();
    }

    Style::Register(popups, {result.RoundResult, result.GameResult, result.Scoreboard, result.NewGame, result.HowToPlay,
                             result.CardsTooltip});
    return result;
}

RoundResultPopup* GamePopupsBuilder::BuildRoundResult(Engine::Object* parent, const PopupServices& services) {
    const Vec2 size{980, 940};
    const Style::Frame frame = Style::BuildFrame(parent, "RoundResultPopup", size);
    RoundResultPopup* popup = Style::AddPopup<RoundResultPopup>(frame);
    popup->Texts = &services.Texts;
    popup->MaxWidth = 1000;
    popup->CanBeHiddenByBackButton = false; // leaving it without Continue would stall the game
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();

    popup->RoundNumber = Style::Term(o, "Title", "popup/round-result/title", 68, {800, 90}, {0, 0}, Style::Title(), true);
    PinTopOf(popup->RoundNumber, 78);
    popup->RoundResult = Style::Term(o, "Result", "", 44, {860, 60}, {0, 0}, Style::Ink(), false);
    PinTopOf(popup->RoundResult, 148);
    Style::PinTop(Style::Divider(o, size.X - 140, {0, 0})->GetRectTransform(), 196);
    BuildHeader(content, 240);

    const ScoreRow deadwood = BuildScoreRow(content, "DeadwoodLine", "common/deadwood", 312, size.X, false);
    const ScoreRow bonus = BuildScoreRow(content, "BonusLine", "common/bonus", 392, size.X, false);
    const ScoreRow round = BuildScoreRow(content, "RoundScoreLine", "popup/round-result/round-score", 472, size.X, false);
    Style::PinTop(Style::Divider(o, size.X - 140, {0, 0})->GetRectTransform(), 526);
    const ScoreRow total = BuildScoreRow(content, "TotalScoreLine", "popup/round-result/total-score", 590, size.X, true);
    popup->DeadwoodCg = deadwood.Cg;
    popup->PlayerDeadwood = deadwood.Player;
    popup->OpponentDeadwood = deadwood.Opponent;
    popup->BonusScoreCg = bonus.Cg;
    popup->BonusType = bonus.Label;
    popup->PlayerBonus = bonus.Player;
    popup->OpponentBonus = bonus.Opponent;
    popup->RoundScoreCg = round.Cg;
    popup->PlayerRoundScore = round.Player;
    popup->OpponentRoundScore = round.Opponent;
    popup->TotalScoreCg = total.Cg;
    popup->PlayerTotalScore = total.Player;
    popup->OpponentTotalScore = total.Opponent;

    Engine::RectTransform* reach = TopRect(o, "ReachToWinLine", {860, 56}, 672);
    popup->ReachToWinCg = reach->GetObject()->AddComponent<Engine::AlphaGroup>();
    popup->ReachToWinScore = Style::Term(reach->GetObject(), "Text", "popup/round-result/reach-to-win", 34, {860, 56},
                                         {0, 0}, Style::Muted(), false);

    // The commitment runs long in some languages: two lines at a readable size, not one tiny one.
    popup->DealLine = Style::Term(o, "DealLine", "", 28, {900, 94}, {0, 0}, Style::Muted(), false);
    if (auto* text = popup->DealLine->GetComponent<Engine::Text>()) {
        text->SetWrap(true);
        text->SetBestFit(true, 24);
    }
    PinTopOf(popup->DealLine, 745);

    UIButton* button = Style::Button(o, "ContinueButton", "", {400, 106}, {0, 0}, Style::ButtonKind::Primary);
    Style::PinTop(button->Area(), 846);
    popup->ContinueButton = button->GetObject();
    popup->DefaultButton = popup->ContinueButton;
    popup->ContinueButtonCg = button->GetObject()->AddComponent<Engine::AlphaGroup>();
    const Color ink = Style::Hex(0x4A2A00);
    Engine::Object* plain = UI::CreateRect(button->GetObject(), "CommonContinue", {400, 106})->GetObject();
    Style::Term(plain, "Label", "common/continue", 48, {360, 100}, {0, 2}, ink, true);
    Engine::Object* timed = UI::CreateRect(button->GetObject(), "CountdownContinue", {400, 106})->GetObject();
    Style::Term(timed, "Label", "common/continue", 44, {230, 100}, {-62, 2}, ink, true);
    popup->Countdown = Style::Label(timed, "Countdown", "00:00", 40, {130, 100}, {118, 2}, Style::Hex(0x7A3E00), true);
    popup->CommonContinue = plain;
    popup->CountdownContinue = timed;
    popup->Keep(button->OnClick.Connect([popup] { popup->OnContinue(); }));
    return popup;
}

GameResultPopup* GamePopupsBuilder::BuildGameResult(Engine::Object* parent, const PopupServices& services) {
    const Vec2 size{980, 950};
    const Style::Frame frame = Style::BuildFrame(parent, "GameResultPopup", size);
    GameResultPopup* popup = Style::AddPopup<GameResultPopup>(frame);
    popup->Texts = &services.Texts;
    popup->MaxWidth = 1000;
    popup->CanBeHiddenByBackButton = false; // the next game starts only through Continue
    popup->OfflineGameHeight = 990;
    popup->MultiplayerGameHeight = 840;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();

    // The celebration sits behind the title: a turning burst and confetti.
    {
        Engine::RectTransform* vfxRt = TopRect(o, "WinVfx", {10, 10}, 90);
        Engine::Object* vfxObject = vfxRt->GetObject();
        auto* vfx = vfxObject->AddComponent<GameResultWinVfx>();
        Engine::RectTransform* burst = UI::CreateRect(vfxObject, "Burst", {10, 10});
        // Soft-edged rays, so the burst reads as light rather than as stripes.
        const Engine::SpritePtr raySprite = Engine::SoftShapes::RoundedRect("WinVfxRay", 760, 40, 20, 18);
        for (int i = 0; i < 9; ++i) {
            Engine::Image* ray = UI::CreateImage(burst->GetObject(), "Ray", {760, 40}, Style::Hex(0xFFE9A8, 0.16f));
            ray->SetSprite(raySprite);
            ray->GetRectTransform()->SetLocalEulerAngles({0, 0, i * 20.0f});
            ray->SetRaycastTarget(false);
        }
        Engine::Image* glow = UI::CreateImage(vfxObject, "Glow", {640, 220}, Style::Hex(0xFFD36E, 0.35f));
        glow->SetSprite(Engine::SoftShapes::RoundedRect("WinVfxGlow", 640, 220, 110, 90));
        glow->SetRaycastTarget(false);
        const Color colours[] = {Style::Hex(0xFFD34D), Style::Hex(0xFF6F61), Style::Hex(0x5EC8FF),
                                 Style::Hex(0x7BE38A), Style::Hex(0xFFFFFF), Style::Hex(0xC58CFF)};
        for (int i = 0; i < 42; ++i) {
            const Vec2 pieceSize = i % 3 == 0 ? Vec2{16, 16} : Vec2{12, 24};
            Engine::Image* piece = UI::CreateImage(vfxObject, "Confetti", pieceSize, colours[i % 6]);
            piece->SetCornerRadius(i % 3 == 0 ? 8.0f : 2.0f);
            piece->SetRaycastTarget(false);
            vfx->Confetti.push_back(piece);
        }
        vfx->Burst = burst;
        popup->WinVfx = vfxObject;
        vfxObject->SetActive(false);
    }

    popup->RoundResult = Style::Term(o, "Title", "popup/game-result/title", 70, {880, 96}, {0, 0}, Style::Title(), true);
    PinTopOf(popup->RoundResult, 90);
    Style::PinTop(Style::Divider(o, size.X - 140, {0, 0})->GetRectTransform(), 155);
    BuildHeader(content, 196);

    const ScoreRow scores = BuildScoreRow(content, "GameScoreLine", "popup/game-result/game-score", 262, size.X, false);
    const ScoreRow box = BuildScoreRow(content, "BoxBonusLine", "bonus/box", 338, size.X, false);
    const ScoreRow bonus = BuildScoreRow(content, "GameBonusLine", "bonus/game", 414, size.X, false);
    Style::PinTop(Style::Divider(o, size.X - 140, {0, 0})->GetRectTransform(), 464);
    const ScoreRow total = BuildScoreRow(content, "TotalScoreLine", "common/total", 524, size.X, true);
    popup->RoundScoreCg = scores.Cg;
    popup->PlayerGameScore = scores.Player;
    popup->OpponentGameScore = scores.Opponent;
    popup->BoxBonusCg = box.Cg;
    popup->PlayerBoxBonus = box.Player;
    popup->OpponentBoxBonus = box.Opponent;
    popup->GameBonusCg = bonus.Cg;
    popup->PlayerGameBonus = bonus.Player;
    popup->OpponentGameBonus = bonus.Opponent;
    popup->TotalScoreCg = total.Cg;
    popup->PlayerTotalScore = total.Player;
    popup->OpponentTotalScore = total.Opponent;

    // The best-score badge: a gold ribbon with a star at each end.
    {
        Engine::RectTransform* line = TopRect(o, "BestScoreLine", {600, 84}, 622);
        popup->BestScoreCg = line->GetObject()->AddComponent<Engine::AlphaGroup>();
        Engine::Image* ribbon = UI::CreateImage(line->GetObject(), "Ribbon", {600, 84}, Color::White());
        ribbon->SetGradient(Engine::Gradient{Style::Hex(0xFFE58A), Style::Hex(0xE39A22)});
        ribbon->SetCornerRadius(42);
        ribbon->SetBorder(3.0f, Style::Hex(0xFFF6D8));
        ribbon->SetRaycastTarget(false);
        const Color ink = Style::Hex(0x5A3300);
        Style::Label(line->GetObject(), "StarLeft", "\u2605", 48, {60, 84}, {-250, 2}, ink, true);
        Style::Label(line->GetObject(), "StarRight", "\u2605", 48, {60, 84}, {250, 2}, ink, true);
        Style::Term(line->GetObject(), "Text", "popup/game-result/best-score", 42, {420, 80}, {0, 2}, ink, true);
    }
    // Online: the points won or lost.
    {
        Engine::RectTransform* line = TopRect(o, "MultiplayerPointsLine", {600, 84}, 622);
        popup->MultiplayerPointsCg = line->GetObject()->AddComponent<Engine::AlphaGroup>();
        Engine::Image* band = UI::CreateImage(line->GetObject(), "Band", {600, 84}, Style::Hex(0x000000, 0.3f));
        band->SetCornerRadius(42);
        band->SetBorder(2.0f, Style::Gold().WithAlpha(0.6f));
        band->SetRaycastTarget(false);
        Style::Term(line->GetObject(), "Label", "popup/game-result/points-won", 40, {360, 80}, {-90, 0}, Style::Ink(),
                    false, Align::MiddleLeft);
        popup->MultiplayerPointsDifference =
            Style::Label(line->GetObject(), "Value", "", 52, {180, 80}, {190, 0}, Style::Title(), true);
    }

    UIButton* next = Style::Button(o, "ContinueButton", "common/continue", {400, 106}, {0, 0}, Style::ButtonKind::Primary);
    Style::PinTop(next->Area(), 738);
    popup->Keep(next->OnClick.Connect([popup] { popup->OnContinue(); }));
    popup->DefaultButton = next->GetObject();
    UIButton* online =
        Style::Button(o, "MultiplayerButton", "popup/game-result/play-online", {400, 96}, {0, 0}, Style::ButtonKind::Secondary);
    Style::PinBottom(online->Area(), 112);
    popup->Keep(online->OnClick.Connect([popup] { popup->OnMultiplayer(); }));
    popup->MultiplayerButton = online->GetObject();
    // Said before the button is pressed: a video comes first. Shown and hidden with the button.
    Engine::LocalizationComponent* note =
        Style::Term(online->GetObject(), "VideoNote", "multiplayer/watch-ad-to-play", 26, {800, 40}, {0, -72}, Style::Muted());
    note->GetComponent<Engine::Text>()->SetBestFit(true, 20);
    popup->NoAdsAvailableText = Style::NoAdsNotice(content, 185);
    return popup;
}

ScoreboardPopup* GamePopupsBuilder::BuildScoreboard(Engine::Object* parent, const PopupServices& services) {
    const Vec2 size{900, 900};
    const Style::Frame frame = Style::BuildFrame(parent, "ScoreboardPopup", size);
    ScoreboardPopup* popup = Style::AddPopup<ScoreboardPopup>(frame);
    popup->MaxWidth = 920;
    popup->CanBeHiddenByBackButton = true;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();

    PinTopOf(Style::Term(o, "Title", "popup/scoreboard/title", 64, {640, 90}, {0, 0}, Style::Title(), true), 76);
    UIButton* close = Style::CloseButton(content);
    popup->Keep(close->OnClick.Connect([popup] { popup->OnClose(); }));
    Style::PinTop(Style::Divider(o, size.X - 140, {0, 0})->GetRectTransform(), 140);

    const float roundX = -250, youX = 40, opponentX = 260;
    PinTopOf(Style::Term(o, "RoundHeader", "popup/scoreboard/round", 34, {220, 50}, {roundX, 0}, Style::Gold(), true), 178);
    PinTopOf(Style::Term(o, "YouHeader", "common/you", 34, {220, 50}, {youX, 0}, Style::Gold(), true), 178);
    PinTopOf(Style::Term(o, "OpponentHeader", "common/opponent", 34, {240, 50}, {opponentX, 0}, Style::Gold(), true), 178);

    // The rows scroll inside a masked window when a long game has more than fit.
    const Vec2 viewportSize{size.X - 80, 470};
    Engine::Image* viewport = UI::CreateImage(o, "Rows", viewportSize, Style::Hex(0x000000, 0.16f));
    Style::PinTop(viewport->GetRectTransform(), 210 + viewportSize.Y / 2);
    viewport->SetCornerRadius(20);
    viewport->GetObject()->AddComponent<Engine::Mask>();
    auto* scroll = viewport->GetObject()->AddComponent<Engine::ScrollView>();
    Engine::RectTransform* rows = UI::CreateRect(viewport->GetObject(), "RowsContent", {0, 0});
    rows->SetAnchors({0, 1}, {1, 1});
    rows->SetPivot({0.5f, 1});
    rows->SetAnchoredPosition({0, 0});
    auto* column = rows->GetObject()->AddComponent<Engine::VerticalLayoutGroup>();
    column->GroupPadding = {10, 10, 10, 10};
    column->Spacing = 6;
    column->ChildControlWidth = true;
    column->ChildForceExpandWidth = true;
    auto* fitter = rows->GetObject()->AddComponent<Engine::ContentSizeFitter>();
    fitter->VerticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(rows);
    popup->RoundScoreItemsContainer = rows;

    // The row template, kept hidden beside the list.
    {
        const float width = viewportSize.X - 20;
        Engine::Image* row = UI::CreateImage(o, "RoundScoreItemTemplate", {width, 62}, Style::Hex(0xFFFFFF, 0.07f));
        row->SetCornerRadius(14);
        row->SetRaycastTarget(false);
        Engine::Object* r = row->GetObject();
        // A row is centred in the window, which is centred in the panel: the panel's columns apply.
        const float shift = 0;
        auto* item = r->AddComponent<RoundScoreItem>();
        item->Texts = &services.Texts;
        item->RoundNumberText =
            Style::Label(r, RoundScoreItem::RoundNumberName, "", 38, {200, 60}, {roundX + shift, 0}, Style::Ink());
        item->YourScoreText =
            Style::Label(r, RoundScoreItem::YourScoreName, "", 42, {200, 60}, {youX + shift, 0}, Color::White(), true);
        item->OpponentScoreText = Style::Label(r, RoundScoreItem::OpponentScoreName, "", 42, {200, 60},
                                               {opponentX + shift, 0}, Color::White(), true);
        popup->RoundScoreItemTemplate = r;
        r->SetActive(false);
    }

    Style::PinTop(Style::Divider(o, size.X - 140, {0, 0})->GetRectTransform(), 706);
    Engine::Image* totals = UI::CreateImage(o, "TotalLine", {size.X - 80, 90}, Style::Hex(0x000000, 0.32f));
    Style::PinTop(totals->GetRectTransform(), 770);
    totals->SetCornerRadius(20);
    totals->SetBorder(2.0f, Style::Gold().WithAlpha(0.45f));
    totals->SetRaycastTarget(false);
    Style::Term(totals->GetObject(), "Label", "common/total", 44, {220, 86}, {roundX, 0}, Style::Title(), true);
    popup->YourTotalScoreText = Style::Label(totals->GetObject(), "You", "0", 54, {220, 86}, {youX, 0}, Style::Title(), true);
    popup->OpponentTotalScoreText =
        Style::Label(totals->GetObject(), "Opponent", "0", 54, {240, 86}, {opponentX, 0}, Style::Title(), true);
    return popup;
}

NewGamePopup* GamePopupsBuilder::BuildNewGame(Engine::Object* parent) {
    const Vec2 size{900, 560};
    const Style::Frame frame = Style::BuildFrame(parent, "NewGamePopup", size);
    NewGamePopup* popup = Style::AddPopup<NewGamePopup>(frame);
    popup->MaxWidth = 920;
    popup->CanBeHiddenByBackButton = true;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();

    PinTopOf(Style::Term(o, "Title", "popup/new-game/title", 64, {640, 90}, {0, 0}, Style::Title(), true), 80);
    UIButton* close = Style::CloseButton(content);
    popup->Keep(close->OnClick.Connect([popup] { popup->OnClose(); }));
    popup->Message = Style::Term(o, "Message", "popup/new-game/message", 42, {760, 170}, {0, 0}, Style::Ink());
    Engine::Text* message = popup->Message->GetComponent<Engine::Text>();
    message->SetWrap(true);
    message->SetBestFit(true, 28);
    PinTopOf(popup->Message, 230);

    UIButton* no = Style::Button(o, "NoButton", "common/no", {320, 104}, {-190, 0}, Style::ButtonKind::Quiet);
    Style::PinTop(no->Area(), 420);
    popup->Keep(no->OnClick.Connect([popup] { popup->OnNo(); }));
    UIButton* yes = Style::Button(o, "YesButton", "common/yes", {320, 104}, {190, 0}, Style::ButtonKind::Primary);
    Style::PinTop(yes->Area(), 420);
    popup->Keep(yes->OnClick.Connect([popup] { popup->OnYes(); }));
    popup->DefaultButton = yes->GetObject();
    popup->NoAdsAvailableText = Style::NoAdsNotice(content, 40);
    return popup;
}

HowToPlayPopup* GamePopupsBuilder::BuildHowToPlay(Engine::Object* parent, UIController& table) {
    const Vec2 size{1300, 1040};
    const Style::Frame frame = Style::BuildFrame(parent, "HowToPlayPopup", size);
    HowToPlayPopup* popup = Style::AddPopup<HowToPlayPopup>(frame);
    popup->MaxWidth = 1320;
    popup->CanBeHiddenByBackButton = true;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();

    PinTopOf(Style::Term(o, "Title", "popup/how-to-play/title", 64, {800, 90}, {0, 0}, Style::Title(), true), 76);
    UIButton* close = Style::CloseButton(content);
    popup->Keep(close->OnClick.Connect([popup] { popup->OnClose(); }));
    // Two pages: the basics with the demonstration hand and the keys, and the scoring.
    const auto page = [o](const std::string& name) {
        Engine::RectTransform* rt = UI::CreateRect(o, name, {100, 100});
        rt->Stretch();
        return rt->GetObject();
    };
    Engine::Object* b = page("BasicsPage");
    popup->BasicsPage = b;
    Engine::LocalizationComponent* goal =
        Style::Term(b, "Goal", "popup/how-to-play/goal", 36, {1160, 100}, {0, 0}, Style::Ink());
    goal->GetComponent<Engine::Text>()->SetWrap(true);
    PinTopOf(goal, 160);

    // The demonstration hand with its two frames (drawn behind the cards, which are added later).
    const Vec2 card = table.Pool().CardSize();
    Engine::RectTransform* handRt = TopRect(b, "HowToPlayHand", {1200, card.Y}, 430);
    handRt->SetLocalScale(0.9f);
    Engine::Object* hand = handRt->GetObject();
    auto frameAt = [&](const std::string& name, const std::string& term, float reach) {
        Engine::RectTransform* rt = UI::CreateRect(hand, name, {100, card.Y + 36});
        Engine::Image* plate = UI::CreateImage(rt->GetObject(), "Plate", {100, card.Y + 36}, Style::Hex(0xFFE9A8, 0.12f));
        plate->GetRectTransform()->Stretch();
        plate->GetRectTransform()->SetSizeDelta({reach, 0});
        plate->SetCornerRadius(24);
        plate->SetBorder(4.0f, Style::Gold());
        plate->SetRaycastTarget(false);
        Engine::LocalizationComponent* label =
            Style::Term(rt->GetObject(), "Label", term, 38, {420, 54}, {0, card.Y / 2 + 52}, Style::Title(), true);
        return std::pair{rt, label};
    };
    // The rectangles follow the frame rule; each plate adds the reach of the outer cards (and the
    // melds plate undoes the rule's half-group shift) so it encloses the cards it names.
    const float groupSpacing = table.Data().HowToPlayGroupSpacing;
    auto [melds, meldsLabel] = frameAt("MeldsShowcase", "popup/how-to-play/melds-label", card.X + 16);
    melds->GetObject()->FindDeep("Plate")->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-groupSpacing / 2, 0});
    meldsLabel->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-groupSpacing / 2, card.Y / 2 + 52});
    auto [deadwood, deadwoodLabel] = frameAt("DeadwoodShowcase", "common/deadwood-value", card.X / 2 + 16);
    popup->MeldsShowcaseRt = melds;
    popup->DeadwoodShowcaseRt = deadwood;
    popup->DeadwoodValue = deadwoodLabel;

    auto* handControl = hand->AddComponent<HowToPlayHandControl>(table.Parts());
    PositionData position;
    position.CardPositionY = 0;
    handControl->SetPositions(position, position);
    popup->HandControl = handControl;
    if (table.Widgets().HowToPlayHandControl() == nullptr) table.Widgets().AttachHowToPlayHand(*handControl);

    Engine::LocalizationComponent* meldsText =
        Style::Term(b, "MeldsText", "popup/how-to-play/melds", 32, {1160, 80}, {0, 0}, Style::Ink());
    meldsText->GetComponent<Engine::Text>()->SetWrap(true);
    PinTopOf(meldsText, 600);
    Engine::LocalizationComponent* deadwoodText =
        Style::Term(b, "DeadwoodText", "popup/how-to-play/deadwood", 32, {1160, 80}, {0, 0}, Style::Ink());
    deadwoodText->GetComponent<Engine::Text>()->SetWrap(true);
    PinTopOf(deadwoodText, 680);

    // The keys, for play without a mouse.
    const char* keyTerms[] = {"keyboard/cards", "keyboard/piles", "keyboard/calls", "keyboard/general"};
    for (int line = 0; line < 4; ++line) {
        Engine::LocalizationComponent* keys = Style::Term(b, "Keys" + std::to_string(line + 1), keyTerms[line], 25,
                                                          {1160, 34}, {0, 0}, Style::Ink());
        Engine::Text* text = keys->GetComponent<Engine::Text>();
        text->SetWrap(false);
        text->SetBestFit(true, 20);
        PinTopOf(keys, 752 + 34.0f * static_cast<float>(line));
    }

    Engine::Object* scoringPage = page("ScoringPage");
    popup->ScoringPage = scoringPage;
    const char* scoringTerms[] = {"popup/how-to-play/knock-points", "popup/how-to-play/layoff", "popup/how-to-play/undercut",
                                  "popup/how-to-play/gin", "popup/how-to-play/big-gin", "popup/how-to-play/game-bonus"};
    for (int line = 0; line < 6; ++line) {
        Engine::LocalizationComponent* rule = Style::Term(scoringPage, "Rule" + std::to_string(line + 1), scoringTerms[line], 32,
                                                          {1160, 112}, {0, 0}, Style::Ink());
        Engine::Text* text = rule->GetComponent<Engine::Text>();
        text->SetWrap(true);
        text->SetBestFit(true, 24);
        PinTopOf(rule, 160 + 124.0f * static_cast<float>(line));
        popup->ScoringTexts.push_back(rule);
    }
    scoringPage->SetActive(false);

    popup->PlayButton = Style::Button(o, "PlayButton", "common/play", {380, 104}, {0, 0}, Style::ButtonKind::Primary);
    Style::PinTop(popup->PlayButton->Area(), 942);
    popup->Keep(popup->PlayButton->OnClick.Connect([popup] { popup->OnClose(); }));
    popup->DefaultButton = popup->PlayButton->GetObject();
    popup->PlayButtonX = 0;
    popup->PlayButtonXWithSkip = 360;
    popup->PageButton =
        Style::Button(o, "PageButton", "popup/how-to-play/scoring", {250, 96}, {-490, 0}, Style::ButtonKind::Quiet);
    Style::PinTop(popup->PageButton->Area(), 946);
    popup->Keep(popup->PageButton->OnClick.Connect([popup] { popup->OnPageButton(); }));
    if (Engine::Object* label = popup->PageButton->GetObject()->Find("Label")) {
        popup->PageButtonLabel = label->GetComponent<Engine::LocalizationComponent>();
        if (auto* text = label->GetComponent<Engine::Text>()) text->SetBestFit(true, 22);
    }
    popup->SkipButton =
        Style::Button(o, "SkipButton", "tutorial/know-how-to-play", {420, 104}, {-60, 0}, Style::ButtonKind::Secondary);
    Style::PinTop(popup->SkipButton->Area(), 942);
    popup->Keep(popup->SkipButton->OnClick.Connect([popup] { popup->OnSkip(); }));
    popup->SkipButton->GetObject()->SetActive(false);
    return popup;
}

CardsTooltipPopup* GamePopupsBuilder::BuildCardsTooltip(Engine::Object* parent) {
    const Vec2 size{1020, 700};
    const Style::Frame frame = Style::BuildFrame(parent, "CardsTooltipPopup", size);
    CardsTooltipPopup* popup = Style::AddPopup<CardsTooltipPopup>(frame);
    popup->MaxWidth = 1040;
    popup->CanBeHiddenByBackButton = true;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();

    PinTopOf(Style::Term(o, "Title", "popup/cards-tooltip/title", 58, {800, 86}, {0, 0}, Style::Title(), true), 72);
    UIButton* close = Style::CloseButton(content);
    popup->Keep(close->OnClick.Connect([popup] { popup->OnClose(); }));

    const CardSuit suits[4] = {CardSuit::Spades, CardSuit::Hearts, CardSuit::Clubs, CardSuit::Diamonds};
    const Vec2 cell{66, 90};
    const float stepX = 72, stepY = 104;
    Engine::RectTransform* grid = TopRect(o, "Grid", {13 * stepX, 4 * stepY}, 150 + 2 * stepY);
    for (int row = 0; row < 4; ++row) {
        const bool red = suits[row] == CardSuit::Hearts || suits[row] == CardSuit::Diamonds;
        for (int rank = 1; rank <= 13; ++rank) {
            const Vec2 at{(rank - 7) * stepX, (1.5f - row) * stepY};
            Engine::Image* slot = UI::CreateImage(grid->GetObject(), "Slot", cell, Style::Hex(0x000000, 0.25f));
            slot->GetRectTransform()->SetAnchoredPosition(at);
            slot->SetCornerRadius(10);
            slot->SetBorder(2.0f, Style::Gold().WithAlpha(0.25f));
            slot->SetRaycastTarget(false);
            const Card c(suits[row], static_cast<CardType>(rank));
            Engine::Text* text = Style::Label(grid->GetObject(), "Value",
                                              Card::RankLabel(c.CardType) + "\n" + Card::SuitSymbol(c.CardSuit), 30,
                                              cell, at, red ? Style::Hex(0xFF8A80) : Style::Hex(0xF4F1E8), true);
            text->SetWrap(true);
            text->SetBestFit(false);
            text->SetLineSpacing(0.9f);
            popup->CardValueItems.push_back({c.CardSuit, c.CardType, text});
        }
    }
    Engine::LocalizationComponent* hint =
        Style::Term(o, "Hint", "popup/cards-tooltip/hint", 32, {900, 60}, {0, 0}, Style::Muted());
    PinTopOf(hint, 630);
    return popup;
}

WinningScoreControl* GamePopupsBuilder::BuildWinningScoreControl(Engine::Object* parent, const PopupServices& services,
                                                                 Vec2 position, int items) {
    const Vec2 segment{200, 88};
    const float gap = 4;
    const Vec2 rowSize{items * segment.X + (items - 1) * gap, segment.Y};
    Engine::RectTransform* rt = UI::CreateRect(parent, "WinningScoreControl", rowSize, position);
    auto* control = rt->GetObject()->AddComponent<WinningScoreControl>();
    BuildSegmentRim(rt->GetObject(), rowSize, 25);
    for (int i = 0; i < items; ++i) {
        const float x = -rowSize.X / 2 + segment.X / 2 + i * (segment.X + gap);
        Segment s = BuildSegment(rt->GetObject(), "WinningScoreItem", segment, {x, 0});
        auto* item = s.Object->AddComponent<WinningScoreItem>();
        item->Texts = &services.Texts;
        item->Gradient = s.Fill;
        item->CornerShape = s.Shape;
        item->Text = Style::Label(s.Object, "Text", "", 44, segment, {0, 0}, Style::Ink(), true);
        item->Keep(s.Button->OnClick.Connect([item] { item->OnClick(); }));
        control->Items.push_back(item);
    }
    return control;
}

AILevelControl* GamePopupsBuilder::BuildAILevelControl(Engine::Object* parent, const PopupServices& services, Vec2 position,
                                                       int items) {
    const Vec2 segment{200, 88};
    const float gap = 4;
    const Vec2 rowSize{items * segment.X + (items - 1) * gap, segment.Y};
    Engine::RectTransform* rt = UI::CreateRect(parent, "AILevelControl", rowSize, position);
    auto* control = rt->GetObject()->AddComponent<AILevelControl>();
    control->Computer = services.Computer;
    BuildSegmentRim(rt->GetObject(), rowSize, 25);
    for (int i = 0; i < items; ++i) {
        const float x = -rowSize.X / 2 + segment.X / 2 + i * (segment.X + gap);
        Segment s = BuildSegment(rt->GetObject(), "AILevelItem", segment, {x, 0});
        auto* item = s.Object->AddComponent<AILevelItem>();
        item->Computer = services.Computer;
        item->Gradient = s.Fill;
        item->CornerShape = s.Shape;
        item->Text = Style::Term(s.Object, "Text", "", 34, {segment.X - 16, segment.Y}, {0, 0}, Color::White(), true);
        item->InUseMark = UI::CreateImage(s.Object, "InUse", {segment.X - 10, segment.Y - 10}, Color{1, 1, 1, 0});
        item->InUseMark->SetBorder(4.0f, Style::Title());
        item->InUseMark->SetCornerRadius(20);
        item->InUseMark->SetRaycastTarget(false);
        item->InUseMark->GetObject()->SetActive(false);
        item->Keep(s.Button->OnClick.Connect([item] { item->OnClick(); }));
        control->Items.push_back(item);
    }
    return control;
}

} // namespace CorvaneLab

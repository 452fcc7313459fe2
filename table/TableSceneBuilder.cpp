#include "table/TableSceneBuilder.h"

#include <tuple>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "preferences/skins/FeltPainter.h"
#include "table/AccessibilityControl.h"
#include "table/BigGinButton.h"
#include "table/BottomTipControl.h"
#include "table/StorageNoticeControl.h"
#include "table/CallControl.h"
#include "table/CardItem.h"
#include "table/CardSkin.h"
#include "table/CardsPlayedTipControl.h"
#include "table/DealLabelControl.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DeadwoodDecreaseIndicatorControl.h"
#include "table/DeadwoodDifferenceControl.h"
#include "table/DeadwoodPanelControl.h"
#include "table/DiscardPile.h"
#include "table/DiscardPileHighlight.h"
#include "table/DrawTipControl.h"
#include "table/FadeFocusControl.h"
#include "table/FadeFocusMask.h"
#include "table/GameScreen.h"
#include "table/GinButton.h"
#include "table/GinShowcaseControl.h"
#include "table/HandDeadwoodControl.h"
#include "table/HintButton.h"
#include "table/KnockButton.h"
#include "table/OpponentHandControl.h"
#include "table/PassButton.h"
#include "table/PlayerHandControl.h"
#include "table/RemainingCardsControl.h"
#include "table/ScoreControl.h"
#include "table/StockPile.h"
#include "table/TableArrangementControl.h"
#include "table/TutorialControl.h"
#include "table/TableContext.h"
#include "table/TableWidgets.h"
#include "table/UIController.h"
#include "table/UndercutShowcaseControl.h"
#include "ui/AdjustableContent.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"
#include "ui/ReferenceContentFitter.h"
#include "ui/ScreenController.h"

namespace CorvaneLab {

namespace {

using Engine::Color;
using Engine::Vec2;
namespace UI = Engine::UiBuilder;

// The base of a piece whose colour a control sets (a gradient, a tint, a sprite).
constexpr Color Untinted{1, 1, 1, 1};

Engine::RectTransform* Stretched(Engine::Object* parent, const std::string& name) {
    Engine::RectTransform* rt = UI::CreateRect(parent, name);
    rt->Stretch();
    return rt;
}

// A radius of half the height gives a pill, and half the side of a square gives a circle. The
// raycast setting stays as the UI builder made it, so a caller adding mere decoration has to turn
// it off, or the panel may take the pointer from what lies under it.
Engine::Image* Panel(Engine::Object* parent, const std::string& name, Vec2 size, Vec2 position, Color colour,
                     float radius) {
    Engine::Image* image = UI::CreateImage(parent, name, size, colour);
    image->GetRectTransform()->SetAnchoredPosition(position);
    image->SetCornerRadius(radius);
    return image;
}

// Raycasts are off so that a caption never takes the pointer from the button or panel it lies on.
// Wrapping is off too; the few texts that need several lines, such as the bottom tip and the
// storage notice, turn it on again after this call.
Engine::Text* Label(Engine::Object* parent, const std::string& name, const std::string& value, float size,
                    Vec2 box, Vec2 position, Color colour, bool bold = false) {
    Engine::Text* text = UI::CreateText(parent, name, value, size, box, colour);
    text->GetRectTransform()->SetAnchoredPosition(position);
    text->SetBold(bold);
    text->SetRaycastTarget(false);
    text->SetWrap(false);
    return text;
}

// Shows a term in the text, in the current language.
Engine::Text* Localize(Engine::Text* text, const std::string& term) {
    // Each call adds another component, so a text should pass through here once. The same text is
    // returned so that calls can be chained.
    text->GetObject()->AddComponent<Engine::LocalizationComponent>()->SetTerm(term);
    return text;
}

// Gives a button made by the UI builder a label showing the term.
void LocalizeButton(Engine::Button* button, const std::string& term) {
    Engine::Object* object = button->GetObject();
    Engine::Object* label = object->Find("label");
    if (label == nullptr) {
        const Vec2 size = Engine::RectTransform::Of(object)->Size();
        Engine::Text* text = UI::CreateText(object, "label", "", size.Y * 0.4f, size);
        text->GetRectTransform()->Stretch();
        text->SetRaycastTarget(false);
        label = text->GetObject();
    }
    // One line, clear of the rounded ends: a long label shrinks a little rather than wrapping.
    Engine::Text* text = label->GetComponent<Engine::Text>();
    text->GetRectTransform()->Stretch();
    text->GetRectTransform()->SetSizeDelta({-36, -8});
    text->SetWrap(false);
    Localize(text, term)->SetBestFit(true, 20.0f);
}

// The template of every card: a shadow, the hint glow, face, back and the meld frame in a container
// that turns edge-on during a flip.
Engine::Object* BuildCardTemplate(Engine::Object* parent, Vec2 size, const TableColours& colours,
                                  const TableContext& table) {
    Engine::RectTransform* root = UI::CreateRect(parent, "CardTemplate", size);
    Engine::Object* object = root->GetObject();
    Engine::RectTransform* container = Stretched(object, "Container");
    const float radius = size.X * 0.07f;
    Engine::Image* shadow = Panel(container->GetObject(), "Shadow", size, {5, -7}, colours.Shadow, radius);
    shadow->SetRaycastTarget(false);
    Engine::Image* glow = Panel(container->GetObject(), "Glow", {size.X + 30, size.Y + 30}, {0, 0},
                                colours.CardGlow, radius + 14);
    glow->SetRaycastTarget(false);
    // The meld frame is a coloured card-shaped plate just larger than the card, behind the face.
    Engine::Image* highlight = Panel(container->GetObject(), "Highlight", {size.X + 14, size.Y + 14}, {0, 0},
                                     Untinted, radius + 6);
    highlight->SetRaycastTarget(false);
    Engine::Image* face = Panel(container->GetObject(), "Face", size, {0, 0}, Untinted, radius);
    face->SetBorder(1.5f, colours.CardEdge);
    Panel(container->GetObject(), "Back", size, {0, 0}, Untinted, radius);
    // The meld mark sits below the corner index, in the strip that shows when cards overlap.
    {
        const float side = size.X * 0.2f;
        Engine::RectTransform* mark = UI::CreateRect(container->GetObject(), "ComboMark", {side, side},
                                                     {-size.X * 0.5f + size.X * 0.13f, size.Y * 0.07f});
        Engine::Image* shape = Panel(mark->GetObject(), "Shape", {side * 0.84f, side * 0.84f}, {0, 0}, Untinted, side / 2);
        shape->SetRaycastTarget(false);
        Engine::Text* number = Label(mark->GetObject(), "Number", "1", side * 0.62f, {side, side}, {0, 0}, colours.ComboMarkNumber, true);
        number->SetAlignment(Engine::TextAlignment::MiddleCenter);
        mark->GetObject()->SetActive(false);
    }
    glow->GetObject()->SetActive(false);
    highlight->GetObject()->SetActive(false);
    object->AddComponent<CardItem>(table)->Awake();
    object->SetActive(false);
    return object;
}

template <typename T>
T* BuildActionButton(Engine::Object* parent, const std::string& name, const std::string& term, Vec2 size, Vec2 position,
                     float fontScale, const TableColours& colours, const TableContext& table) {
    Engine::RectTransform* rt = UI::CreateRect(parent, name, size, position);
    Engine::Object* object = rt->GetObject();
    Engine::AlphaGroup* group = object->AddComponent<Engine::AlphaGroup>();
    Engine::Image* glow = Panel(object, "Glow", {size.X + 28, size.Y + 28}, {0, 0}, colours.ActionButtonGlow,
                                size.Y / 2 + 14);
    glow->SetRaycastTarget(false);
    Engine::Image* shadow = Panel(object, "Shadow", size, {0, -6}, colours.Shadow, size.Y / 2);
    shadow->SetRaycastTarget(false);
    Engine::Image* body = Panel(object, "Body", size, {0, 0}, Untinted, size.Y / 2);
    body->SetGradient(Engine::Gradient{colours.ActionButtonTop, colours.ActionButtonBottom});
    body->SetBorder(3.0f, colours.ActionButtonBorder);
    Localize(Label(object, "Label", "", 46 * fontScale, size, {0, 0}, colours.ActionButtonText, true), term)->SetBestFit(true, 30 * fontScale);
    T* button = object->AddComponent<T>(table);
    button->Gradient = body;
    button->AlphaGroup = group;
    button->Glow = glow->GetObject();
    glow->GetObject()->SetActive(false);
    return button;
}

CallControl* BuildCall(Engine::Object* parent, const std::string& name, Vec2 size, Vec2 offset, int id, float fontScale,
                       int side, const TableColours& colours, const TableContext& table) {
    Engine::RectTransform* rt = UI::CreateRect(parent, name, size, offset);
    Engine::Object* object = rt->GetObject();
    Engine::AlphaGroup* group = object->AddComponent<Engine::AlphaGroup>();
    group->SetBlocksRaycasts(false);
    Engine::Image* body = Panel(object, "Banner", size, {0, 0}, Untinted, size.Y / 2);
    body->SetGradient(Engine::Gradient{colours.CallTop, colours.CallBottom});
    body->SetBorder(4.0f, colours.CallBorder);
    Engine::Text* text = Label(object, "Text", "", 60 * fontScale, {440, 110}, {0, 0}, colours.CallText, true);
    // Calls such as "Big Gin!" run longer in some languages.
    text->SetBestFit(true, 36 * fontScale);
    // The caller's name on a tab above the banner.
    Engine::Image* tab = Panel(object, "CallerTab", {240, 46}, {0, 78}, colours.TabFill, 23);
    tab->SetBorder(2.0f, colours.TabBorder);
    Engine::Text* caller = Label(tab->GetObject(), "Caller", "", 30 * fontScale, {230, 42}, {0, 0}, colours.TabText, true);
    caller->SetBestFit(true, 22 * fontScale);
    CallControl* call = object->AddComponent<CallControl>(table);
    call->CallText = text;
    call->CallerText = caller;
    call->Side = side;
    call->AlphaGroup = group;
    call->Rt = rt;
    call->AnimationId = id;
    call->CommonGameOffset = offset;
    call->MultiplayerGameOffset = offset;
    return call;
}

template <typename T>
T* BuildCircle(Engine::Object* parent, const std::string& name, float size, Vec2 position, float fontSize,
               const TableColours& colours, const TableContext& table) {
    Engine::RectTransform* rt = UI::CreateRect(parent, name, {size, size}, position);
    Engine::Object* object = rt->GetObject();
    Engine::AlphaGroup* group = object->AddComponent<Engine::AlphaGroup>();
    group->SetBlocksRaycasts(false);
    Engine::Image* border = UI::CreateImage(object, "Border", {size, size}, Untinted);
    border->GetRectTransform()->Stretch();
    border->GetRectTransform()->SetSizeDelta({10, 10});
    border->SetCornerRadius(size / 2 + 5);
    border->SetRaycastTarget(false);
    Engine::Image* gradient = UI::CreateImage(object, "Gradient", {size, size}, Untinted);
    gradient->GetRectTransform()->Stretch();
    gradient->SetCornerRadius(size / 2);
    gradient->SetGradient(Engine::Gradient{Untinted, Untinted});
    gradient->SetRaycastTarget(false);
    Engine::Text* text = Label(object, "Value", "", fontSize, {size * 2, size}, {0, 0}, colours.ShowcaseText, true);
    text->GetRectTransform()->Stretch();
    T* control = object->AddComponent<T>(table);
    control->Rt = rt;
    control->CG = group;
    control->Gradient = gradient;
    control->Border = border;
    control->Text = text;
    return control;
}

ScoreControl* BuildScore(Engine::Object* screen, const TableLayout& layout, const TableContext& table) {
    const float fs = layout.FontScale;
    Engine::Image* panel = Panel(screen, "Score", layout.Pieces.ScoreSize, layout.ScorePosition, layout.Colours.PanelFill, 22);
    panel->SetBorder(2.0f, layout.Colours.ScoreBorder);
    panel->SetRaycastTarget(false);
    Engine::Object* p = panel->GetObject();
    for (auto [name, term, y] : {std::tuple{"YouLabel", "common/you", 28.0f}, std::tuple{"OpponentLabel", "common/opponent", -30.0f}}) {
        Engine::Text* label = Localize(Label(p, name, "", 36 * fs, {200, 50}, {-55, y}, layout.Colours.ScoreLabelText), term);
        label->SetAlignment(Engine::TextAlignment::MiddleLeft);
        label->SetBestFit(true, 24 * fs);
    }
    ScoreControl* score = p->AddComponent<ScoreControl>(table);
    score->PlayerScoreText = Label(p, "YouScore", "0", 44 * fs, {110, 52}, {100, 28}, layout.Colours.ScoreText, true);
    score->OpponentScoreText = Label(p, "OpponentScore", "0", 44 * fs, {110, 52}, {100, -30}, layout.Colours.ScoreText, true);
    score->PlayerScoreText->SetAlignment(Engine::TextAlignment::MiddleRight);
    score->OpponentScoreText->SetAlignment(Engine::TextAlignment::MiddleRight);
    return score;
}

// The deal's commitment, small in the bottom-right corner.
DealLabelControl* BuildDealLabel(Engine::Object* screen, const TableLayout& layout) {
    Engine::Text* text = Label(screen, "DealLabel", "", 26 * layout.FontScale, layout.Pieces.DealLabelSize, layout.DealLabelPosition, layout.Colours.DealLabelText);
    text->SetAlignment(Engine::TextAlignment::MiddleRight);
    DealLabelControl* control = text->GetObject()->AddComponent<DealLabelControl>();
    control->Label = text->GetObject()->AddComponent<Engine::LocalizationComponent>();
    text->GetObject()->SetActive(false);
    return control;
}

// A round button of the top bar in the menu's colours, its text in the game's language.
Engine::Button* MenuPill(Engine::Object* screen, const std::string& name, const std::string& textKey, Vec2 size,
                         Vec2 position, float fontSize, const TableLayout& layout) {
    Engine::Button* button = UI::CreateButton(screen, name, "", size, Untinted);
    LocalizeButton(button, textKey);
    Engine::Image* image = button->GetObject()->GetComponent<Engine::Image>();
    image->SetCornerRadius(size.Y / 2);
    image->SetGradient(Engine::Gradient{layout.Colours.MenuButtonTop, layout.Colours.MenuButtonBottom});
    Engine::RectTransform::Of(button->GetObject())->SetAnchoredPosition(position);
    if (Engine::Object* label = button->GetObject()->Find("label"))
        label->GetComponent<Engine::Text>()->SetFontSize(fontSize);
    return button;
}

Engine::Button* BuildNewGameButton(Engine::Object* screen, const TableLayout& layout) {
    Engine::Button* button = MenuPill(screen, "NewGameButton", "common/new-game", layout.Pieces.NewGameButtonSize,
                                      layout.NewGameButtonPosition, 34 * layout.FontScale, layout);
    button->GetObject()->GetComponent<Engine::Image>()->SetBorder(2.0f, layout.Colours.NewGameButtonBorder);
    return button;
}

Engine::Text* BuildDeadwoodLabel(Engine::Object* screen, const TableLayout& layout) {
    return Localize(Label(screen, "DeadwoodLabel", "", 34 * layout.FontScale, layout.Pieces.DeadwoodLabelSize, layout.DeadwoodLabelPosition,
                          layout.Colours.DeadwoodLabelText, true),
                    "common/deadwood");
}

BottomTipControl* BuildBottomTip(Engine::Object* screen, const TableLayout& layout, const TableContext& ctx) {
    const float fs = layout.FontScale;
    const Vec2 size = layout.Pieces.BottomTipSize;
    Engine::Image* tip = Panel(screen, "BottomTip", size, layout.BottomTipPosition, Untinted, size.Y / 2);
    tip->SetGradient(Engine::Gradient{Untinted, Untinted});
    tip->SetRaycastTarget(false);
    BottomTipControl* control = tip->GetObject()->AddComponent<BottomTipControl>(ctx);
    control->CG = tip->GetObject()->AddComponent<Engine::AlphaGroup>();
    control->CG->SetBlocksRaycasts(false);
    control->Gradient = tip;
    control->Text = Label(tip->GetObject(), "Text", "", 34 * fs, size - Vec2{20, 4}, {0, 0}, layout.Colours.TipText);
    control->Text->SetWrap(true);
    control->Text->SetBestFit(true, 24 * fs);
    control->Awake();
    return control;
}

// Between the opponent's cards and the button it points at (placed beside the button when shown).
CardsPlayedTipControl* BuildCardsPlayedTip(Engine::Object* screen, const TableLayout& layout, const TableContext& ctx) {
    const float fs = layout.FontScale;
    const Vec2 size = layout.Pieces.CardsPlayedTipSize;
    Engine::Image* tip = Panel(screen, "CardsPlayedTip", size, layout.CardsPlayedTipPosition, Untinted, 24);
    tip->SetGradient(Engine::Gradient{Untinted, Untinted});
    tip->SetRaycastTarget(false);
    CardsPlayedTipControl* control = tip->GetObject()->AddComponent<CardsPlayedTipControl>(ctx);
    control->CG = tip->GetObject()->AddComponent<Engine::AlphaGroup>();
    control->CG->SetBlocksRaycasts(false);
    control->Gradient = tip;
    control->Text = Localize(Label(tip->GetObject(), "Text", "", 26 * fs, size - Vec2{14, 4}, {0, 0}, layout.Colours.TipText),
                             "table/cards-played-tip");
    control->Text->SetWrap(true);
    control->Text->SetBestFit(true, 20 * fs);
    return control;
}

DrawTipControl* BuildDrawTip(Engine::Object* screen, const TableLayout& layout, const TableContext& ctx) {
    const float fs = layout.FontScale;
    const Vec2 size = layout.Pieces.DrawTipSize;
    Engine::RectTransform* rt = UI::CreateRect(screen, "DrawTip", size, layout.DrawTipPosition);
    Engine::Object* o = rt->GetObject();
    DrawTipControl* control = o->AddComponent<DrawTipControl>(ctx);
    control->CG = o->AddComponent<Engine::AlphaGroup>();
    control->CG->SetBlocksRaycasts(false);
    Engine::Image* vfx = Panel(o, "Vfx", {800, 210}, {0, 0}, layout.Colours.DrawTipGlow, 44);
    vfx->SetRaycastTarget(false);
    vfx->GetObject()->SetActive(false);
    Engine::Image* tip = Panel(o, "Panel", size, {0, 0}, layout.Colours.DrawTipFill, 30);
    tip->SetBorder(3.0f, layout.Colours.NoticeBorder);
    tip->SetRaycastTarget(false);
    Localize(Label(o, "Title", "", 56 * fs, {740, 80}, {0, 28}, layout.Colours.NoticeTitle, true), "table/no-more-cards");
    Localize(Label(o, "Body", "", 34 * fs, {740, 60}, {0, -40}, layout.Colours.NoticeText), "result/draw");
    control->Vfx = vfx->GetObject();
    return control;
}

// The panel of cards not seen yet; its rows start below the corner's close button.
RemainingCardsControl* BuildRemainingCards(Engine::Object* screen, const TableLayout& layout, const TableContext& ctx) {
    const float fs = layout.FontScale;
    Engine::RectTransform* area = Stretched(screen, "RemainingCardsArea");
    Engine::Image* panel = Panel(screen, "RemainingCards", layout.Pieces.RemainingCardsSize, layout.RemainingCardsPosition, layout.Colours.RemainingCardsFill, 20);
    panel->SetBorder(2.0f, layout.Colours.RemainingCardsBorder);
    RemainingCardsControl* control = panel->GetObject()->AddComponent<RemainingCardsControl>(ctx);
    control->CG = panel->GetObject()->AddComponent<Engine::AlphaGroup>();
    control->Rt = panel->GetRectTransform();
    control->AllowedAreaRt = area;
    const CardSuit suits[4] = {CardSuit::Spades, CardSuit::Hearts, CardSuit::Clubs, CardSuit::Diamonds};
    for (int row = 0; row < 4; ++row) {
        const bool red = suits[row] == CardSuit::Hearts || suits[row] == CardSuit::Diamonds;
        for (int rank = 1; rank <= 13; ++rank) {
            const Card c(suits[row], static_cast<CardType>(rank));
            Engine::Text* cell = Label(panel->GetObject(), "Cell", Card::RankLabel(c.CardType) + Card::SuitSymbol(c.CardSuit),
                                       22 * fs, {48, 44}, {-288.0f + 48.0f * (rank - 1), 45.0f - 50.0f * row},
                                       red ? layout.Colours.RedSuitText : layout.Colours.BlackSuitText);
            cell->SetBestFit(true, 20 * fs);
            control->CardValueItems.push_back({c.CardSuit, c.CardType, cell});
        }
    }
    return control;
}

// Makes one clear area for one focus location and leaves it inactive. The same location may have
// several masks. Padding, and for the hand also Rise and Targets, are set by the lambdas in Build
// that call this.
FadeFocusMask* BuildMask(Engine::Object* parent, FadeFocusLocation location, Vec2 centre, Vec2 size) {
    Engine::RectTransform* rt = UI::CreateRect(parent, "Mask", size, centre);
    FadeFocusMask* mask = rt->GetObject()->AddComponent<FadeFocusMask>();
    mask->Rt = rt;
    mask->FocusLocation = location;
    rt->GetObject()->SetActive(false);
    return mask;
}

OpponentHandControl* BuildOpponentHand(Engine::RectTransform* containers, const TableLayout& layout,
                                       const TableContext& ctx) {
    Engine::RectTransform* rt = Stretched(containers->GetObject(), "OpponentHand");
    OpponentHandControl* hand = rt->GetObject()->AddComponent<OpponentHandControl>(ctx);
    hand->Rt = rt;
    hand->SetPositions(layout.OpponentPosition, layout.OpponentPosition);
    hand->DeadwoodPanelControl = nullptr;
    return hand;
}

// Two card edges under the deck, and the count of cards left on a badge at its corner.
StockPile* BuildStockPile(Engine::RectTransform* containers, const TableLayout& layout, const TableContext& ctx) {
    const TableColours& colours = layout.Colours;
    const Vec2 card = layout.CardSize;
    const Vec2 badgeSize = layout.Pieces.StockBadgeSize;
    Engine::RectTransform* rt = UI::CreateRect(containers->GetObject(), "StockPile", card, layout.StockPosition);
    Engine::Object* o = rt->GetObject();
    for (int i = 2; i >= 1; --i) {
        Engine::Image* edge = Panel(o, "Edge" + std::to_string(i), card, {3.0f * i, -3.0f * i}, colours.StockEdge,
                                    card.X * 0.07f);
        edge->SetBorder(1.5f, colours.StockEdgeBorder);
        edge->SetRaycastTarget(false);
    }
    StockPile* stock = o->AddComponent<StockPile>(ctx);
    stock->AlphaGroup = o->AddComponent<Engine::AlphaGroup>();
    Engine::Image* deck = Panel(o, "Deck", card, {0, 0}, Untinted, card.X * 0.07f);
    deck->SetSprite(CardSkin::Back());
    deck->SetRaycastTarget(false);
    stock->CardImage = deck;
    Engine::Image* badge = Panel(o, "CounterBadge", badgeSize, card / 2 - layout.Pieces.StockBadgeInset,
                                 colours.StockBadge, badgeSize.Y / 2);
    badge->SetBorder(3.0f, colours.StockBadgeBorder);
    badge->SetRaycastTarget(false);
    Engine::Text* counter = Label(badge->GetObject(), "Counter", "", 34 * layout.FontScale, badgeSize, {0, 0},
                                  colours.StockCounterText, true);
    stock->CardCounter = counter;
    // The counter shows and hides with its badge.
    counter->GetRectTransform()->SetParent(o, true);
    badge->GetRectTransform()->SetParent(counter->GetObject(), true);
    badge->GetObject()->SetAsFirstSibling();
    return stock;
}

DiscardPile* BuildDiscardPile(Engine::RectTransform* containers, const TableLayout& layout, const TableContext& ctx) {
    const Vec2 card = layout.CardSize;
    Engine::RectTransform* rt = UI::CreateRect(containers->GetObject(), "DiscardPile", card, layout.DiscardPosition);
    Engine::Object* o = rt->GetObject();
    Engine::Image* slot = Panel(o, "Slot", card, {0, 0}, layout.Colours.DiscardSlot, card.X * 0.07f);
    slot->SetBorder(2.0f, layout.Colours.DiscardSlotBorder);
    slot->SetRaycastTarget(false);
    DiscardPile* pile = o->AddComponent<DiscardPile>(ctx);
    pile->AlphaGroup = o->AddComponent<Engine::AlphaGroup>();
    return pile;
}

PlayerHandControl* BuildPlayerHand(Engine::RectTransform* containers, const TableLayout& layout,
                                   const TableContext& ctx) {
    Engine::RectTransform* rt = Stretched(containers->GetObject(), "PlayerHand");
    PlayerHandControl* hand = rt->GetObject()->AddComponent<PlayerHandControl>(ctx);
    hand->SetPositions(layout.PlayerPosition, layout.PlayerPosition);
    return hand;
}

// The disclosure's pieces of one hand: the deadwood panel, the deadwood badge and the owner's tag.
void BuildDisclosure(HandControl* hand, int side, const TableLayout& layout, const TableContext& ctx) {
    const TableColours& colours = layout.Colours;
    const float fs = layout.FontScale;
    const Vec2 card = layout.CardSize;
    Engine::Object* o = hand->GetObject();
    Engine::RectTransform* panelRt = UI::CreateRect(o, "DeadwoodPanel", {card.X, card.Y});
    Engine::Object* p = panelRt->GetObject();
    DeadwoodPanelControl* panel = p->AddComponent<DeadwoodPanelControl>(ctx);
    panel->Rt = panelRt;
    panel->CG = p->AddComponent<Engine::AlphaGroup>();
    panel->Border = UI::CreateImage(p, "Border", card, Untinted);
    panel->Border->GetRectTransform()->Stretch();
    panel->Border->GetRectTransform()->SetSizeDelta({6, 6});
    panel->Border->SetCornerRadius(21);
    panel->Background = UI::CreateImage(p, "Background", card, Untinted);
    panel->Background->GetRectTransform()->Stretch();
    panel->Background->SetCornerRadius(18);
    panel->Background->SetRaycastTarget(false);
    panel->Border->SetRaycastTarget(false);
    panel->Padding = {22, 22, 18, 18};
    HandDeadwoodControl* badge =
        BuildCircle<HandDeadwoodControl>(o, "HandDeadwood", layout.Pieces.HandDeadwoodSize, {0, 0}, 44 * fs, colours, ctx);
    badge->PositionOffset = {card.X / 2 + layout.Pieces.HandDeadwoodGap, 0};
    const Vec2 tagSize = layout.Pieces.OwnerTagSize;
    Engine::Image* tag = Panel(o, "OwnerTag", tagSize, {0, 0}, colours.TabFill, tagSize.Y / 2);
    tag->SetBorder(2.0f, colours.TabBorder);
    tag->SetRaycastTarget(false);
    hand->OwnerTag = tag->GetRectTransform();
    hand->OwnerText = Label(tag->GetObject(), "Owner", "", 34 * fs, {230, 58}, {0, 0}, colours.TabText, true);
    hand->Side = side;
    hand->DeadwoodPanelControl = panel;
    hand->HandDeadwoodControl = badge;
    hand->Awake();
}

// A soft fill and a frame of four bars round the discard pile, where a dragged card may drop.
DiscardPileHighlight* BuildDiscardPileHighlight(Engine::Object* parent, const TableLayout& layout,
                                                const TableContext& ctx) {
    const Vec2 card = layout.CardSize;
    const Vec2 size = card + layout.Pieces.DiscardHighlightMargin;
    Engine::RectTransform* rt = UI::CreateRect(parent, "DiscardPileHighlight", size, layout.DiscardPosition);
    Engine::Object* o = rt->GetObject();
    Panel(o, "Fill", size, {0, 0}, layout.Colours.DiscardHighlightFill, card.X * 0.07f + 16);
    const float w = size.X, h = size.Y, t = 7;
    const Vec2 bars[4][2] = {{{w, t}, {0, h / 2 - t / 2}}, {{w, t}, {0, -h / 2 + t / 2}},
                             {{t, h}, {-w / 2 + t / 2, 0}}, {{t, h}, {w / 2 - t / 2, 0}}};
    for (const auto& bar : bars)
        Panel(o, "Bar", bar[0], bar[1], layout.Colours.DiscardHighlightBar, 3)->SetRaycastTarget(false);
    DiscardPileHighlight* highlight = o->AddComponent<DiscardPileHighlight>(ctx);
    highlight->AlphaGroup = o->AddComponent<Engine::AlphaGroup>();
    return highlight;
}

// A deadwood counter beside a hand.
DeadwoodCounterControl* BuildDeadwoodCounter(Engine::Object* screen, const std::string& name, Vec2 position,
                                             const TableLayout& layout, const TableContext& ctx) {
    const Vec2 size = layout.Pieces.DeadwoodCounterSize;
    Engine::Image* pill = Panel(screen, name, size, position, layout.Colours.PanelFill, size.Y / 2);
    pill->SetBorder(2.0f, layout.Colours.CounterBorder);
    pill->SetRaycastTarget(false);
    DeadwoodCounterControl* control = pill->GetObject()->AddComponent<DeadwoodCounterControl>(ctx);
    control->Text = Label(pill->GetObject(), "Text", "", 36 * layout.FontScale, size - Vec2{20, 8}, {0, 0},
                          layout.Colours.CounterText, true);
    // "Deadwood: 65" is twice as long in some languages.
    control->Text->SetBestFit(true, 24 * layout.FontScale);
    return control;
}

// The "-(10)" note beside the player's deadwood counter.
DeadwoodDecreaseIndicatorControl* BuildDeadwoodDecrease(Engine::Object* screen, const TableLayout& layout,
                                                        const TableContext& ctx) {
    Engine::RectTransform* rt = UI::CreateRect(screen, "DeadwoodDecrease", layout.Pieces.DeadwoodNoteSize,
                                               layout.PlayerDeadwoodPosition + layout.PlayerDeadwoodNoteOffset);
    Engine::Object* o = rt->GetObject();
    DeadwoodDecreaseIndicatorControl* indicator = o->AddComponent<DeadwoodDecreaseIndicatorControl>(ctx);
    indicator->CG = o->AddComponent<Engine::AlphaGroup>();
    indicator->CG->SetBlocksRaycasts(false);
    indicator->Text = Label(o, "Text", "", 44 * layout.FontScale, {150, 70}, {0, 0}, layout.Colours.DeadwoodNoteText, true);
    indicator->Text->GetRectTransform()->Stretch();
    return indicator;
}

// The call buttons, one visible at a time, in one place.
void BuildActionButtons(Engine::Object* screen, const TableLayout& layout, UIController& table, const TableContext& ctx) {
    const TableColours& colours = layout.Colours;
    const float fs = layout.FontScale;
    const Vec2 size = layout.ActionButtonSize;
    const Vec2 at = layout.ActionButtonPosition;
    table.Actions().Add(*BuildActionButton<PassButton>(screen, "PassButton", "action/pass", size, at, fs, colours, ctx));
    KnockButton* knock = BuildActionButton<KnockButton>(screen, "KnockButton", "action/knock", size, at, fs, colours, ctx);
    if (Engine::Object* label = knock->GetObject()->Find("Label"))
        label->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 14});
    knock->ValueText = Label(knock->GetObject(), "Value", "", 26 * fs, {size.X, 34}, {0, -34}, colours.KnockValueText);
    table.Actions().Add(*knock);
    table.Actions().Add(*BuildActionButton<GinButton>(screen, "GinButton", "action/gin", size, at, fs, colours, ctx));
    table.Actions().Add(*BuildActionButton<BigGinButton>(screen, "BigGinButton", "action/big-gin", size, at, fs, colours, ctx));
}

HintButton* BuildHintButton(Engine::Object* screen, const TableLayout& layout, const UIControllerData& data,
                            const TableContext& ctx) {
    const Vec2 size = layout.Pieces.HintButtonSize;
    Engine::RectTransform* rt = UI::CreateRect(screen, "HintButton", size, layout.HintButtonPosition);
    Engine::Object* o = rt->GetObject();
    HintButton* hint = o->AddComponent<HintButton>(ctx);
    hint->CG = o->AddComponent<Engine::AlphaGroup>();
    Engine::RectTransform* bump = Stretched(o, "Bump");
    hint->BumpAnimator = bump;
    hint->Gradient = Panel(bump->GetObject(), "Gradient", size, {0, 0}, Untinted, size.Y / 2);
    hint->Gradient->SetGradient(Engine::Gradient{Untinted, Untinted});
    hint->Gradient->SetBorder(3.0f, layout.Colours.HintBorder);
    Engine::Text* icon = Label(bump->GetObject(), "Icon", "?", 72 * layout.FontScale, size, {0, 0}, Untinted, true);
    hint->Icon = nullptr;
    icon->SetColor(data.HintIconColor);
    return hint;
}

GinShowcaseControl* BuildGinShowcase(Engine::Object* screen, const TableLayout& layout, const TableContext& ctx) {
    const float fs = layout.FontScale;
    GinShowcaseControl* gin = BuildCircle<GinShowcaseControl>(screen, "GinShowcase", layout.Pieces.ShowcaseSize,
                                                              layout.Pieces.GinShowcasePosition, 60 * fs,
                                                              layout.Colours, ctx);
    gin->ContainerRt = gin->Rt;
    gin->GinLocalizeText =
        Label(gin->GetObject(), "GinLabel", "", 40 * fs, {300, 50}, {0, -105}, layout.Colours.ShowcaseText, true);
    gin->GinLocalizeText->SetBestFit(true, 26 * fs);
    gin->PositionOffset = 0;
    return gin;
}

UndercutShowcaseControl* BuildUndercutShowcase(Engine::Object* screen, const TableLayout& layout,
                                               const TableContext& ctx) {
    const float fs = layout.FontScale;
    UndercutShowcaseControl* undercut = BuildCircle<UndercutShowcaseControl>(
        screen, "UndercutShowcase", layout.Pieces.ShowcaseSize, layout.Pieces.UndercutShowcasePosition, 60 * fs,
        layout.Colours, ctx);
    undercut->ContainerRt = undercut->Rt;
    undercut->PanelGradient = Panel(undercut->GetObject(), "Panel", {300, 60}, {0, -110}, Untinted, 30);
    undercut->PanelGradient->SetGradient(Engine::Gradient{Untinted, Untinted});
    undercut->UndercutText = Label(undercut->PanelGradient->GetObject(), "Label", "", 38 * fs, {300, 60}, {0, 0},
                                   layout.Colours.ShowcaseText, true);
    undercut->MoveOffset = -120;
    return undercut;
}

DeadwoodDifferenceControl* BuildDeadwoodDifference(Engine::Object* screen, const TableLayout& layout,
                                                   const TableContext& ctx) {
    DeadwoodDifferenceControl* difference = BuildCircle<DeadwoodDifferenceControl>(
        screen, "DeadwoodDifference", layout.Pieces.DeadwoodDifferenceSize, layout.Pieces.DeadwoodDifferencePosition,
        46 * layout.FontScale, layout.Colours, ctx);
    difference->Awake();
    return difference;
}

// The button that opens the panel of cards not seen yet.
Engine::Button* BuildCardsButton(Engine::Object* screen, const TableLayout& layout) {
    return MenuPill(screen, "RemainingCardsButton", "table/cards-button", layout.Pieces.CardsButtonSize,
                    layout.CardsButtonPosition, 30 * layout.FontScale, layout);
}

// What the player's data is doing, above the popups.
StorageNoticeControl* BuildStorageNotice(Engine::Object* layer, const TableLayout& layout, const TableContext& ctx) {
    const Vec2 size = layout.Pieces.StorageNoticeSize;
    StorageNoticeControl* control = layer->AddComponent<StorageNoticeControl>(ctx);
    Engine::Image* panel = Panel(layer, "Panel", size, layout.Pieces.StorageNoticePosition,
                                 layout.Colours.StorageNoticeFill, 30);
    panel->SetBorder(3.0f, layout.Colours.NoticeBorder);
    panel->SetRaycastTarget(false);
    control->Panel = panel->GetObject();
    control->CG = control->Panel->AddComponent<Engine::AlphaGroup>();
    control->CG->SetBlocksRaycasts(false);
    control->Text = Label(control->Panel, "Text", "", 32 * layout.FontScale, size - Vec2{60, 20}, {0, 0},
                          layout.Colours.NoticeText);
    control->Text->SetWrap(true);
    control->Panel->SetActive(false);
    return control;
}

// The masks of the focus overlay that other controls move or resize.
struct FocusMasks {
    std::vector<Engine::RectTransform*> Action, Stock, Discard;
};

// The focus overlay: one shade over the screen with soft, rounded clear areas, the union of the
// areas of the current location (the piles, the cards of the hand, the action button).
FadeFocusControl* BuildFadeFocus(Engine::Object* screen, const TableLayout& layout, PlayerHandControl* hand,
                                 FocusMasks& masks, const TableContext& ctx) {
    const Vec2 card = layout.CardSize;
    Engine::RectTransform* rt = Stretched(screen, "FadeFocus");
    Engine::Object* o = rt->GetObject();
    FadeFocusControl* focus = o->AddComponent<FadeFocusControl>(ctx);
    Engine::RectTransform* background = Stretched(o, "Background");
    focus->Background = background->GetObject()->AddComponent<Engine::AlphaGroup>();
    focus->Background->SetBlocksRaycasts(false);
    focus->Shade = UI::CreateImage(background->GetObject(), "Shade", {0, 0}, layout.Colours.FocusShade);
    focus->Shade->GetRectTransform()->Stretch();
    // Sized to the window round the table's area when it is shown (FadeFocusControl::CoverCanvas).
    focus->Shade->SetRaycastTarget(false);
    // Paddings leave each control in the clear core (padding less half the soft edge) and keep the
    // edge off its neighbours (the hand's edge stops short of the deadwood counter and the button).
    constexpr float PilePadding = 40, ButtonPadding = 30, HandPadding = 24;
    auto pile = [&](FadeFocusLocation location, Vec2 position) {
        FadeFocusMask* mask = BuildMask(o, location, position, card);
        mask->Padding = PilePadding;
        (position == layout.StockPosition ? masks.Stock : masks.Discard).push_back(mask->Rt);
        return mask;
    };
    auto actions = [&](FadeFocusLocation location) {
        FadeFocusMask* mask = BuildMask(o, location, layout.ActionButtonPosition, layout.ActionButtonSize);
        mask->Padding = ButtonPadding;
        masks.Action.push_back(mask->Rt);
        return mask;
    };
    auto cards = [&](FadeFocusLocation location) {
        FadeFocusMask* mask = BuildMask(o, location, {0, layout.PlayerPosition.CardPositionY}, card);
        mask->Padding = HandPadding;
        mask->Rise = 30;  // a hinted card's rise
        // The cards as they lie when the overlay is shown (ten or eleven, melds grouped).
        mask->Targets = [hand] {
            std::vector<const Engine::RectTransform*> rects;
            if (hand)
                for (const CardItem* item : hand->Cards)
                    if (item && item->Rt) rects.push_back(item->Rt);
            return rects;
        };
        return mask;
    };
    using L = FadeFocusLocation;
    focus->Masks = {
        pile(L::Piles, layout.StockPosition),        pile(L::Piles, layout.DiscardPosition),
        cards(L::HandActions),                       actions(L::HandActions),
        cards(L::HandNoActions),
        pile(L::PileActions, layout.StockPosition),  pile(L::PileActions, layout.DiscardPosition),
        actions(L::PileActions),
        pile(L::DiscardPile, layout.DiscardPosition), pile(L::StockPile, layout.StockPosition),
        pile(L::DiscardPileActions, layout.DiscardPosition), actions(L::DiscardPileActions),
        pile(L::StockPileActions, layout.StockPosition), actions(L::StockPileActions),
    };
    return focus;
}

} // namespace

TableSceneBuilder::Result TableSceneBuilder::Build(Engine::Scene& scene, const std::filesystem::path& assetsDir,
                                                   Engine::Localization& texts) {
    return Build(scene, TableLayout::Load(assetsDir / TableLayout::AssetFileName),
                 UIControllerData::Load(assetsDir / UIControllerData::AssetFileName),
                 AnimationData::Load(assetsDir / AnimationData::AssetFileName), texts);
}

TableSceneBuilder::Result TableSceneBuilder::Build(Engine::Scene& scene, const TableLayout& layout,
                                                   const UIControllerData& data, const AnimationData& animation,
                                                   Engine::Localization& texts) {
    Result result;
    const float fs = layout.FontScale;
    const Vec2 card = layout.CardSize;
    const TableColours& colours = layout.Colours;
    result.Canvas = UI::CreateCanvas(scene, "TableCanvas", layout.ReferenceResolution, 0.5f);
    result.Canvas->SetBackground(layout.FeltEdge);
    // The whole reference layout stays in the window at any shape (4:3 to 21:9 and beyond): the canvas
    // grows along the longer side instead of cropping the other.
    result.Canvas->SetScaleMode(Engine::CanvasScaleMode::Expand);
    Engine::Object* root = result.Canvas->GetObject();

    // Services first: the controls read the table's data when they are created.
    Engine::Object* services = scene.CreateObject("TableServices", root);
    services->AddComponent<Engine::RectTransform>();
    UIController* table = services->AddComponent<UIController>(data, animation, texts);
    const TableContext& ctx = table->Parts();
    TableWidgets::Parts built;
    result.Screens = services->AddComponent<ScreenController>();
    result.Popups = services->AddComponent<PopupController>();
    result.Screens->SetPopupController(result.Popups);
    result.Table = table;
    table->Pool().SetTemplate(*BuildCardTemplate(services, card, colours, ctx));

    // Felt with a soft light in the middle, and a thin rim inside the edge: under the whole window,
    // notches and banner included.
    Engine::Image* felt = UI::CreateImage(root, "Felt", layout.ReferenceResolution, Untinted);
    felt->GetRectTransform()->Stretch();
    felt->SetGradient(Engine::Gradient{layout.FeltCentre, layout.FeltEdge});
    felt->SetRaycastTarget(false);

    // What the player sees of the table keeps inside the safe area and above the banner: laid out at
    // the reference resolution and scaled into the area the adjustable content leaves (the canvas's
    // clear colour, the felt's edge, shows around it).
    Engine::RectTransform* safeArea = Stretched(root, "SafeArea");
    result.SafeArea = safeArea->GetObject()->AddComponent<AdjustableContent>();
    result.SafeArea->DrawLayer = result.Canvas;
    result.SafeArea->Area = safeArea;
    Engine::RectTransform* contentRt = Stretched(safeArea->GetObject(), "Content");
    contentRt->GetObject()->AddComponent<ReferenceContentFitter>()->ReferenceSize = layout.ReferenceResolution;
    Engine::Object* content = contentRt->GetObject();
    result.Content = content;

    // The screen.
    Engine::RectTransform* screenRt = Stretched(content, "GameScreen");
    Engine::Object* screen = screenRt->GetObject();
    Engine::AlphaGroup* screenGroup = screen->AddComponent<Engine::AlphaGroup>();
    GameScreen* gameScreen = screen->AddComponent<GameScreen>(ctx, *result.Screens, *result.Popups);
    gameScreen->AlphaGroup = screenGroup;
    gameScreen->Area = screenRt;
    gameScreen->ShowTransition.Animate = false;
    // The table is where the player spends the game: the advertising banner shows below it (the game
    // has no other screen).
    gameScreen->HasBannerOnIt = true;
    result.GameScreen = gameScreen;
    built.GameScreen = gameScreen;
    result.Screens->Screens = {gameScreen};


    // Score, always visible.
    built.ScoreControl = BuildScore(screen, layout, ctx);
    built.DealLabelControl = BuildDealLabel(screen, layout);
    {
        Engine::Button* button = BuildNewGameButton(screen, layout);
        gameScreen->Keep(button->OnClick.Connect([gameScreen] { gameScreen->OnNewGame(); }));
        built.NewGameButton = button->GetObject();
    }

    // Card containers.
    Engine::RectTransform* reorderable = Stretched(screen, "ReorderableControlsContainer");
    built.ReorderableControlsContainer = reorderable;
    Engine::RectTransform* containers = Stretched(reorderable->GetObject(), "CardContainersRoot");
    built.CardContainersRoot = containers;

    built.OpponentHandControl = BuildOpponentHand(containers, layout, ctx);
    built.StockPile = BuildStockPile(containers, layout, ctx);
    built.DiscardPile = BuildDiscardPile(containers, layout, ctx);
    built.PlayerHandControl = BuildPlayerHand(containers, layout, ctx);
    // Disclosure badges and panels of both hands.
    BuildDisclosure(built.PlayerHandControl, 0, layout, ctx);
    BuildDisclosure(built.OpponentHandControl, 1, layout, ctx);
    built.DiscardPileHighlight = BuildDiscardPileHighlight(reorderable->GetObject(), layout, ctx);

    // Deadwood counters beside the hands.
    built.PlayerDeadwood = BuildDeadwoodCounter(screen, "PlayerDeadwood", layout.PlayerDeadwoodPosition, layout, ctx);
    built.OpponentDeadwood = BuildDeadwoodCounter(screen, "OpponentDeadwood", layout.OpponentDeadwoodPosition, layout, ctx);
    built.OpponentDeadwood->HandIndex = 1;
    built.DeadwoodDecreaseIndicatorControl = BuildDeadwoodDecrease(screen, layout, ctx);
    built.DeadwoodLabelText = BuildDeadwoodLabel(screen, layout);

    // Call buttons, one visible at a time, and the hint button above them.
    BuildActionButtons(screen, layout, *table, ctx);
    built.HintButton = BuildHintButton(screen, layout, data, ctx);

    // Banners, showcases and tips.
    built.PlayerCallControl = BuildCall(screen, "PlayerCall", layout.Pieces.CallSize, layout.PlayerCallOffset, 32500, fs, 0, colours, ctx);
    built.OpponentCallControl = BuildCall(screen, "OpponentCall", layout.Pieces.CallSize, layout.OpponentCallOffset, 32501, fs, 1, colours, ctx);
    built.GinShowcaseControl = BuildGinShowcase(screen, layout, ctx);
    built.UndercutShowcaseControl = BuildUndercutShowcase(screen, layout, ctx);
    built.DeadwoodDifferenceControl = BuildDeadwoodDifference(screen, layout, ctx);
    built.BottomTipControl = BuildBottomTip(screen, layout, ctx);
    {
        CardsPlayedTipControl* control = BuildCardsPlayedTip(screen, layout, ctx);
        PopupController* popups = result.Popups;
        const TableWidgets& widgets = table->Widgets();
        control->IsOtherTipShown = [&widgets, popups] {
            const bool tutorialTip = widgets.TutorialControl() && widgets.TutorialControl()->IsShowingTips();
            const bool bottomTip = widgets.BottomTipControl().IsShown();
            return tutorialTip || bottomTip || popups->IsShowingPopups();
        };
        control->Awake();
        built.CardsPlayedTipControl = control;
    }
    built.DrawTipControl = BuildDrawTip(screen, layout, ctx);

    // The panel of cards not seen yet, and its button.
    {
        Engine::Button* button = BuildCardsButton(screen, layout);
        CardsPlayedTipControl* tip = built.CardsPlayedTipControl;
        // The tip goes first, then the screen opens the panel (one subscription each, in that order).
        if (tip) tip->Keep(button->OnClick.Connect([tip] { tip->Hide(true); }));
        gameScreen->Keep(button->OnClick.Connect([gameScreen] { gameScreen->OnCardsTooltip(); }));
        built.RemainingCardsTooltipButton = button->GetObject();
        if (tip) tip->Button = Engine::RectTransform::Of(button->GetObject());

        built.RemainingCardsControl = BuildRemainingCards(screen, layout, ctx);
    }

    FocusMasks focusMasks;
    built.FadeFocusControl = BuildFadeFocus(screen, layout, built.PlayerHandControl, focusMasks, ctx);

    built.OverScreenContainer = Stretched(screen, "OverScreenContainer");
    built.PlayerHandDropArea =
        UI::CreateRect(screen, "PlayerHandDropArea", {layout.Pieces.HandDropWidth, card.Y + layout.Pieces.HandDropMargin},
                       {0, layout.PlayerPosition.CardPositionY});
    built.DiscardPileDropArea =
        UI::CreateRect(screen, "DiscardPileDropArea", card + layout.Pieces.DiscardDropMargin, layout.DiscardPosition);
    built.DragContainer = Stretched(screen, "DragContainer");

    // The popups keep their own reference size: the widest of them fits a table laid out narrower.
    std::vector<ReferenceContentFitter*> popupLayers;
    const auto popupLayer = [&](const char* name) {
        Engine::RectTransform* rt = Stretched(content, name);
        ReferenceContentFitter* fitter = rt->GetObject()->AddComponent<ReferenceContentFitter>();
        fitter->ReferenceSize = layout.PopupReferenceResolution;
        popupLayers.push_back(fitter);
        return rt->GetObject();
    };
    result.PopupLayer = popupLayer("Popups");
    {
        // Above the popups: what it says about the player's data must not hide behind one.
        Engine::Object* o = popupLayer("StorageNotice");
        built.StorageNoticeControl = BuildStorageNotice(o, layout, ctx);
    }
    {
        // The accessibility options, applied by the composition root from the settings.
        AccessibilityControl* accessibility = services->AddComponent<AccessibilityControl>(*table);
        accessibility->ThemeRoot = root;
        accessibility->ActionMasks = focusMasks.Action;
        accessibility->Setup(layout);
        built.Accessibility = accessibility;
        accessibility->Keep(result.Popups->Shown.Connect([accessibility](Popup* popup) { accessibility->OnPopupShown(popup->GetObject()); }));
    }
    table->Widgets().Fill(built);
    {
        // The window's shape chooses the arrangement; the table is built in the wide one.
        TableArrangementControl* arrangement = safeArea->GetObject()->AddComponent<TableArrangementControl>(*table);
        arrangement->Canvas = result.Canvas;
        arrangement->Window = Engine::RectTransform::Of(root);
        arrangement->Content = contentRt->GetObject()->GetComponent<ReferenceContentFitter>();
        arrangement->PopupLayers = popupLayers;
        arrangement->NamedRoot = content;
        arrangement->StockMasks = focusMasks.Stock;
        arrangement->DiscardMasks = focusMasks.Discard;
        arrangement->Setup(layout);
        result.Arrangement = arrangement;
    }
    table->InitializeTable();
    return result;
}

} // namespace CorvaneLab

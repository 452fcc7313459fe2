/*
 * Fills a scene with one fixed page that exercises the UI toolkit using the game's card skins.
 * Build loads the skins, lays a felt background over the canvas and then calls four helpers, for
 * cards, text panel, buttons and scroll list. The helpers share the root object and place their
 * blocks by hand in canvas units from the centre, so resizing one block means moving its
 * neighbours. Inside a block, layout groups or anchors do the placing. Where a skin sprite is
 * missing, plain cards and a painted felt take its place, so the page can still be judged.
 */
#include "tools/ui-gallery/GalleryScene.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/SoftShapes.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "preferences/SkinController.h"
#include "preferences/skins/FeltPainter.h"
#include "rules/Card.h"
#include "ui/UIButton.h"

namespace CorvaneLab::Gallery {

using namespace Engine;

namespace {

// The grid, the shadows and the frames are all sized from or around this. The grid's own width and
// height repeat 100 and 140 as plain numbers, so they must change with it.
constexpr Vec2 CardSize{100.0f, 140.0f};
const Color Gold = Color::FromBytes(0xD4, 0xA8, 0x2C);
const Color Ink = Color::FromBytes(0xF4, 0xF1, 0xE8);

// Places a rectangle by its top-left corner, in canvas units from the canvas centre.
RectTransform* PlaceTopLeft(RectTransform* rt, Vec2 topLeft) {
    // Pivot (0, 1) is the top-left corner, so the position names that corner. On a canvas 1920
    // wide the left edge is at -960, which puts x = -930 at 30 units from it.
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition(topLeft);
    return rt;
}

// Builds a card of CardSize under parent. A null sprite is allowed and gives a bordered blank card
// with the fallback label.
Image* MakeCard(Object* parent, const std::string& name, SpritePtr sprite, const std::string& fallbackLabel) {
    Image* card = UiBuilder::CreateImage(parent, name, CardSize);
    card->SetSprite(sprite);
    if (!sprite) {
        // No skin yet: a plain card with its name, so the layout still reads.
        card->SetCornerRadius(8);
        card->SetBorder(2, Color::FromBytes(0xB8, 0xB1, 0xA2));
        Text* label = UiBuilder::CreateText(card->GetObject(), "label", fallbackLabel, 22, CardSize, Color::Black());
        // The label leaves hits to the card beneath it.
        label->SetRaycastTarget(false);
    }
    return card;
}

std::string ShortName(const Card& card) { return card.ToString(); }

// Builds a pill-shaped button from one image, with the button component on the same object and the
// label as its child. Sizes follow the height: for 64 the corner radius is 32 and the text about
// 27.
UIButton* MakeButton(Object* parent, const std::string& name, const std::string& label, Vec2 size, Color top,
                     Color bottom) {
    Image* image = UiBuilder::CreateImage(parent, name, size);
    image->SetGradient(Gradient{top, bottom, GradientDirection::Vertical});
    image->SetCornerRadius(size.Y * 0.5f);
    image->SetBorder(3, Color{1, 1, 1, 0.85f});
    auto* button = image->GetObject()->AddComponent<UIButton>();
    button->SpamClickingProtection = true;
    Text* text = UiBuilder::CreateText(image->GetObject(), "label", label, size.Y * 0.42f, size, Color::White());
    text->SetBold(true);
    // The label covers the whole button, so it must not catch the taps meant for the image below
    // it.
    text->SetRaycastTarget(false);
    // The label is captured by value because the handler outlives this call.
    button->OnClick.Subscribe([label] { Log::Info("Gallery button tapped: " + label); });
    return button;
}

void BuildCards(Object* root, const SkinController& skins) {
    // Thirteen cards and twelve gaps make 1396 across; four rows and three gaps make 596 down.
    // From a top of 440 the grid ends at -156, just above the caption at -175.
    RectTransform* grid = PlaceTopLeft(UiBuilder::CreateRect(root, "card_grid", {13 * 100 + 12 * 8, 4 * 140 + 3 * 12}),
                                       {-930, 440});
    // The outer group stacks the four suit rows, and each row has its own horizontal group for the
    // thirteen ranks. The cards therefore need no positions of their own.
    auto* rows = grid->GetObject()->AddComponent<VerticalLayoutGroup>();
    rows->Spacing = 12;
    const CardSuit suits[] = {CardSuit::Spades, CardSuit::Hearts, CardSuit::Clubs, CardSuit::Diamonds};
    for (CardSuit suit : suits) {
        RectTransform* row = UiBuilder::CreateRect(grid->GetObject(), "row", {13 * 100 + 12 * 8, 140});
        auto* h = row->GetObject()->AddComponent<HorizontalLayoutGroup>();
        h->Spacing = 8;
        for (int rank = 1; rank <= 13; ++rank) {
            const Card card(suit, static_cast<CardType>(rank));
            // The short name serves twice, as the object's name and as the label when the skin has
            // no face for this card.
            MakeCard(row->GetObject(), ShortName(card), skins.GetCardSprite(card), ShortName(card));
        }
    }

    // Cards as the table shows them: the back, a stack, a card turning edge-on, a tilted card, a meld
    // card with its coloured frame, a darkened card.
    Text* caption = UiBuilder::CreateText(root, "caption", "Back, pile, turning, tilted, meld frame, darkened", 26,
                                          {1396, 40}, Ink);
    PlaceTopLeft(caption->GetRectTransform(), {-930, -175});
    caption->SetAlignment(TextAlignment::MiddleLeft);
    const SpritePtr back = skins.GetCurrentCardBack();
    // The strip is 230 high and the cards in it are drawn at 1.5, so a card of 140 becomes 210 and
    // leaves 10 units above and below.
    RectTransform* strip = PlaceTopLeft(UiBuilder::CreateRect(root, "showcase", {1396, 230}), {-930, -225});
    // One shadow sprite is made here and shared by the cards in the strip. It is 16 units larger
    // than a card each way, to leave room for the soft edge.
    const SpritePtr shadow = SoftShapes::RoundedRect("card-shadow", CardSize.X + 16, CardSize.Y + 16, 14, 14);
    // Creates the shadow before the card so that it lies behind. Both are anchored to the middle
    // of the strip's left edge, so x counts from that edge and the scale does not change it. The
    // shadow is named after the card plus "_shadow", and the code below finds it by that name.
    auto placeCard = [&](const std::string& name, SpritePtr sprite, float x, float scale) {
        // A soft shadow offset down-right, then the card.
        Image* under = UiBuilder::CreateImage(strip->GetObject(), name + "_shadow", {CardSize.X + 16, CardSize.Y + 16},
                                              Color{0, 0, 0, 0.45f});
        under->SetSprite(shadow);
        under->SetRaycastTarget(false);
        under->GetRectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
        under->GetRectTransform()->SetAnchoredPosition({x + 5, -7});
        under->GetRectTransform()->SetLocalScale(scale);
        Image* card = MakeCard(strip->GetObject(), name, sprite, name);
        card->GetRectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
        card->GetRectTransform()->SetAnchoredPosition({x, 0});
        card->GetRectTransform()->SetLocalScale(scale);
        return card;
    };
    placeCard("back", back, 90, 1.5f);
    for (int i = 0; i < 5; ++i) {
            const std::string name = "pile" + std::to_string(i);
        Image* pile = placeCard(name, back, 300.0f + i * 3.0f, 1.5f);
        // Lifts each card as well as shifting it, 3 units per step: the fifth card sits at (312,
        // 12). placeCard itself always leaves a card at height 0.
        pile->GetRectTransform()->SetAnchoredPosition({300.0f + i * 3.0f, i * 3.0f});
        // One shadow under the whole pile.
        if (i > 0) strip->GetObject()->Find(name + "_shadow")->SetActive(false);
    }
    Image* turning = placeCard("turning", skins.GetCardSprite(Card(CardSuit::Hearts, CardType::Queen)), 520, 1.5f);
    turning->GetRectTransform()->SetLocalEulerAngles({0, 55, 0});
    // The shadow is a sibling of the card, not its child, so it has to be given the same turn or
    // it would stay flat behind it.
    strip->GetObject()->Find("turning_shadow")->GetComponent<RectTransform>()->SetLocalEulerAngles({0, 55, 0});
    Image* tilted = placeCard("tilted", skins.GetCardSprite(Card(CardSuit::Spades, CardType::Ace)), 700, 1.5f);
    tilted->GetRectTransform()->SetLocalEulerAngles({0, 0, -12});
    strip->GetObject()->Find("tilted_shadow")->GetComponent<RectTransform>()->SetLocalEulerAngles({0, 0, -12});

    // A meld card: the coloured highlight frame behind it, and the overlay tint on its face.
    Image* frame = UiBuilder::CreateImage(strip->GetObject(), "highlight", {CardSize.X + 12, CardSize.Y + 12},
                                          Color{0, 0, 0, 0});
    // The frame uses the anchors, position and scale of the meld card, so the two must be moved
    // together. It is 12 units larger than the card and its fill is fully transparent, which
    // leaves only the border showing around the edge.
    frame->GetRectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    frame->GetRectTransform()->SetAnchoredPosition({910, 0});
    frame->GetRectTransform()->SetLocalScale(1.5f);
    frame->SetCornerRadius(12);
    frame->SetBorder(5, Color::FromBytes(0x3C, 0xC8, 0x6E));
    Image* meld = placeCard("meld", skins.GetCardSprite(Card(CardSuit::Diamonds, CardType::Seven)), 910, 1.5f);
    meld->SetColor(Color::FromBytes(0xE4, 0xFF, 0xEC));

    Image* dark = placeCard("darkened", skins.GetCardSprite(Card(CardSuit::Clubs, CardType::King)), 1120, 1.5f);
    dark->SetColor(Color{0.55f, 0.55f, 0.6f, 1});
    // Hint glow: a soft gold halo behind a raised card.
    Image* glow = UiBuilder::CreateImage(strip->GetObject(), "glow", {CardSize.X + 40, CardSize.Y + 40},
                                         Color::FromBytes(0xFF, 0xE0, 0x6A));
    // The halo is 40 units larger than the card each way, to leave space for the glow to fade out.
    glow->SetSprite(SoftShapes::RoundedRect("glow", CardSize.X + 40, CardSize.Y + 40, 26, 30));
    glow->GetRectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    glow->GetRectTransform()->SetAnchoredPosition({1310, 14});
    glow->GetRectTransform()->SetLocalScale(1.5f);
    Image* raised = placeCard("raised", skins.GetCardSprite(Card(CardSuit::Hearts, CardType::Ten)), 1310, 1.5f);
    // Raises the card to the height of its halo. Its shadow stays at -7, so the gap between them
    // grows from 7 to 21 units and the card seems to lift off the felt.
    raised->GetRectTransform()->SetAnchoredPosition({1310, 14});
}

// First block of the right-hand column. It runs from 440 down to -125, and the buttons start 10
// units below it.
void BuildPanel(Object* root) {
    Image* panel = UiBuilder::CreateImage(root, "text_panel", {430, 565});
    PlaceTopLeft(panel->GetRectTransform(), {495, 440});
    panel->SetGradient(Gradient{Color::FromBytes(0x2E, 0x4A, 0x7E), Color::FromBytes(0x14, 0x22, 0x3E),
                                GradientDirection::Vertical});
    panel->SetCornerRadius(28);
    panel->SetBorder(3, Gold.WithAlpha(0.9f));
    auto* column = panel->GetObject()->AddComponent<VerticalLayoutGroup>();
    // The side padding takes 52 of the 430 units and leaves 378, the width given to the lines
    // below.
    column->GroupPadding = {26, 26, 22, 22};
    column->Spacing = 10;
    column->ChildControlWidth = true;
    column->ChildForceExpandWidth = true;
    // Lets the group set the heights, so a line that wraps can take more than the 40 units it was
    // created with.
    column->ChildControlHeight = true;

    // Adds one left-aligned line and returns it, so that a caller can override the alignment or
    // the fitting.
    auto line = [&](const std::string& name, const std::string& text, float size, Color colour, bool bold = false) {
        Text* t = UiBuilder::CreateText(panel->GetObject(), name, text, size, {378, 40}, colour);
        t->SetAlignment(TextAlignment::UpperLeft);
        t->SetBold(bold);
        return t;
    };
    line("title", "Texts", 36, Gold, true);
    line("latin", "The quick brown fox jumps over the lazy dog.", 24, Ink);
    line("greek", "Ελληνικά: Γρήγορη καφέ αλεπού πηδά πάνω από τον σκύλο.", 24, Ink);
    line("cyrillic", "Русский: Съешь же ещё этих мягких французских булок.", 24, Ink);
    // Puts bold, colour and link tags in one line, to show that the text component parses them
    // together.
    line("markup", "<b>Bold</b>, <color=#ffd54a>gold</color>, <color=#ff7a7a>red</color> and <link=rules>a link</link>.",
         24, Ink);
    line("suits", "<color=#ffffff>♠ ♣</color>  <color=#ff6b6b>♥ ♦</color>  Gin · Knock · Undercut", 26, Ink);
    Text* fitted = line("best_fit", "Best fit shrinks this line to fit", 24, Ink);
    // Wrapping is turned off first; otherwise the line could break in two and would not need to
    // shrink.
    fitted->SetWrap(false);
    fitted->SetBestFit(true, 10);
    // Gives this line a preferred height of its own for the column to use.
    fitted->GetObject()->AddComponent<LayoutElement>()->PreferredHeight = 34;
    line("centred", "Centred", 24, Ink.WithAlpha(0.85f))->SetAlignment(TextAlignment::UpperCenter);
    line("right", "Right-aligned", 24, Ink.WithAlpha(0.85f))->SetAlignment(TextAlignment::UpperRight);
}

// The row is filled exactly: three buttons of 134 and two gaps of 14 make 430.
void BuildButtons(Object* root) {
    RectTransform* row = PlaceTopLeft(UiBuilder::CreateRect(root, "buttons", {430, 80}), {495, -135});
    auto* h = row->GetObject()->AddComponent<HorizontalLayoutGroup>();
    h->Spacing = 14;
    h->ChildAlignment = TextAlignment::MiddleCenter;
    MakeButton(row->GetObject(), "knock", "Knock", {134, 64}, Color::FromBytes(0xFF, 0xB3, 0x47),
               Color::FromBytes(0xD9, 0x6A, 0x0B));
    MakeButton(row->GetObject(), "gin", "Gin", {134, 64}, Color::FromBytes(0x5E, 0xD8, 0x8A),
               Color::FromBytes(0x1E, 0x8E, 0x4E));
    UIButton* pass = MakeButton(row->GetObject(), "pass", "Pass", {134, 64}, Color::FromBytes(0x7E, 0xA8, 0xFF),
                                Color::FromBytes(0x2F, 0x5C, 0xC8));
    // Left disabled on purpose, so that the page also shows that state.
    pass->SetInteractable(false);
}

// Builds a scrolling list from three parts: a masked viewport, a content rectangle that grows with
// its rows, and a ScrollView that moves the content inside the viewport. From -228 and 290 high,
// it ends at -518, inside the lower edge of a canvas 1080 high.
void BuildList(Object* root) {
    Image* viewport = UiBuilder::CreateImage(root, "leaderboard", {430, 290}, Color{0, 0, 0, 0.35f});
    PlaceTopLeft(viewport->GetRectTransform(), {495, -228});
    viewport->SetCornerRadius(18);
    // Clips the rows to the viewport; without it the long content would be drawn past the panel.
    viewport->GetObject()->AddComponent<Mask>();
    auto* scroll = viewport->GetObject()->AddComponent<ScrollView>();

    RectTransform* content = UiBuilder::CreateRect(viewport->GetObject(), "content", {0, 0});
    // Anchored across the viewport's top edge with the pivot at the top, so the content takes the
    // viewport's width and grows downward from the first row.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* column = content->GetObject()->AddComponent<VerticalLayoutGroup>();
    column->GroupPadding = {10, 10, 10, 10};
    column->Spacing = 6;
    column->ChildControlWidth = true;
    column->ChildForceExpandWidth = true;
    auto* fitter = content->GetObject()->AddComponent<ContentSizeFitter>();
    // Sets the content's height from its rows: 16 rows of 52, 15 gaps of 6 and 20 of padding give
    // 942. The viewport shows 290, so there is plenty to scroll.
    fitter->VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);

    const char* names[] = {"Aurelia", "Bastian", "Chiara", "Dmitri", "Elena", "Farid", "Greta", "Hiroshi",
                           "Ingrid", "Jonas", "Katya", "Luca", "Maren", "Nikos", "Olga", "Pavel"};
    // The count is written out and must match the number of names above.
    for (int i = 0; i < 16; ++i) {
        Image* row = UiBuilder::CreateImage(content->GetObject(), "row", {400, 52},
                                            i % 2 == 0 ? Color{1, 1, 1, 0.10f} : Color{1, 1, 1, 0.04f});
        row->SetCornerRadius(10);
        Text* rank = UiBuilder::CreateText(row->GetObject(), "rank", std::to_string(i + 1), 24, {50, 52},
                                           i < 3 ? Gold : Ink);
        rank->SetBold(true);
        rank->GetRectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
        rank->GetRectTransform()->SetAnchoredPosition({32, 0});
        Text* name = UiBuilder::CreateText(row->GetObject(), "name", names[i], 24, {220, 52}, Ink);
        name->SetAlignment(TextAlignment::MiddleLeft);
        name->GetRectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
        name->GetRectTransform()->SetAnchoredPosition({180, 0});
        // Made-up scores that fall by 137 a row, from 2400 to 345 on the last, so they stay
        // positive for sixteen rows.
        Text* points = UiBuilder::CreateText(row->GetObject(), "points", std::to_string(2400 - i * 137) + " pts", 22,
                                             {120, 52}, Ink.WithAlpha(0.8f));
        points->SetAlignment(TextAlignment::MiddleRight);
        // Anchored to the right edge, so the points follow it when the group widens the row from
        // 400 to the 410 units left inside the padding.
        points->GetRectTransform()->SetAnchors({1, 0.5f}, {1, 0.5f});
        points->GetRectTransform()->SetAnchoredPosition({-74, 0});
    }
}

} // namespace

void Build(Scene& scene, const std::filesystem::path& assets) {
    Object* services = scene.CreateObject("services");
    // Loaded before anything is drawn, because the background and the card faces are read from it.
    auto* skins = services->AddComponent<SkinController>(SkinControllerData::Load(assets / SkinControllerData::AssetFileName));

    Canvas* canvas = UiBuilder::CreateCanvas(scene, "canvas");
    canvas->SetScaleMode(CanvasScaleMode::Expand);
    Object* root = canvas->GetObject();

    // Created as the canvas's first child so that the later blocks are drawn over it.
    Image* felt = UiBuilder::CreateImage(root, "felt", {0, 0});
    felt->GetRectTransform()->Stretch();
    SpritePtr background;
    for (const auto& entry : skins->Data.GameBackgrounds) {
        // There is no early exit, so if several default entries have a sprite, the last one is
        // used.
        if (entry.IsDefault && entry.Sprite) background = entry.Sprite;
    }
    // Reached when no default background has a sprite; a green felt is painted instead.
    if (!background) {
        background = FeltPainter::MakeSprite(Color::FromBytes(0x2A, 0x7A, 0x4A), Color::FromBytes(0x0E, 0x3A, 0x22),
                                             "gallery-felt");
    }
    felt->SetSprite(background);
    felt->SetRaycastTarget(false);

    Text* title = UiBuilder::CreateText(root, "title", "Corvane UI gallery", 44, {1860, 70}, Ink);
    title->SetBold(true);
    title->SetAlignment(TextAlignment::MiddleLeft);
    // The title box is 1860 wide from -930, so it is centred. It ends at 455, 15 units above the
    // card grid and the panel.
    PlaceTopLeft(title->GetRectTransform(), {-930, 525});

    BuildCards(root, *skins);
    BuildPanel(root);
    BuildButtons(root);
    BuildList(root);
}

} // namespace CorvaneLab::Gallery

// The accessibility options on the real table: each is reached through the settings popup, changes
// the table at once, and changes what is drawn where it should (measured on headless screenshots).
#include "app_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "preferences/SettingsController.h"
#include "preferences/SettingsRepository.h"
#include "table/AccessibilityControl.h"
#include "table/ActionButton.h"
#include "table/CardItem.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DiscardPile.h"
#include "table/GameResultWinVfx.h"
#include "table/GameScreen.h"
#include "table/HighContrastTheme.h"
#include "table/HintButton.h"
#include "table/PlayerHandControl.h"
#include "table/SettingSwitch.h"
#include "table/SettingsPopup.h"
#include "table/StockPile.h"
#include "tutorial/TutorialController.h"
#include "ui/UIButton.h"

namespace CorvaneLab::AppTest {
namespace {

struct Box {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;  // screen pixels, y down
    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
    bool Overlaps(const Box& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
};

Engine::Color PixelColour(const Engine::Bitmap& b, int x, int y) {
    const std::uint32_t p = b.At(x, y);
    return {(p & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, ((p >> 16) & 0xFF) / 255.0f, 1.0f};
}

class AppAccessibility : public AppFixture {
protected:
    // The player's first turn, with the table's own fades over. The idle prompt (a hint after a few
    // seconds without input) is kept away, so pictures taken apart differ only by the options.
    void LaunchSettled() {
        Build();
        TutorialController::Instance()->Settings.InactivityInterval = 1e6f;
        RunUntilPlayerTurn();
        Run(1.0);
        // The stock settles its deck picture once a popup has been over it; pictures compared are
        // taken after that.
        Popups().Show(PopupNames::Settings);
        Settle();
        Popups().HideAll();
        Settle();
    }
    SettingsController& Settings() { return *SettingsController::Instance(); }

    // One frame drawn by the software renderer (only the frames looked at are drawn).
    Engine::Bitmap Capture() {
        _app->SetRenderer(&_renderer);
        _app->RequestRedraw();
        _app->StepFrames(1);
        _app->SetRenderer(nullptr);
        return _renderer.Capture();
    }

    Box ScreenBox(const Engine::Object* object) {
        const auto* canvas = _app->GetScene().FindObjectOfType<Engine::Canvas>(true);
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Engine::Vec2& corner : Engine::RectTransform::Of(object)->GetWorldCorners()) {
            const Engine::Vec2 p = canvas->WorldToScreen(corner);
            box.Left = std::min(box.Left, p.X);
            box.Right = std::max(box.Right, p.X);
            box.Top = std::min(box.Top, p.Y);
            box.Bottom = std::max(box.Bottom, p.Y);
        }
        return box;
    }

    // The player's cards from left to right.
    std::vector<CardItem*> Hand() {
        std::vector<CardItem*> cards = _table->Widgets().PlayerHandControl().Cards;
        std::sort(cards.begin(), cards.end(), [this](CardItem* a, CardItem* b) {
            return ScreenBox(a->GetObject()).Left < ScreenBox(b->GetObject()).Left;
        });
        return cards;
    }

    // The part of a card not covered by its right-hand neighbour.
    Box VisiblePart(CardItem* card) {
        const std::vector<CardItem*> cards = Hand();
        Box box = ScreenBox(card->GetObject());
        const auto it = std::find(cards.begin(), cards.end(), card);
        if (it + 1 != cards.end()) box.Right = std::min(box.Right, ScreenBox((*(it + 1))->GetObject()).Left);
        return box;
    }

    // Turns an option through its switch on the settings popup's accessibility tab, as a player does.
    void ToggleFromSettings(SettingNames name) {
        Popups().Show(PopupNames::Settings);
        Settle();
        auto* popup = Popups().GetPopup<SettingsPopup>();
        ASSERT_NE(popup, nullptr);
        Tap(popup->AccessibilityTabButton->GetObject());
        ASSERT_TRUE(popup->IsAccessibilityTabSelected());
        const auto row = std::find_if(popup->AccessibilitySwitches.begin(), popup->AccessibilitySwitches.end(),
                                      [name](const auto& entry) { return entry.first == name; });
        ASSERT_NE(row, popup->AccessibilitySwitches.end());
        const bool before = Settings().GetBoolSetting(name);
        Tap(row->second->Button->GetObject());
        EXPECT_NE(Settings().GetBoolSetting(name), before);
        EXPECT_EQ(row->second->IsOn(), !before);
        popup->OnClose();
        Settle();
    }

    // The colours, fills and outlines of every graphic of the table and its cards, as text.
    std::vector<std::string> TableLook() {
        std::vector<std::string> look;
        std::vector<Engine::Graphic*> graphics = _table->Widgets().GameScreen().GetObject()->GetComponentsInChildren<Engine::Graphic>(true);
        for (const Engine::Object* root : {static_cast<const Engine::Object*>(_table->Pool().Template()), static_cast<const Engine::Object*>(_table->GetObject())})
            for (Engine::Graphic* g : root->GetComponentsInChildren<Engine::Graphic>(true)) graphics.push_back(g);
        for (Engine::Graphic* g : graphics) {
            std::ostringstream line;
            const Engine::Color c = g->GetColor();
            line << g->GetObject()->Name() << " " << c.R << "," << c.G << "," << c.B << "," << c.A;
            if (auto* image = dynamic_cast<Engine::Image*>(g)) {
                if (image->GetGradient()) line << " fill " << image->GetGradient()->Start.R << "," << image->GetGradient()->End.B;
                line << " border " << image->BorderWidth() << " " << image->BorderColor().R << "," << image->BorderColor().A;
            }
            look.push_back(line.str());
        }
        return look;
    }

    Engine::HeadlessRenderer _renderer{1920, 1080};
};

TEST_F(AppAccessibility, EveryOptionIsOnTheSettingsAccessibilityTabAndStoredAtOnce) {
    LaunchSettled();
    for (SettingNames name : AccessibilitySettings) {
        SCOPED_TRACE(std::string(SettingNamesName(name)));
        ToggleFromSettings(name);
        EXPECT_EQ(_store->GetInt(SettingsRepository::KeyOf(name), -1), 1);
    }
    // A new launch over the same store starts with them on.
    LaunchSettled();
    auto* popup = Popups().GetPopup<SettingsPopup>();
    Popups().Show(PopupNames::Settings);
    Settle();
    popup->SelectAccessibilityTab();
    for (const auto& [name, control] : popup->AccessibilitySwitches) EXPECT_TRUE(control->IsOn()) << SettingNamesName(name);
    // And the table shows them from the start.
    EXPECT_FLOAT_EQ(_table->Widgets().PlayerHandControl().PlayScale, 1.4f);
    EXPECT_DOUBLE_EQ(Engine::Tweens::Manager().MotionScale(), AccessibilityControl::ReducedMotionScale);
    for (CardItem* card : Hand()) EXPECT_NE(card->Face->GetSprite()->Name.find("four-colour"), std::string::npos) << card->Face->GetSprite()->Name;
}

TEST_F(AppAccessibility, LargeCardsMakeTheHandBiggerAndLooserAndKeepTheTableClearAtEverySize) {
    LaunchSettled();
    const auto measure = [this] {
        struct Measured {
            float Width = 0;
            float LeastShownShare = 1e9f;  // the narrowest visible part of a card, over its width
        } hand;
        const std::vector<CardItem*> cards = Hand();
        hand.Width = ScreenBox(cards.front()->GetObject()).Width();
        for (std::size_t i = 0; i + 1 < cards.size(); ++i)
            hand.LeastShownShare = std::min(hand.LeastShownShare, VisiblePart(cards[i]).Width() / hand.Width);
        return hand;
    };
    const auto normal = measure();
    const Engine::Bitmap before = Capture();
    ToggleFromSettings(SettingNames::LargeCards);
    Run(0.5);
    const auto large = measure();
    EXPECT_GE(large.Width, normal.Width * 1.35f);
    EXPECT_GT(large.LeastShownShare, normal.LeastShownShare);
    // What is drawn grew with it: the hand's cards cover more of the lower screen.
    const Engine::Bitmap after = Capture();
    const auto cardPixels = [](const Engine::Bitmap& b) {
        int light = 0;
        for (int y = 700; y < b.Height; ++y)
            for (int x = 0; x < b.Width; ++x)
                if (HighContrastTheme::Luminance(PixelColour(b, x, y)) > 0.3f) ++light;
        return light;
    };
    EXPECT_GT(cardPixels(after), cardPixels(before) * 1.3);

    // No card covers a control beside the hand, and everything stays in the window at every shape.
    std::vector<std::pair<std::string, const Engine::Object*>> controls = {
        {"player deadwood", _table->Widgets().PlayerDeadwood().GetObject()}, {"hint", _table->Widgets().HintButton().GetObject()},
        {"stock", _table->Widgets().StockPile().GetObject()}, {"discard", _table->Widgets().DiscardPile().GetObject()}};
    for (const ActionButton* button : _table->Actions().Buttons()) controls.push_back({"action button", button->GetObject()});
    if (_table->Widgets().PlayerProfile()) controls.push_back({"player profile", _table->Widgets().PlayerProfile()});
    const Engine::Vec2 windows[] = {{1280, 720}, {800, 600}, {1024, 768}, {1280, 800}, {1920, 1080}, {2560, 1080}, {3440, 1440}};
    auto* canvas = _app->GetScene().FindObjectOfType<Engine::Canvas>(true);
    for (const Engine::Vec2& window : windows) {
        SCOPED_TRACE(std::to_string(int(window.X)) + "x" + std::to_string(int(window.Y)));
        _app->SetWindowSize(window);
        canvas->SetScreen(window, window);
        _app->StepFrames(2);
        for (CardItem* card : Hand()) {
            const Box box = ScreenBox(card->GetObject());
            EXPECT_TRUE(box.Left >= -0.5f && box.Top >= -0.5f && box.Right <= window.X + 0.5f && box.Bottom <= window.Y + 0.5f)
                << card->Card->ToString() << " reaches past the window";
            for (const auto& [name, control] : controls)
                EXPECT_FALSE(box.Overlaps(ScreenBox(control))) << card->Card->ToString() << " covers the " << name;
        }
    }
    _app->SetWindowSize({1920, 1080});
    canvas->SetScreen({1920, 1080}, {1920, 1080});

    // Off again: the hand is as it was.
    ToggleFromSettings(SettingNames::LargeCards);
    Run(0.5);
    EXPECT_NEAR(measure().Width, normal.Width, 0.5f);
    EXPECT_NEAR(measure().LeastShownShare, normal.LeastShownShare, 0.01f);
}

TEST_F(AppAccessibility, TheFourColourDeckPaintsDiamondsBlueAndClubsGreenOnTheTable) {
    LaunchSettled();
    // The visible part of each number card of the hand (court cards wear other colours too), by ink.
    const auto inks = [this](const Engine::Bitmap& b) {
        std::map<CardSuit, std::map<std::string, int>> count;
        for (CardItem* card : Hand()) {
            if (static_cast<int>(card->Card->CardType) > 10) continue;
            const Box box = VisiblePart(card);
            for (int y = int(box.Top) + 2; y < int(box.Bottom) - 2; ++y)
                for (int x = int(box.Left) + 2; x < int(box.Right) - 2; ++x) {
                    const std::uint32_t p = b.At(x, y);
                    const int r = p & 0xFF, g = (p >> 8) & 0xFF, bl = (p >> 16) & 0xFF;
                    std::string ink = r > g + 70 && r > bl + 50 ? "red" : bl > r + 50 && bl > g + 25 ? "blue"
                                                                  : g > r + 40 && g > bl + 25        ? "green"
                                                                  : r < 60 && g < 60 && bl < 60      ? "black"
                                                                                                     : "";
                    if (!ink.empty()) ++count[card->Card->CardSuit][ink];
                }
        }
        return count;
    };
    auto normal = inks(Capture());
    ToggleFromSettings(SettingNames::FourColorDeck);
    auto four = inks(Capture());
    ASSERT_TRUE(normal.count(CardSuit::Diamonds) || normal.count(CardSuit::Clubs)) << "the deal shows neither suit";
    if (normal.count(CardSuit::Diamonds)) {
        EXPECT_GT(normal[CardSuit::Diamonds]["red"], 50);
        EXPECT_EQ(normal[CardSuit::Diamonds]["blue"], 0);
        EXPECT_GT(four[CardSuit::Diamonds]["blue"], 50);
        EXPECT_LT(four[CardSuit::Diamonds]["red"], normal[CardSuit::Diamonds]["red"] / 10);
    }
    if (normal.count(CardSuit::Clubs)) {
        EXPECT_GT(normal[CardSuit::Clubs]["black"], 50);
        EXPECT_EQ(normal[CardSuit::Clubs]["green"], 0);
        EXPECT_GT(four[CardSuit::Clubs]["green"], 50);
    }
    // Hearts and spades keep their inks.
    for (CardSuit suit : {CardSuit::Hearts, CardSuit::Spades})
        if (normal.count(suit)) {
            const char* ink = suit == CardSuit::Hearts ? "red" : "black";
            EXPECT_NEAR(four[suit][ink], normal[suit][ink], normal[suit][ink] * 0.05 + 2);
        }
    // Cards dealt afterwards come from the chosen skin too.
    for (CardItem* item : _table->Pool().AllItems()) {
        if (item->Card && item->Face && item->Card->CardSuit == CardSuit::Diamonds) {
            EXPECT_NE(item->Face->GetSprite()->Name.find("four-colour"), std::string::npos);
        }
    }
}

// Every text drawn, measured on the picture: its ink against the surface behind it.
struct TextContrast {
    std::string Text;
    float Ratio = 0;
};
std::vector<TextContrast> MeasureTexts(const Engine::Bitmap& b, const std::vector<Engine::Text*>& texts,
                                       const std::function<Box(const Engine::Object*)>& boxOf) {
    std::vector<TextContrast> out;
    for (Engine::Text* text : texts) {
        if (text->GetText().empty() || !text->GetObject()->ActiveInHierarchy() || text->EffectiveColor().A < 0.5f) continue;
        const Box box = boxOf(text->GetObject());
        const int x0 = std::max(0, int(box.Left)), x1 = std::min(b.Width, int(box.Right));
        const int y0 = std::max(0, int(box.Top)), y1 = std::min(b.Height, int(box.Bottom));
        if (x1 - x0 < 4 || y1 - y0 < 4) continue;
        // The surface is the commonest colour in the box; the ink the pixel that differs from it most.
        std::map<std::uint32_t, int> colours;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ++colours[b.At(x, y) & 0xFFFFFFu];
        const auto surface = std::max_element(colours.begin(), colours.end(),
                                              [](const auto& a, const auto& c) { return a.second < c.second; })->first;
        const auto colourOf = [](std::uint32_t p) {
            return Engine::Color{(p & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, ((p >> 16) & 0xFF) / 255.0f, 1};
        };
        float best = 1;
        for (const auto& [colour, n] : colours)
            if (n >= 3) best = std::max(best, HighContrastTheme::ContrastRatio(colourOf(colour), colourOf(surface)));
        out.push_back({text->GetText(), best});
    }
    return out;
}

TEST_F(AppAccessibility, HighContrastDarkensTheFeltOutlinesControlsInWhiteAndEveryTextReachesAA) {
    LaunchSettled();
    const auto boxOf = [this](const Engine::Object* o) { return ScreenBox(o); };
    const auto tableTexts = [this] { return _table->Widgets().GameScreen().GetObject()->GetComponentsInChildren<Engine::Text>(false); };
    const auto settingsTexts = [this] {
        Popups().Show(PopupNames::Settings);
        Settle();
        auto* popup = Popups().GetPopup<SettingsPopup>();
        popup->SelectAccessibilityTab();
        return popup->GetObject()->GetComponentsInChildren<Engine::Text>(false);
    };
    const Box newGame = ScreenBox(&_table->Widgets().NewGameButton());
    // The brightest pixel along the button's top edge, against the felt just above it.
    const auto edgeContrast = [&](const Engine::Bitmap& b) {
        float most = 1;
        const Engine::Color felt = PixelColour(b, int((newGame.Left + newGame.Right) / 2), int(newGame.Top) - 4);
        for (int x = int(newGame.Left) + 40; x < int(newGame.Right) - 40; ++x)
            most = std::max(most, HighContrastTheme::ContrastRatio(PixelColour(b, x, int(newGame.Top) + 1), felt));
        return most;
    };
    const std::vector<std::string> lookBefore = TableLook();
    const Engine::Bitmap normal = Capture();
    const auto normalTable = MeasureTexts(normal, tableTexts(), boxOf);
    const auto normalSettings = MeasureTexts(Capture(), settingsTexts(), boxOf);
    Popups().HideAll();
    Settle();

    ToggleFromSettings(SettingNames::HighContrast);
    const Engine::Bitmap high = Capture();
    // The felt, between the piles and the scores.
    EXPECT_LT(HighContrastTheme::Luminance(PixelColour(high, 300, 540)), HighContrastTheme::Luminance(PixelColour(normal, 300, 540)) * 0.5f);
    EXPECT_LT(HighContrastTheme::Luminance(PixelColour(high, 300, 540)), 0.03f);
    // A light outline along the top of the new-game button (the table behind the focus is dimmed a little).
    EXPECT_GT(edgeContrast(high), 7.0f);
    EXPECT_GT(edgeContrast(high), edgeContrast(normal) * 1.5f);
    // And along the left edge of the first card of the hand, against the felt beside it.
    const Box card = ScreenBox(Hand().front()->GetObject());
    const int middle = int((card.Top + card.Bottom) / 2);
    // The edge need not fall on a whole pixel (the table is scaled into the area above the banner):
    // the brightest of the first pixels inside it.
    float cardEdge = 1;
    for (int dx = 1; dx <= 3; ++dx)
        cardEdge = std::max(cardEdge, HighContrastTheme::ContrastRatio(PixelColour(high, int(card.Left) + dx, middle),
                                                                         PixelColour(high, int(card.Left) - 6, middle)));
    EXPECT_GT(cardEdge, 7.0f);

    const auto check = [](const std::vector<TextContrast>& measured, const std::vector<TextContrast>& before) {
        EXPECT_GT(measured.size(), 5u);
        float least = 100, leastBefore = 100;
        for (const TextContrast& t : measured) {
            EXPECT_GE(t.Ratio, 4.5f) << "\"" << t.Text << "\"";
            least = std::min(least, t.Ratio);
        }
        for (const TextContrast& t : before) leastBefore = std::min(leastBefore, t.Ratio);
        EXPECT_GT(least, leastBefore);
    };
    check(MeasureTexts(high, tableTexts(), boxOf), normalTable);
    check(MeasureTexts(Capture(), settingsTexts(), boxOf), normalSettings);
    Popups().HideAll();
    Settle();

    ToggleFromSettings(SettingNames::HighContrast);
    // Off again: every graphic of the table is as it was.
    EXPECT_EQ(TableLook(), lookBefore);
}

TEST_F(AppAccessibility, MeldMarksNumberAndShapeEachMeldAndChangeNothingElse) {
    LaunchSettled();
    const std::vector<CardItem*> cards = Hand();
    ASSERT_GE(cards.size(), 6u);
    // Three melds of two cards each, as the hand's arrangement marks them.
    for (int i = 0; i < 6; ++i) cards[i]->SetCombo(i / 2);
    const Engine::Bitmap plain = Capture();
    for (CardItem* card : cards) EXPECT_FALSE(card->ComboMark->ActiveSelf());

    ToggleFromSettings(SettingNames::MeldPatterns);
    const Engine::Bitmap marked = Capture();
    std::vector<Box> marks;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cards[i]->Card->ToString());
        ASSERT_TRUE(cards[i]->ComboMark->ActiveInHierarchy());
        EXPECT_EQ(cards[i]->ComboNumber->GetText(), std::to_string(i / 2 + 1));
        marks.push_back(ScreenBox(cards[i]->ComboMark));
        // Inside the part of the card that shows.
        const Box visible = VisiblePart(cards[i]);
        EXPECT_GE(marks.back().Left, visible.Left);
        EXPECT_LE(marks.back().Right, visible.Right + 6);  // a diamond's corners may reach over
    }
    // Each meld has its own shape: a circle, a square and a diamond.
    const auto shapeOf = [](CardItem* c) {
        return std::pair{c->ComboShape->CornerRadius() > 10, c->ComboShape->GetRectTransform()->LocalEulerAngles().Z};
    };
    EXPECT_NE(shapeOf(cards[0]), shapeOf(cards[2]));
    EXPECT_NE(shapeOf(cards[2]), shapeOf(cards[4]));
    EXPECT_NE(shapeOf(cards[0]), shapeOf(cards[4]));
    EXPECT_EQ(shapeOf(cards[0]), shapeOf(cards[1]));
    // The hand's picture changed in the marks and nowhere else.
    int inside = 0, outside = 0;
    Box hand = ScreenBox(cards.front()->GetObject());
    for (CardItem* card : cards) {
        const Box b = ScreenBox(card->GetObject());
        hand = {std::min(hand.Left, b.Left), std::min(hand.Top, b.Top), std::max(hand.Right, b.Right), std::max(hand.Bottom, b.Bottom)};
    }
    for (int y = int(hand.Top) - 20; y < int(hand.Bottom) + 20; ++y)
        for (int x = int(hand.Left) - 20; x < int(hand.Right) + 20; ++x) {
            if (plain.At(x, y) == marked.At(x, y)) continue;
            const bool inMark = std::any_of(marks.begin(), marks.end(), [x, y](const Box& m) {
                return x >= m.Left - 8 && x <= m.Right + 8 && y >= m.Top - 8 && y <= m.Bottom + 8;
            });
            ++(inMark ? inside : outside);
        }
    EXPECT_GT(inside, 6 * 100);
    EXPECT_EQ(outside, 0);
    // Deadwood carries no mark.
    cards[0]->ResetHighlight();
    EXPECT_FALSE(cards[0]->ComboMark->ActiveSelf());
}

TEST_F(AppAccessibility, ReducedMotionMakesAnimationsAThirdAsLongAndStopsConfettiAndBumps) {
    LaunchSettled();
    CardItem* card = Hand().front();
    const double normalRise = card->Raise(true).Duration();
    const double normalMove = _table->Widgets().PlayerHandControl().GetMoveTween(card, 0, 10, 0.3).Duration();
    auto* vfx = Find<GameResultWinVfx>();
    ASSERT_NE(vfx, nullptr);
    vfx->Play();
    _app->StepFrames(2);
    const auto confetti = [vfx] {
        return std::count_if(vfx->Confetti.begin(), vfx->Confetti.end(),
                             [](Engine::Image* piece) { return piece->GetObject()->ActiveSelf(); });
    };
    EXPECT_GT(confetti(), 0);
    vfx->Stop();

    ToggleFromSettings(SettingNames::ReducedMotion);
    EXPECT_LE(card->Raise(true).Duration(), normalRise / 3 + 1e-9);
    EXPECT_LE(_table->Widgets().PlayerHandControl().GetMoveTween(card, 0, 10, 0.3).Duration(), normalMove / 3 + 1e-9);
    // The popups open in a third of the time.
    Popups().Show(PopupNames::Settings);
    const double opened = _app->GetClock().Time();
    auto* popup = Popups().GetPopup<SettingsPopup>();
    _app->RunUntil([this] { return !Popups().IsBusy(); }, 2);
    EXPECT_LE(_app->GetClock().Time() - opened, popup->AnimationDuration / 3 + 2 * Frame);
    popup->OnClose();
    Settle();

    vfx->Play();
    _app->StepFrames(30);
    EXPECT_EQ(confetti(), 0);
    EXPECT_FALSE(vfx->NextUpdateDue().has_value());
    vfx->Stop();
    _table->Widgets().HintButton().Show();
    Settle();
    _table->Widgets().HintButton().Bump();
    Run(0.1);
    EXPECT_FLOAT_EQ(_table->Widgets().HintButton().BumpAnimator->LocalScale().X, 1.0f);
}

} // namespace
} // namespace CorvaneLab::AppTest

/*
 * Drives a single-line text field through the App, as a player would: taps, injected text and edit
 * keys go in, and the value, caret, label, reported edits and platform switches are compared
 * afterwards. The fixture builds the field with its label and caret and records what leaves it in
 * two lists, one for finished edits and one for text input being switched on or off. Editing
 * starts with a tap and ends by submit, cancel, a tap elsewhere or hiding the field. Injected
 * input takes effect in the next frame, so the helpers step one after injecting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

using namespace Engine;

namespace {

// Remembers what the App tells the platform about text input.
struct TextInputBackend : IPlatformBackend {
    // One entry for each call, so a switch sent twice would show up as an extra element.
    std::vector<bool> Switches;
    void PumpEvents(IBackendEvents&) override {}
    void WaitForEvents(int) override {}
    // Input comes from the tests and time from the App's virtual clock, so there are no events to
    // pump and no real time to wait for.
    bool UsesRealClock() const override { return false; }
    Vec2 WindowSize() const override { return {1920, 1080}; }
    void SetTextInputActive(bool active) override { Switches.push_back(active); }
};

class TextFieldTest : public UiFixture {
protected:
    TextField* Field = nullptr;
    std::vector<std::string> Ended;
    TextInputBackend Backend;

    // The base set-up has to run first, because the App and the root used here come from it. The
    // caret is a child of the label, so its anchored position is measured within the label. The
    // closing frame lets the new objects take part before the first tap.
    void SetUp() override {
        UiFixture::SetUp();
        App.SetBackend(&Backend);
        Image* box = UiBuilder::CreateImage(Root(), "box", {700, 90}, Color{0, 0, 0, 1});
        Field = box->GetObject()->AddComponent<TextField>();
        Field->Label = UiBuilder::CreateText(box->GetObject(), "label", "", 40, {660, 80});
        Field->Caret = UiBuilder::CreateImage(Field->Label->GetObject(), "caret", {4, 50}, Color{1, 1, 1, 1});
        Field->EditEnded.Subscribe([this](const std::string& text) { Ended.push_back(text); });
        App.StepFrames(1);
    }
    // The box is centred on the canvas, so the canvas centre hits it.
    void TapField() { Tap(Screen({0, 0})); }
    void Type(const std::string& text) {
        App.InjectText(text);
        App.StepFrames(1);
    }
    void Edit(TextEdit edit) {
        App.InjectTextEdit(edit);
        App.StepFrames(1);
    }
    float CaretAlpha() const { return Field->Caret->GetColor().A; }
};

} // namespace

// Each case starts from a given value, applies its steps and compares value, caret and label. The
// caret is a byte offset, not a letter count: in "Zoë K" the ë takes two bytes, so the end is at
// 6. The limit counts code points instead: "Åsa" has three, so with a limit of 5 two more Å fit,
// and the caret stands at 4 + 4 = 8 bytes.
TEST_F(TextFieldTest, EditsByWholeCodePointsAndKeepsOnlyCleanTextUpToTheLimit) {
    using Step = TextInputEvent;
    struct Case {
        const char* What;
        std::string Start;
        // Zero means no limit.
        std::size_t MaxLength;
        std::vector<Step> Steps;
        std::string Value;
        std::size_t Caret;
    };
    const auto I = [](std::string text) { return Step{TextEdit::Insert, std::move(text)}; };
    const Step Back{TextEdit::Backspace, {}}, Del{TextEdit::Delete, {}}, Left{TextEdit::Left, {}},
        Right{TextEdit::Right, {}}, Home{TextEdit::Home, {}}, End{TextEdit::End, {}};
    const Case cases[] = {
        {"typing appends at the end", "Zo", 0, {I("ë"), I(" K")}, "Zoë K", 6},
        {"backspace takes a two-byte letter whole", "Zoë", 0, {Back}, "Zo", 2},
        {"and a four-byte emoji", "a🂡", 0, {Back, Back}, "", 0},
        {"left steps over a letter, delete takes the next", "Ωμέγα", 0, {Left, Left, Del}, "Ωμέα", 6},
        {"home inserts in front, end goes back", "ab", 0, {Home, I("Ж"), Right, End, I("!")}, "Жab!", 5},
        {"keys at the edges do nothing", "", 0, {Back, Del, Left, Right}, "", 0},
        {"the limit counts code points and cuts a paste", "Åsa", 5, {I("ÅÅÅÅ")}, "ÅsaÅÅ", 8},
        {"a full field takes nothing more", "abcde", 5, {Home, I("x")}, "abcde", 0},
        {"broken bytes and control characters are dropped", "", 0, {I("a\xff" "b\n\tc\xe2\x82"), I("\x7f")}, "abc", 3},
        {"a surrogate or an overlong form is no letter", "", 0, {I("x\xed\xa0\x80" "y\xc0\xafz")}, "xyz", 3},
    };
    for (const Case& c : cases) {
        Field->MaxLength = c.MaxLength;
        Field->SetValue(c.Start);
        // Cases that do not begin with Home count on the caret starting behind the last letter,
        // such as the one where a single backspace turns "Zoë" into "Zo".
        TapField();
        ASSERT_TRUE(Field->IsEditing()) << c.What;
        // The steps go straight to the App without a frame between them, so several edits within
        // one frame must apply in order.
        for (const Step& step : c.Steps) App.OnTextInput(step);
        App.StepFrames(1);
        EXPECT_EQ(Field->Value(), c.Value) << c.What;
        EXPECT_EQ(Field->CaretOffset(), c.Caret) << c.What;
        EXPECT_EQ(Field->Label->GetText(), c.Value) << c.What;
        // Ends the edit, so that the next case sets its value on an idle field and its tap starts
        // a new one.
        Edit(TextEdit::Submit);
    }
}

// Follows one field through the ways an edit can end. Ended grows by one for submit, for the tap
// elsewhere and for hiding, but not for cancel, so the sizes checked along the way depend on the
// order of the steps.
TEST_F(TextFieldTest, TapEditsEnterOrATapElsewhereKeepsEscapePutsBackAndKeysDoNotReachTheGame) {
    int backs = 0;
    Input.BackPressed.Subscribe([&] { ++backs; });
    Field->SetValue("<b>Ann</b>");
    EXPECT_EQ(Field->Label->GetText(), "<b>Ann</b>");
    EXPECT_FALSE(Field->Label->RichText()) << "a name is shown as typed";

    // Text typed while nothing is edited goes nowhere.
    Type("x");
    EXPECT_EQ(Field->Value(), "<b>Ann</b>");

    TapField();
    EXPECT_TRUE(Field->IsEditing());
    EXPECT_EQ(Backend.Switches, std::vector<bool>{true});
    Type("!");
    // The same key is sent again after the submit, where it must arrive; this shows that editing
    // held it back and not a missing subscription.
    App.InjectKey({KeyCode::Back, true});
    App.StepFrames(1);
    EXPECT_EQ(backs, 0) << "keys pressed while typing are not the game's";
    Edit(TextEdit::Submit);
    EXPECT_FALSE(Field->IsEditing());
    EXPECT_EQ(Ended, std::vector<std::string>{"<b>Ann</b>!"});
    EXPECT_EQ(Backend.Switches, (std::vector<bool>{true, false}));
    App.InjectKey({KeyCode::Back, true});
    App.StepFrames(1);
    EXPECT_EQ(backs, 1);

    // Escape: the text from before editing is back, nothing is reported.
    TapField();
    Edit(TextEdit::Backspace);
    Edit(TextEdit::Cancel);
    // Cancel returns to the value at the start of this edit, which already has the submitted "!",
    // not to the one set at the top of the test.
    EXPECT_EQ(Field->Value(), "<b>Ann</b>!");
    EXPECT_EQ(Ended.size(), 1u);

    // A press elsewhere keeps the edit; so does hiding the field while editing.
    TapField();
    Type("?");
    // The box reaches 45 units above the centre, so 400 is well outside it.
    Tap(Screen({0, 400}));
    EXPECT_FALSE(Field->IsEditing());
    EXPECT_EQ(Ended.back(), "<b>Ann</b>!?");
    TapField();
    Field->GetObject()->SetActive(false);
    App.StepFrames(1);
    // Nothing was typed in this last edit, yet it is reported: ending by hiding counts even when
    // the text has not changed.
    EXPECT_EQ(Ended.size(), 3u);
    EXPECT_FALSE(Input.WantsTextInput());
    Field->GetObject()->SetActive(true);

    // A field that is not interactable does not start editing.
    Field->SetInteractable(false);
    App.StepFrames(1);
    TapField();
    EXPECT_FALSE(Field->IsEditing());
}

TEST_F(TextFieldTest, TheCaretFollowsTheTextAndBlinksOnTheClock) {
    TapField();
    // Position in the empty field, the base line for the comparison after typing.
    const float empty = Field->Caret->GetRectTransform()->AnchoredPosition().X;
    EXPECT_FLOAT_EQ(CaretAlpha(), 1.0f);
    Type("Mark");
    const float after = Field->Caret->GetRectTransform()->AnchoredPosition().X;
    EXPECT_GT(after, empty + 40.0f) << "four letters push the caret right";
    Edit(TextEdit::Home);
    EXPECT_LT(Field->Caret->GetRectTransform()->AnchoredPosition().X, after - 40.0f);
    // A tap near the right end puts the caret after the last letter.
    Tap(Screen({after + 5.0f, 0}));
    // Home had moved the caret to 0, so 4 can only come from the tap.
    EXPECT_EQ(Field->CaretOffset(), 4u);

    ASSERT_TRUE(Field->NextUpdateDue().has_value());
    // The field reports when it next needs a frame: half a blink period ahead, when the caret
    // changes. The tolerance leaves room for the frames since the tap.
    EXPECT_NEAR(*Field->NextUpdateDue() - App.GetClock().Time(), Field->CaretBlinkPeriod / 2, 0.05);
    // The caret is shown in the first half of a period and hidden in the second. At 0.75 periods
    // it is in the middle of the hidden half, and at 1.25 in the middle of the next shown one, so
    // a frame more or less changes nothing.
    App.RunFor(Field->CaretBlinkPeriod * 0.75);
    EXPECT_FLOAT_EQ(CaretAlpha(), 0.0f);
    App.RunFor(Field->CaretBlinkPeriod * 0.5);
    EXPECT_FLOAT_EQ(CaretAlpha(), 1.0f);
    Edit(TextEdit::Submit);
    EXPECT_FLOAT_EQ(CaretAlpha(), 0.0f);
    // An idle field has no blink to wait for and must not ask for further frames.
    EXPECT_FALSE(Field->NextUpdateDue().has_value());
}

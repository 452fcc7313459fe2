/*
 * Feeds hand-made SDL events straight into the window's event translation and records what comes
 * out, so no real keyboard is needed. The same Escape press is sent with text input off and then
 * on, which shows that the mode alone decides whether it reaches the key events or the text
 * events.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/SdlWindow.h"

using namespace Engine;

namespace {

struct Recorder : IBackendEvents {
    std::vector<TextInputEvent> Texts;
    std::vector<KeyEvent> Keys;
    void OnPointer(const PointerEvent&) override {}
    void OnKey(const KeyEvent& event) override { Keys.push_back(event); }
    void OnTextInput(const TextInputEvent& event) override { Texts.push_back(event); }
    void OnQuitRequested() override {}
    void OnPauseChanged(bool) override {}
    void OnWindowResized(int, int) override {}
    void OnExposed() override {}
};

SDL_Event Typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The zeroed event and the size less one keep the last byte zero, so text that is too long is
    // cut but still terminated.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event Key(SDL_Keycode sym, bool down = true) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = sym;
    return event;
}

} // namespace

TEST(WindowTextInput, TypedTextAndEditingKeysComeAsTextOnlyWhileAFieldIsEdited) {
    std::string error;
    auto window = SdlWindow::Create("text input test", 400, 300, error);
    ASSERT_TRUE(window) << error;
    Recorder events;

    // Off: SDL's own text events are ignored and the keys are the game's.
    window->Translate(Typed("a"), events);
    window->Translate(Key(SDLK_ESCAPE), events);
    EXPECT_TRUE(events.Texts.empty());
    ASSERT_EQ(events.Keys.size(), 1u);
    EXPECT_EQ(events.Keys[0].Key, KeyCode::Back);

    window->SetTextInputActive(true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Drops the Back key recorded in the first half, which would otherwise fail the check for no
    // game keys below.
    events.Keys.clear();
    const struct {
        SDL_Event Event;
        TextEdit Edit;
    } edits[] = {{Typed("ë"), TextEdit::Insert},       {Key(SDLK_BACKSPACE), TextEdit::Backspace},
                 {Key(SDLK_DELETE), TextEdit::Delete}, {Key(SDLK_LEFT), TextEdit::Left},
                 {Key(SDLK_RIGHT), TextEdit::Right},   {Key(SDLK_HOME), TextEdit::Home},
                 {Key(SDLK_END), TextEdit::End},       {Key(SDLK_RETURN), TextEdit::Submit},
                 {Key(SDLK_KP_ENTER), TextEdit::Submit}, {Key(SDLK_ESCAPE), TextEdit::Cancel}};
    for (const auto& edit : edits) window->Translate(edit.Event, events);
    window->Translate(Key(SDLK_ESCAPE, false), events);
    // Ten presses and one release must give exactly ten text events, so the release adds none. The
    // loop below indexes Texts by position and needs this to hold first.
    ASSERT_EQ(events.Texts.size(), std::size(edits));
    for (std::size_t i = 0; i < std::size(edits); ++i) EXPECT_EQ(events.Texts[i].Edit, edits[i].Edit) << i;
    EXPECT_EQ(events.Texts[0].Text, "ë");
    EXPECT_TRUE(events.Keys.empty()) << "editing keys and their releases are not game keys";

    window->SetTextInputActive(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

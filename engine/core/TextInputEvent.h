#pragma once
#include <cstdint>
#include <string>

namespace Engine {

// What the player does to the text field being edited: text typed (or pasted, or composed by an input
// method), or an editing key. The backend sends these only while text input is on.
enum class TextEdit : std::uint8_t { Insert, Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

struct TextInputEvent {
    TextEdit Edit = TextEdit::Insert;
    std::string Text; // UTF-8, with Insert
};

} // namespace Engine

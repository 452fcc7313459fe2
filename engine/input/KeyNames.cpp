/*
 * Converts between typed key names and KeyEvent values, in both directions and without shared
 * state. Parse lower-cases its input, strips modifiers from the front one at a time, then reads
 * what is left as a single letter or digit or as an entry of the name table. Format writes the
 * modifiers back in one fixed order and picks one spelling per key, so an alias such as "esc"
 * comes out as "Escape".
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <cctype>
#include <utility>

namespace Engine {
namespace {

// Names must be lower case here, because Parse compares them with lower-cased text. Several names
// may share one code, as "pgup" and "pageup" do.
constexpr std::array<std::pair<std::string_view, KeyCode>, 19> kNamed{{
    {"left", KeyCode::Left},     {"right", KeyCode::Right}, {"up", KeyCode::Up},         {"down", KeyCode::Down},
    {"tab", KeyCode::Tab},       {"enter", KeyCode::Enter}, {"return", KeyCode::Enter},  {"space", KeyCode::Space},
    {"escape", KeyCode::Back},   {"esc", KeyCode::Back},    {"back", KeyCode::Back},     {"f1", KeyCode::F1},
    {"f11", KeyCode::F11},       {"pageup", KeyCode::PageUp}, {"pgup", KeyCode::PageUp}, {"pagedown", KeyCode::PageDown},
    {"pgdn", KeyCode::PageDown}, {"home", KeyCode::Home},     {"end", KeyCode::End},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative, hence the step through unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::optional<KeyEvent> KeyNames::Parse(std::string_view text) {
    KeyEvent key;
    std::string rest = Lower(text);
    // Modifiers come first, each followed by '+'; the key itself may be "+" only as the last part.
    while (true) {
        const std::size_t plus = rest.find('+');
        // With "ctrl+shift+n" the first '+' is at 4, so "ctrl" is taken and "shift+n" remains; the
        // loop ends at "n", which has no '+'.
        if (plus == std::string::npos || plus + 1 == rest.size()) break;
        const std::string modifier = rest.substr(0, plus);
        if (modifier == "shift") key.Shift = true;
        else if (modifier == "ctrl" || modifier == "control") key.Ctrl = true;
        else if (modifier == "repeat") key.Repeat = true;
        else return std::nullopt;
        rest = rest.substr(plus + 1);
    }
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
        key.Key = KeyCode::Character;
        // The character is stored in lower case: "Ctrl+N" gives 'n' with Ctrl set and Shift
        // untouched.
        key.Character = rest[0];
        return key;
    }
    for (const auto& [name, code] : kNamed) {
        if (rest != name) continue;
        key.Key = code;
        return key;
    }
    return std::nullopt;
}

std::string KeyNames::Format(const KeyEvent& key) {
    std::string out;
    if (key.Repeat) out += "Repeat+";
    if (key.Ctrl) out += "Ctrl+";
    if (key.Shift) out += "Shift+";
    switch (key.Key) {
    case KeyCode::Back: return out + "Escape";
    case KeyCode::Enter: return out + "Enter";
    case KeyCode::Space: return out + "Space";
    case KeyCode::Left: return out + "Left";
    case KeyCode::Right: return out + "Right";
    case KeyCode::Up: return out + "Up";
    case KeyCode::Down: return out + "Down";
    case KeyCode::Tab: return out + "Tab";
    case KeyCode::F1: return out + "F1";
    case KeyCode::F11: return out + "F11";
    case KeyCode::PageUp: return out + "PageUp";
    case KeyCode::PageDown: return out + "PageDown";
    case KeyCode::Home: return out + "Home";
    case KeyCode::End: return out + "End";
    case KeyCode::Character: return out + std::string(1, key.Character);
    case KeyCode::Other: break;
    }
    return out + "Other";
}

} // namespace Engine

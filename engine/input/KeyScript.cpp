#include "engine/input/KeyScript.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/input/KeyNames.h"

namespace Engine {
namespace {

// Plain decimals only ("12.5"): no exponent, no sign, no "inf".
bool ReadSeconds(const std::string& text, double& out) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    const char* end = text.data() + text.size();
#ifdef __EMSCRIPTEN__
    // Emscripten's libc++ has no floating-point from_chars; the page has no --keys anyway.
    char* stop = nullptr;
    out = std::strtod(text.c_str(), &stop);
    return stop == end && out >= 0;
#else
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
#endif
}

// What a line holds in quotes, fit for one line of a terminal: bytes that are not printable ASCII as
// \xNN. Built by appending: g++ 12 warns (-Wrestrict, falsely) on "\"" + string at -O2.
std::string Quoted(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string shown = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            shown += c;
        } else {
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0xf];
        }
    }
    shown += '"';
    return shown;
}

} // namespace

bool KeyScript::Parse(const std::string& text, KeyScript& out, std::string& error) {
    out = KeyScript{};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double previous = 0;
    auto fail = [&](const std::string& reason) {
        error = "line " + std::to_string(number) + ": " + reason;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string time, key, extra;
        if (!(words >> time) || time[0] == '#') continue;
        if (!(words >> key)) return fail("a time needs a key after it");
        if (words >> extra && extra[0] != '#') return fail("one key a line (" + Quoted(extra) + " is left over)");
        const bool relative = time[0] == '+';
        double seconds = 0;
        if (!ReadSeconds(relative ? time.substr(1) : time, seconds))
            return fail(Quoted(time) + " is not a time in seconds");
        const double at = relative ? previous + seconds : seconds;
        if (at < previous) return fail("the time goes backwards");
        // A run to a later key would never end; the same limit as --seconds.
        if (at > MaxSeconds) return fail(Quoted(time) + " is past the longest run, " + MaxSecondsText);
        const std::optional<KeyEvent> press = KeyNames::Parse(key);
        if (!press) return fail(Quoted(key) + " is not a key name");
        out.Presses.push_back({at, *press, number});
        previous = at;
    }
    return true;
}

bool KeyScript::Load(const std::filesystem::path& file, KeyScript& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + " is a folder, not a keys file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

void KeyScriptPlayer::Update(float /*deltaTime*/) {
    App* app = App::Current();
    if (app == nullptr) return;
    const double now = Time::Now();
    while (_next < _script.Presses.size() && _script.Presses[_next].Time <= now) {
        KeyEvent key = _script.Presses[_next++].Key;
        key.Down = true;
        app->InjectKey(key);
        if (OnPress) OnPress(key);
        key.Down = false;
        app->InjectKey(key);
    }
}

std::optional<double> KeyScriptPlayer::NextUpdateDue() const {
    if (IsDone()) return std::nullopt;
    return _script.Presses[_next].Time;
}

} // namespace Engine

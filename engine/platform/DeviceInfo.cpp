#include "engine/platform/DeviceInfo.h"

#include "engine/platform/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

extern char** environ;

namespace Engine {

namespace {

struct State {
    std::mutex Mutex;
    int Width = 1920;
    int Height = 1080;
    std::optional<DeviceInfo::Rect> SafeArea;
    std::string LanguageOverride;
    DeviceInfo::UrlOpener Opener;
    int UrlOpenFailures = 0;
};

State& TheState() {
    // Allocated once and never destroyed, so calls made during static destruction still find a
    // live mutex.
    static State* state = new State();
    return *state;
}

} // namespace

// Keeps the letters before the first separator, in lower case: "de-AT" gives "de" and "FR.UTF-8"
// gives "fr". A digit or other character before a separator, as in "e1_XX", makes the whole name
// invalid.
std::string DeviceInfo::LanguageOfLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return {};
    std::string code;
    for (const char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Rejects full words such as "english", and also the empty code left by a name like "_US".
    if (code.size() < 2 || code.size() > 3) return {};
    return code;
}

namespace {

#ifdef __EMSCRIPTEN__
// In the page, a link opens in a new tab.
bool LaunchBrowser(const std::string& url) {
    return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, url.c_str()) != 0;
}
#else
bool LaunchBrowser(const std::string& url) {
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warning(std::string("could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // Reap it in the background so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // xdg-open starts but finds no browser (exit 3 or 4): the caller may say so.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            Log::Warning("xdg-open could not open the address (exit status " + std::to_string(WEXITSTATUS(status)) + ")");
            DeviceInfo::NoteUrlOpenFailed();
        }
    }).detach();
    return true;
}
#endif

} // namespace

int DeviceInfo::ScreenWidth() {
    std::lock_guard lock(TheState().Mutex);
    return TheState().Width;
}

int DeviceInfo::ScreenHeight() {
    std::lock_guard lock(TheState().Mutex);
    return TheState().Height;
}

void DeviceInfo::SetScreenSize(int width, int height) {
    std::lock_guard lock(TheState().Mutex);
    // Both dimensions stay at least 1: a size of 0 by 720 is stored as 1 by 720.
    TheState().Width = width > 0 ? width : 1;
    TheState().Height = height > 0 ? height : 1;
}

DeviceInfo::Rect DeviceInfo::SafeArea() {
    State& state = TheState();
    std::lock_guard lock(state.Mutex);
    if (state.SafeArea) return *state.SafeArea;
    // Built from the current size on each call, so it follows later size changes. An area that was
    // set explicitly is returned unchanged whatever the screen size becomes.
    return Rect{0.0f, 0.0f, static_cast<float>(state.Width), static_cast<float>(state.Height)};
}

void DeviceInfo::SetSafeArea(const Rect& area) {
    std::lock_guard lock(TheState().Mutex);
    TheState().SafeArea = area;
}

void DeviceInfo::ClearSafeArea() {
    std::lock_guard lock(TheState().Mutex);
    TheState().SafeArea.reset();
}

// With LANG "fr_FR.UTF-8" and LANGUAGE "C:de_DE:en", the locale is a real language, the list is
// read, "C" is skipped and the result is "de". With LC_ALL set to "C" the list is ignored and the
// result is "en". The views point at the strings getEnv returns, so those must stay valid until
// this function ends.
std::string DeviceInfo::LanguageCodeFrom(const std::function<const char*(const char*)>& getEnv) {
    auto read = [&](const char* name) -> std::string_view {
        const char* value = getEnv(name);
        return value ? std::string_view(value) : std::string_view();
    };
    // LANGUAGE is a priority list ("fr:en"); gettext ignores it under the C locale, and so do we.
    std::string_view locale = read("LC_ALL");
    if (locale.empty()) locale = read("LC_MESSAGES");
    if (locale.empty()) locale = read("LANG");
    // A locale that cannot be parsed counts as the C locale here. When all three variables are
    // empty this is false, so LANGUAGE alone can still choose the language.
    const bool cLocale = !locale.empty() && LanguageOfLocale(locale).empty();
    if (!cLocale) {
        std::string_view list = read("LANGUAGE");
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            // Without a colon, npos makes substr take the whole rest, and the loop ends after that
            // entry. Empty entries yield no code and are passed over.
            const std::string code = LanguageOfLocale(list.substr(0, colon));
            if (!code.empty()) return code;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    const std::string code = LanguageOfLocale(locale);
    return code.empty() ? "en" : code;
}

std::string DeviceInfo::LanguageCode() {
    {
        // Released before the environment is read. The override is returned exactly as it was set.
        std::lock_guard lock(TheState().Mutex);
        if (!TheState().LanguageOverride.empty()) return TheState().LanguageOverride;
    }
    return LanguageCodeFrom([](const char* name) { return std::getenv(name); });
}

// Not checked or converted: LanguageNameOf compares exactly, so the code must be in lower case to
// find its name.
void DeviceInfo::SetLanguageOverride(const std::string& code) {
    std::lock_guard lock(TheState().Mutex);
    TheState().LanguageOverride = code;
}

std::string DeviceInfo::LanguageNameOf(const std::string& code) {
    // The names the platform reports for its system languages.
    static const std::pair<const char*, const char*> names[] = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
        {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},
        {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},   {"fo", "Faroese"},
        {"fr", "French"},    {"he", "Hebrew"},     {"hr", "SerboCroatian"}, {"hu", "Hungarian"}, {"id", "Indonesian"},
        {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},    {"lt", "Lithuanian"},
        {"lv", "Latvian"},   {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"}, {"no", "Norwegian"},
        {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},   {"sh", "SerboCroatian"},
        {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sv", "Swedish"},
        {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    // Several codes may share a name: "nb", "nn" and "no" all give "Norwegian".
    for (const auto& [c, name] : names)
        if (code == c) return name;
    return "English";
}

std::string DeviceInfo::LanguageName() { return LanguageNameOf(LanguageCode()); }

bool DeviceInfo::IsOpenableUrl(const std::string& url) {
    if (url.size() > 4096) return false;
    std::size_t schemeEnd = 0;
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        schemeEnd = prefix.size();
        return true;
    };
    if (!startsWithNoCase("https://") && !startsWithNoCase("http://")) return false;
    // A host must follow, and nothing that a terminal or a browser would read as a second argument.
    if (schemeEnd >= url.size() || url[schemeEnd] == '/' || url[schemeEnd] == '?' || url[schemeEnd] == '#')
        return false;
    // Refuses spaces, control characters and DEL anywhere in the address. Bytes from 0x80 up pass,
    // so unescaped UTF-8 is accepted.
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool DeviceInfo::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("refusing to open an address that is not a plain http(s) URL");
        return false;
    }
    Log::Info("Opening URL " + url);
    UrlOpener opener;
    {
        std::lock_guard lock(TheState().Mutex);
        // Copied so that it runs outside the lock; an opener may then call back into DeviceInfo
        // without deadlock.
        opener = TheState().Opener;
    }
    return opener ? opener(url) : LaunchBrowser(url);
}

void DeviceInfo::NoteUrlOpenFailed() {
    std::lock_guard lock(TheState().Mutex);
    ++TheState().UrlOpenFailures;
}

int DeviceInfo::UrlOpenFailures() {
    std::lock_guard lock(TheState().Mutex);
    return TheState().UrlOpenFailures;
}

void DeviceInfo::SetUrlOpener(UrlOpener opener) {
    std::lock_guard lock(TheState().Mutex);
    TheState().Opener = std::move(opener);
}

} // namespace Engine

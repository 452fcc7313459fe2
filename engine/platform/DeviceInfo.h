#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Screen, safe area, device language and opening web addresses. The host sets the screen size (the
// window's pixels, or the headless picture's) and the native stand-in the safe area; everything is
// readable from any thread.
class DeviceInfo {
public:
    struct Rect {
        float X = 0.0f;
        float Y = 0.0f;
        float Width = 0.0f;
        float Height = 0.0f;
        bool operator==(const Rect&) const = default;
    };

    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    // The part of the screen not covered by notches and bars, in screen pixels; the whole screen unless
    // a safe area was set.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);
    static void ClearSafeArea();

    // ISO 639-1 code of the device language ("en", "fr", "pt"...), from LANGUAGE, LC_ALL,
    // LC_MESSAGES, LANG in that order; "en" when none names a language.
    static std::string LanguageCode();
    // English name of the device language ("English", "French"...), "English" when unknown.
    static std::string LanguageName();
    // The same look-up over a given environment (tests).
    static std::string LanguageCodeFrom(const std::function<const char*(const char*)>& getEnv);
    static std::string LanguageNameOf(const std::string& code);
    // Language part of a POSIX locale name: "pt_BR.UTF-8@euro" -> "pt"; empty for C, POSIX or garbage.
    static std::string LanguageOfLocale(std::string_view locale);
    // Overrides the OS language (empty restores it).
    static void SetLanguageOverride(const std::string& code);

    // Opens an http(s) address in the desktop's browser (xdg-open, no shell). Anything else is refused
    // with a warning. Returns whether the opener was started; an opener that then finds no browser
    // counts one more in UrlOpenFailures (a moment later, from another thread).
    static bool OpenUrl(const std::string& url);
    static int UrlOpenFailures();
    static void NoteUrlOpenFailed();
    static bool IsOpenableUrl(const std::string& url);
    // Test hook: called instead of launching a browser; null restores xdg-open.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
};

} // namespace Engine

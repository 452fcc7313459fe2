#include "engine/text/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/text/FontLocator.h"

namespace Engine {

FontCache& FontCache::Shared() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() { Shutdown(); }

std::string FontCache::PathFor(bool bold) {
    // A regular override turns the locator off altogether, even when it is empty; Get then sees an
    // empty path and stores null.
    if (_regularOverride) {
        if (bold && _boldOverride && !_boldOverride->empty()) return *_boldOverride;
        return *_regularOverride;
    }
    auto found = FontLocator::Find(bold ? FontLocator::Weight::Bold : FontLocator::Weight::Regular);
    if (!found && bold) found = FontLocator::Find(FontLocator::Weight::Regular);
    return found.value_or(std::string());
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) {
        _uses.splice(_uses.begin(), _uses, it->second.Use);
        return it->second.Font;
    }
    if (_ttfFailed) return nullptr;
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            _ttfFailed = true;
            Log::Warning(std::string("SDL_ttf could not start, texts are drawn as plain boxes: ") + TTF_GetError());
            return nullptr;
        }
        _ttfStarted = true;
    }
    while (_fonts.size() >= MaxOpen && !_uses.empty()) {
        const auto last = _fonts.find(_uses.back());
        if (last->second.Font) TTF_CloseFont(last->second.Font);
        _fonts.erase(last);
        _uses.pop_back();
    }
    const std::string path = PathFor(bold);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    _uses.push_front(key);
    // A failure is remembered too, so that it is not retried every frame.
    _fonts.emplace(key, Entry{font, _uses.begin()});
    if (!font) {
        if (!_warnedMissing) {
            _warnedMissing = true;
            Log::Warning("Font '" + path + "' could not be opened, texts are drawn as plain boxes");
        }
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

bool FontCache::Available() { return Get(16, false) != nullptr; }

void FontCache::SetFontFiles(const std::string& regular, const std::string& bold) {
    // Stored entries, remembered nulls included, belong to the old files and would otherwise still
    // be returned by Get.
    CloseAll();
    _regularOverride = regular;
    _boldOverride = bold;
    _warnedMissing = false;
}

void FontCache::ResetFontFiles() {
    CloseAll();
    _regularOverride.reset();
    _boldOverride.reset();
    _warnedMissing = false;
}

void FontCache::CloseAll() {
    for (auto& [key, entry] : _fonts) {
        if (entry.Font) TTF_CloseFont(entry.Font);
    }
    _fonts.clear();
    _uses.clear();
}

void FontCache::Shutdown() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    CloseAll();
    if (_ttfStarted) {
        TTF_Quit();
        _ttfStarted = false;
    }
    _ttfFailed = false;
}

} // namespace Engine

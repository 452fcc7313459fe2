#include "engine/render/RenderContext.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/text/FontCache.h"

namespace Engine {

namespace {
constexpr size_t kMaxSpriteTextures = 400;
constexpr size_t kMaxTextTextures = 800;
} // namespace

RenderContext::RenderContext(SDL_Renderer* renderer) : _renderer(renderer) {
    if (_renderer) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

RenderContext::~RenderContext() { ClearCaches(); }

void RenderContext::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &width, &height);
}

void RenderContext::Clear(const Color& c) {
    if (!_renderer) return;
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, ColorOps::ToByte(c.R), ColorOps::ToByte(c.G), ColorOps::ToByte(c.B), ColorOps::ToByte(c.A));
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void RenderContext::Draw(const Mesh& mesh, SDL_Texture* texture) {
    if (!_renderer || mesh.Empty() || IsClippedAway()) return;
    SDL_RenderGeometry(_renderer, texture, mesh.Vertices.data(), static_cast<int>(mesh.Vertices.size()),
                       mesh.Indices.data(), static_cast<int>(mesh.Indices.size()));
}

void RenderContext::PushClip(const SDL_Rect& rect) {
    SDL_Rect clip = rect;
    if (!_clips.empty()) {
        SDL_Rect merged{0, 0, 0, 0};
        if (!SDL_IntersectRect(&_clips.back(), &rect, &merged)) merged = SDL_Rect{0, 0, 0, 0};
        clip = merged;
    }
    _clips.push_back(clip);
    if (_renderer && clip.w > 0 && clip.h > 0) SDL_RenderSetClipRect(_renderer, &clip);
}

void RenderContext::PopClip() {
    if (_clips.empty()) return;
    _clips.pop_back();
    if (!_renderer) return;
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
    } else if (_clips.back().w > 0 && _clips.back().h > 0) {
        SDL_RenderSetClipRect(_renderer, &_clips.back());
    }
}

bool RenderContext::IsClippedAway() const {
    return !_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0);
}

int RenderContext::BucketSize(int pixels) {
    if (pixels <= 16) return std::max(pixels, 1);
    // Steps of about 9 %: invisible when scaled, few repaints while a scale animates.
    const double step = std::log(1.09);
    const double k = std::ceil(std::log(static_cast<double>(pixels) / 16.0) / step - 1e-9);
    return static_cast<int>(std::lround(16.0 * std::exp(k * step)));
}

SDL_Texture* RenderContext::CreateTexture(const Bitmap& bitmap) {
    if (!_renderer || bitmap.Empty() || bitmap.Pixels.size() < static_cast<size_t>(bitmap.Width) * bitmap.Height) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.Width, bitmap.Height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, bitmap.Pixels.data(), bitmap.Width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* RenderContext::SpriteTexture(const SpritePtr& sprite, int pixelWidth, int pixelHeight) {
    if (!sprite || !sprite->Paint || pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    const int bw = BucketSize(pixelWidth);
    const int bh = BucketSize(pixelHeight);
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(sprite.get())) + ":" + std::to_string(bw) +
                            "x" + std::to_string(bh);
    if (auto it = _sprites.find(key); it != _sprites.end()) {
        if (it->second.Owner.lock() == sprite) {
            _spriteLru.splice(_spriteLru.begin(), _spriteLru, it->second.Lru);
            return it->second.Texture;
        }
        // The address was reused by another sprite: paint again.
        if (it->second.Texture) SDL_DestroyTexture(it->second.Texture);
        _spriteLru.erase(it->second.Lru);
        _sprites.erase(it);
    }
    SDL_Texture* texture = CreateTexture(sprite->Paint(bw, bh));
    _spriteLru.push_front(key);
    _sprites.emplace(key, SpriteEntry{sprite, texture, _spriteLru.begin()});
    return texture;
}

RenderContext::TextTexture RenderContext::RunTexture(const std::string& utf8, int pixelSize, bool bold) {
    if (!_renderer || utf8.empty() || pixelSize <= 0) return {};
    const std::string key = std::to_string(pixelSize) + (bold ? "b:" : "r:") + utf8;
    if (auto it = _texts.find(key); it != _texts.end()) {
        _textLru.splice(_textLru.begin(), _textLru, it->second.Lru);
        return it->second.Value;
    }
    TextTexture value;
    if (TTF_Font* font = FontCache::Shared().Get(pixelSize, bold)) {
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
            value.Texture = SDL_CreateTextureFromSurface(_renderer, surface);
            value.Width = surface->w;
            value.Height = surface->h;
            SDL_FreeSurface(surface);
            if (value.Texture) {
                SDL_SetTextureBlendMode(value.Texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(value.Texture, SDL_ScaleModeLinear);
            }
        }
    }
    _textLru.push_front(key);
    _texts.emplace(key, TextEntry{value, _textLru.begin()});
    return value;
}

void RenderContext::EndFrame() {
    while (_sprites.size() > kMaxSpriteTextures) {
        auto it = _sprites.find(_spriteLru.back());
        if (it->second.Texture) SDL_DestroyTexture(it->second.Texture);
        _sprites.erase(it);
        _spriteLru.pop_back();
    }
    while (_texts.size() > kMaxTextTextures) {
        auto it = _texts.find(_textLru.back());
        if (it->second.Value.Texture) SDL_DestroyTexture(it->second.Value.Texture);
        _texts.erase(it);
        _textLru.pop_back();
    }
}

void RenderContext::ClearCaches() {
    for (auto& [key, entry] : _sprites) {
        if (entry.Texture) SDL_DestroyTexture(entry.Texture);
    }
    for (auto& [key, entry] : _texts) {
        if (entry.Value.Texture) SDL_DestroyTexture(entry.Value.Texture);
    }
    _sprites.clear();
    _spriteLru.clear();
    _texts.clear();
    _textLru.clear();
}

Bitmap RenderContext::ReadPixels() const {
    int w = 0;
    int h = 0;
    OutputSize(w, h);
    Bitmap bitmap(w, h);
    if (w <= 0 || h <= 0) return bitmap;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.Pixels.data(), w * 4) != 0) {
        Log::Warning(std::string("Reading the frame failed: ") + SDL_GetError());
    }
    return bitmap;
}

bool RenderContext::SavePng(const Bitmap& bitmap, const std::string& path, std::string* error) {
    if (bitmap.Empty()) {
        if (error) *error = "empty picture";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(bitmap.Pixels.data()),
                                                              bitmap.Width, bitmap.Height, 32, bitmap.Width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace Engine

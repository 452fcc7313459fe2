#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/ColorOps.h"
#include "engine/render/ExactTriangles.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Everything the UI drawing needs from one SDL_Renderer: meshes, clipping, and caches of textures
// painted from sprites and of rendered text runs. The window and the headless backends each own one;
// the drawing code is the same for both.
class RenderContext {
public:
    struct TextTexture {
        SDL_Texture* Texture = nullptr;
        int Width = 0;
        int Height = 0;
    };

    explicit RenderContext(SDL_Renderer* renderer);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }
    // The picture a software renderer draws into: textured triangles are then drawn straight into it
    // (ExactTriangles: SDL's very pixels, several times faster). Null: everything goes through SDL.
    void SetTargetSurface(SDL_Surface* surface) { _targetSurface = surface; }
    SDL_Surface* TargetSurface() const { return _targetSurface; }
    // Size of the drawing surface in pixels (larger than the window on high-DPI displays).
    void OutputSize(int& width, int& height) const;

    void Clear(const Color& colour);
    void Draw(const Mesh& mesh, SDL_Texture* texture = nullptr);
    // A screen-aligned textured rectangle (source in texels), tinted: SDL's own blit, exact and fast.
    void DrawTexture(SDL_Texture* texture, const SDL_FRect& destination, const SDL_Rect& source, const Color& tint);

    // Clipping in output pixels; each push intersects with the current clip.
    void PushClip(const SDL_Rect& rect);
    void PopClip();
    bool IsClippedAway() const;

    // Texture of the sprite painted at about this pixel size (sizes are bucketed so that animated
    // scales do not repaint every frame). Null when the sprite paints nothing. A sprite that follows
    // one held at that size, which nobody shows any more, takes over its texture with only the
    // changed places repainted (see ChangedTextures).
    SDL_Texture* SpriteTexture(const SpritePtr& sprite, int pixelWidth, int pixelHeight);
    // Places of textures (texels) repainted in place since the last drawn frame: the pixels that show
    // them changed though the commands that draw them did not.
    struct TextureChange {
        SDL_Texture* Texture = nullptr;
        SDL_Rect Area{};
    };
    const std::vector<TextureChange>& ChangedTextures() const { return _changed; }
    // Drawing on SDL's software renderer in a window: rounded, upright, plain rectangles are drawn as
    // copies of pictures with their corners cut (a copy costs a twentieth of a filled triangle there).
    void SetCutRoundedCopies(bool on) { _cutRoundedCopies = on; }
    bool CutsRoundedCopies() const { return _cutRoundedCopies; }
    // The sprite painted at this size with its corners cut round (radius in pixels); white with its
    // corners cut when `sprite` is null (tinted when drawn). Null when nothing can be painted.
    SDL_Texture* RoundedTexture(const SpritePtr& sprite, int pixelWidth, int pixelHeight, float radius);

    // White text in one weight at this pixel size; Texture null when there is no font or no text.
    TextTexture RunTexture(const std::string& utf8, int pixelSize, bool bold);

    // Releases the pictures of sprites that are gone, then drops least recently used textures beyond
    // the cache limits (a count and a budget in bytes each for pictures and texts); call once a frame
    // (held back while recording, until the recorded frame has been drawn). A frame that needs more
    // than the budget still draws whole: its pictures are painted again when next asked for.
    void EndFrame();
    struct CacheUse {
        std::size_t Pictures = 0;
        std::size_t PictureBytes = 0;
        std::size_t Texts = 0;
        std::size_t TextBytes = 0;
        std::size_t RepaintedInPlace = 0; // pictures so far that took over an earlier one's texture
    };
    CacheUse CachedUse() const { return {_sprites.size(), _spriteBytes, _texts.size(), _textBytes, _repaintedInPlace}; }
    static constexpr std::size_t DefaultPictureBudget = 48u << 20;
    static constexpr std::size_t DefaultTextBudget = 8u << 20;
    void SetBudgets(std::size_t pictureBytes, std::size_t textBytes) {
        _pictureBudget = pictureBytes;
        _textBudget = textBytes;
    }

    // Recording: while on, the drawing calls above are kept as commands instead of drawn, so that a
    // window can draw only what changed since its last frame. Two frames are kept: this one and the
    // one before.
    struct Command {
        enum class Kind { Clear, Geometry, Copy };
        Kind Type = Kind::Clear;
        SDL_Texture* Texture = nullptr;
        std::uint64_t TextureSerial = 0; // tells a texture from a later one at the same address
        Mesh Shape;
        SDL_FRect Destination{};
        SDL_Rect Source{};
        Color Tint{};
        bool Clipped = false;
        SDL_Rect Clip{};
        SDL_Rect Bounds{}; // output pixels it may touch
    };
    void BeginRecording();
    void EndRecording();
    bool IsRecording() const { return _recording; }
    const std::vector<Command>& Recorded() const { return _frames[_frame]; }
    const std::vector<Command>& RecordedBefore() const { return _frames[1 - _frame]; }
    std::size_t RecordedCount() const { return _counts[_frame]; }
    std::size_t RecordedBeforeCount() const { return _counts[1 - _frame]; }
    // Draws the recorded commands of this frame that touch `region`, clipped to it (those from `begin`
    // up to `end` only, when given).
    void Replay(const SDL_Rect& region, std::size_t begin = 0, std::size_t end = SIZE_MAX);
    // Commands drawn by Replay so far (what redrawing a region costs).
    std::size_t ReplayedCommands() const { return _replayed; }
    // The clip that drawing calls get now (false: none).
    bool CurrentClip(SDL_Rect& clip) const;
    // Patching: what is drawn between BeginPatch and EndPatch (under `clip` when given) replaces the
    // commands [begin, end) of this frame, without recording the rest again. EndPatch adds the
    // places of the commands that differ, old and new, to `damage` and returns how many commands
    // the frame gained (negative: lost).
    void BeginPatch(const SDL_Rect* clip);
    std::ptrdiff_t EndPatch(std::size_t begin, std::size_t end, std::vector<SDL_Rect>& damage);
    // Whether every picture this frame's commands draw is still held (a trim may have released one
    // after the frame was drawn; then the frame must be recorded anew before it is drawn from).
    bool RecordedTexturesHeld() const;
    // Trims what a patch may have added to the caches to their budgets. Unlike a recorded frame's
    // trim it counts no frame (shapes seen in the last recorded frame are not taken for unused).
    void TrimAfterPatch();
    // The frame is drawn: the texture caches may be trimmed now.
    void ReleaseRecordedFrame();
    static bool SameCommand(const Command& a, const Command& b);
    void ClearCaches();
    size_t CachedTextureCount() const { return _sprites.size() + _texts.size(); }

    // The pixels drawn so far (read them before presenting).
    Bitmap ReadPixels() const;
    static bool SavePng(const Bitmap& bitmap, const std::string& path, std::string* error = nullptr);

    // The pixel size actually painted for a requested size.
    static int BucketSize(int pixels);

private:
    struct SpriteEntry {
        std::weak_ptr<const Sprite> Owner;
        const Sprite* Painter = nullptr; // null: a plain shape of our own, which no sprite owns
        SDL_Texture* Texture = nullptr;
        std::size_t Bytes = 0;
        int Width = 0;
        int Height = 0;
        std::uint64_t LastFrame = 0; // the drawn frame it was last used in
        int Frames = 1;              // how many drawn frames used it
        std::list<std::string>::iterator Lru;
    };
    struct TextEntry {
        TextTexture Value;
        std::size_t Bytes = 0;
        std::list<std::string>::iterator Lru;
    };
    void KeepPicture(const std::string& key, const SpritePtr& sprite, SDL_Texture* texture, int width, int height);
    void ForgetPicture(std::unordered_map<std::string, SpriteEntry>::iterator it);
    SDL_Texture* RepaintInPlace(const SpritePtr& sprite, const std::string& key, int width, int height);
    void ForgetText(std::unordered_map<std::string, TextEntry>::iterator it);

    SDL_Texture* CreateTexture(const Bitmap& bitmap);
    void Track(SDL_Texture* texture);
    void Destroy(SDL_Texture* texture);
    void ExecuteGeometry(SDL_Texture* texture, const Mesh& mesh);
    bool ExactTarget(ExactTriangles::Target& target, bool& visible) const;
    bool QueryExactSource(SDL_Texture* texture, ExactTriangles::Texture& source, Uint32& format) const;
    bool LockExactSource(SDL_Texture* texture, ExactTriangles::Texture& source);
    bool DrawTrianglesExactly(SDL_Texture* texture, const Mesh& mesh);
    bool FillTrianglesExactly(const Mesh& mesh);
    SDL_Texture* TextureOf(SDL_Surface* surface);
    void CopyQuad(SDL_Texture* texture, int width, int height, const SDL_Vertex* vertices, int vertexCount, const int* six);
    bool CopyExactly(SDL_Texture* texture, const SDL_FRect& destination, const SDL_Rect& source, SDL_Color modulation);
    void ExecuteCopy(SDL_Texture* texture, const SDL_FRect& destination, const SDL_Rect& source, const Color& tint);
    Command& NextCommand(Command::Kind kind);
    void Evict();

    struct SizeHistory {
        int Width = 0;
        int Height = 0;
        int Repeats = 0;
        std::weak_ptr<const Sprite> Owner; // a later sprite at the same address starts afresh
    };
    static constexpr int SettledRepeats = 2;
    // Counts the size asked for; true when the sprite is to be painted at exactly that size.
    bool PaintsExactly(const SpritePtr& sprite, int pixelWidth, int pixelHeight);

    SDL_Renderer* _renderer;
    bool _softwareRenderer = true;
    SDL_Surface* _targetSurface = nullptr;
    std::unordered_map<const Sprite*, SizeHistory> _sizeHistory;
    std::vector<SDL_Rect> _clips;
    Mesh _clipped;
    Mesh _split;
    std::unordered_map<std::string, SpriteEntry> _sprites;
    std::list<std::string> _spriteLru;
    std::unordered_map<std::string, TextEntry> _texts;
    std::list<std::string> _textLru;
    std::uint64_t _frameSerial = 0; // drawn frames (caches trimmed) so far
    std::size_t _spriteBytes = 0;
    std::size_t _textBytes = 0;
    std::size_t _pictureBudget = DefaultPictureBudget;
    std::size_t _textBudget = DefaultTextBudget;
    std::vector<TextureChange> _changed;
    std::size_t _repaintedInPlace = 0;
    std::unordered_map<SDL_Texture*, std::uint64_t> _serials;
    std::uint64_t _nextSerial = 0;
    bool _recording = false;
    bool _patching = false;
    std::size_t _replayed = 0;
    mutable bool _recordedHeld = false; // every texture the recorded frame names was held at the last look
    std::vector<Command> _patch;
    std::vector<SDL_Rect> _clipsBeforePatch;
    bool _cutRoundedCopies = false;
    bool _evictionDue = false;
    int _frame = 0;
    std::vector<Command> _frames[2];
    std::size_t _counts[2] = {0, 0};
};

} // namespace Engine

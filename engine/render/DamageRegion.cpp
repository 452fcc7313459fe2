#include "engine/render/DamageRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Rectangles this close are drawn as one: fewer passes over the command list.
constexpr int kNear = 24;
// How far ahead the command lists are searched for the place where they meet again.
constexpr std::size_t kLookAhead = 24;

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// The limit itself counts: x 0..10 and x 34..44 are 24 apart and still near.
bool Near(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x - kNear <= b.x + b.w && b.x - kNear <= a.x + a.w && a.y - kNear <= b.y + b.h && b.y - kNear <= a.y + a.h;
}

// The output pixels where a command shows these texels (all it may touch when it is not a copy).
SDL_Rect ShownAt(const RenderContext::Command& command, const SDL_Rect& texels) {
    if (command.Type != RenderContext::Command::Kind::Copy || command.Source.w <= 0 || command.Source.h <= 0)
        return command.Bounds;
    const SDL_FRect& to = command.Destination;
    const SDL_Rect& from = command.Source;
    const float sx = to.w / static_cast<float>(from.w), sy = to.h / static_cast<float>(from.h);
    // A pixel or two beyond, for rounding and sampling.
    const int x0 = static_cast<int>(std::floor(to.x + static_cast<float>(texels.x - from.x) * sx)) - 2;
    const int y0 = static_cast<int>(std::floor(to.y + static_cast<float>(texels.y - from.y) * sy)) - 2;
    const int x1 = static_cast<int>(std::ceil(to.x + static_cast<float>(texels.x + texels.w - from.x) * sx)) + 2;
    const int y1 = static_cast<int>(std::ceil(to.y + static_cast<float>(texels.y + texels.h - from.y) * sy)) + 2;
    const SDL_Rect shown{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&shown, &command.Bounds, &inside)) return SDL_Rect{0, 0, 0, 0};
    return inside;
}

} // namespace

void DamageRegion::AddRepaintedPlaces(const RenderContext& context, std::vector<SDL_Rect>& rects) {
    AddRepaintedPlaces(context, rects, context.RecordedCount());
}

void DamageRegion::AddRepaintedPlaces(const RenderContext& context, std::vector<SDL_Rect>& rects, std::size_t count) {
    const auto& now = context.Recorded();
    count = std::min(count, context.RecordedCount());
    for (const RenderContext::TextureChange& change : context.ChangedTextures())
        for (std::size_t k = 0; k < count; ++k)
            if (now[k].Texture == change.Texture) {
                const SDL_Rect r = ShownAt(now[k], change.Area);
                if (r.w > 0 && r.h > 0) rects.push_back(r);
            }
}

// Each union can bring further rectangles within reach, so the search restarts until no pair is
// near. maxRects must be at least 1, since the second loop needs a pair to join.
void DamageRegion::Merge(std::vector<SDL_Rect>& rects, std::size_t maxRects) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (Near(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    while (rects.size() > maxRects) {
        // The pair whose union adds the least area.
        std::size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // Two 10x10 squares side by side with a gap of 30 have a 50x10 union: 500 - 200 =
                // 300 extra.
                const long long extra = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

std::vector<SDL_Rect> DamageRegion::Between(const RenderContext& context, int width, int height, bool& full) {
    return Between(context, width, height, full, context.RecordedCount(), context.RecordedBeforeCount());
}

std::vector<SDL_Rect> DamageRegion::Between(const RenderContext& context, int width, int height, bool& full,
                                            std::size_t nowCount, std::size_t beforeCount) {
    const SDL_Rect screen{0, 0, width, height};
    full = false;
    std::vector<SDL_Rect> rects;
    const auto& now = context.Recorded();
    const auto& before = context.RecordedBefore();
    const std::size_t n = std::min(nowCount, context.RecordedCount());
    const std::size_t m = std::min(beforeCount, context.RecordedBeforeCount());
    const auto add = [&](const SDL_Rect& r) {
        SDL_Rect inside;
        if (r.w > 0 && r.h > 0 && SDL_IntersectRect(&r, &screen, &inside)) rects.push_back(inside);
    };
    // The two lists are matched in order (a common subsequence); what is left over on either side was
    // added, removed or changed, and only its places are redrawn. Any pixel outside them is covered by
    // the same commands in the same order in both frames, so it keeps its colour. A card that moves
    // in the drawing order, or a popup that appears, costs its own places, not everything after it.
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (RenderContext::SameCommand(now[i], before[j])) {
            ++i;
            ++j;
            continue;
        }
        // The nearest place where the lists meet again, a few commands ahead on either side.
        bool resynced = false;
        for (std::size_t d = 1; d <= kLookAhead && !resynced; ++d) {
            if (j + d < m && RenderContext::SameCommand(now[i], before[j + d])) {
                for (std::size_t k = j; k < j + d; ++k) add(before[k].Bounds);
                j += d;
                resynced = true;
            } else if (i + d < n && RenderContext::SameCommand(now[i + d], before[j])) {
                for (std::size_t k = i; k < i + d; ++k) add(now[k].Bounds);
                i += d;
                resynced = true;
            }
        }
        if (resynced) continue;
        add(now[i++].Bounds);
        add(before[j++].Bounds);
    }
    for (; i < n; ++i) add(now[i].Bounds);
    for (; j < m; ++j) add(before[j].Bounds);
    // Pictures repainted in place change the pixels of the commands that show them where they changed.
    std::vector<SDL_Rect> repainted;
    AddRepaintedPlaces(context, repainted, n);
    for (const SDL_Rect& r : repainted) add(r);
    if (rects.size() > 64) {
        full = true;
        return {screen};
    }
    Merge(rects, MaxRects);
    long long area = 0;
    for (const SDL_Rect& r : rects) area += Area(r);
    if (area * 10 > Area(screen) * 6) {
        full = true;
        return {screen};
    }
    return rects;
}

} // namespace Engine

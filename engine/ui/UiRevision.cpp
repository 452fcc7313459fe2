#include "engine/ui/UiRevision.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "engine/core/App.h"

namespace Engine::UiRevision {

namespace {
std::atomic<std::uint64_t> revision{1};
bool drawing = false;

// The last picture-only changes, by revision; a renderer further behind redraws as usual.
struct PictureChange {
    std::uint64_t Revision = 0;
    const void* Graphic = nullptr;
};
constexpr std::size_t kRemembered = 32;
std::array<PictureChange, kRemembered> pictures{};
std::size_t nextPicture = 0;

void AskForFrame() {
    if (drawing) return;
    if (App* app = App::Current()) app->RequestRedraw();
}
} // namespace

void Touch() {
    revision.fetch_add(1, std::memory_order_relaxed);
    AskForFrame();
}

void TouchPicture(const void* graphic) {
    const std::uint64_t now = revision.fetch_add(1, std::memory_order_relaxed) + 1;
    pictures[nextPicture] = PictureChange{now, graphic};
    nextPicture = (nextPicture + 1) % kRemembered;
    AskForFrame();
}

bool PicturesChangedSince(std::uint64_t since, std::vector<const void*>& graphics) {
    graphics.clear();
    const std::uint64_t now = Current();
    if (now <= since || now - since > kRemembered) return false;
    std::uint64_t found = 0;
    for (const PictureChange& change : pictures) {
        if (change.Revision <= since || change.Revision > now) continue;
        ++found;
        if (std::find(graphics.begin(), graphics.end(), change.Graphic) == graphics.end()) graphics.push_back(change.Graphic);
    }
    // Any revision in between that is not a picture change was some other change.
    return found == now - since;
}

void SetDrawing(bool value) { drawing = value; }

std::uint64_t Current() { return revision.load(std::memory_order_relaxed); }

} // namespace Engine::UiRevision

/*
 * Keeps one process-wide counter that grows even during drawing; the drawing flag holds back just
 * the redraw request.
 */
#include "engine/ui/UiRevision.h"

#include <atomic>

#include "engine/core/App.h"

namespace Engine::UiRevision {

namespace {
std::atomic<std::uint64_t> revision{1};
bool drawing = false;
}

void Touch() {
    revision.fetch_add(1, std::memory_order_relaxed);
    if (drawing) return;
    if (App* app = App::Current()) app->RequestRedraw();
}

void SetDrawing(bool value) { drawing = value; }

std::uint64_t Current() { return revision.load(std::memory_order_relaxed); }

} // namespace Engine::UiRevision

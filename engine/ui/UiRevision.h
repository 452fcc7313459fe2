#pragma once
#include <cstdint>

namespace Engine::UiRevision {

// Every visible change of a UI component calls Touch: the revision grows and the running App is asked
// to draw the frame. The renderers compare revisions to skip frames where nothing changed.
void Touch();
std::uint64_t Current();
// While a frame is drawn, changes made by the drawing itself (layout, canvas size) must not ask for
// another frame, or the loop would never go idle.
void SetDrawing(bool drawing);

} // namespace Engine::UiRevision

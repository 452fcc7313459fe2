#pragma once
#include <cstdint>
#include <vector>

namespace Engine::UiRevision {

// Every visible change of a UI component calls Touch: the revision grows and the running App is asked
// to draw the frame. The renderers compare revisions to skip frames where nothing changed.
void Touch();
// A change of one graphic's picture only (an animated sprite's next frame): nothing else about the
// frame moves, so a renderer that kept the last frame's commands may paint that graphic alone again.
void TouchPicture(const void* graphic);
std::uint64_t Current();
// True when every change after `revision` was a picture-only change that is still remembered; the
// graphics whose pictures changed are then in `graphics` (each once).
bool PicturesChangedSince(std::uint64_t revision, std::vector<const void*>& graphics);
// While a frame is drawn, changes made by the drawing itself (layout, canvas size) must not ask for
// another frame, or the loop would never go idle.
void SetDrawing(bool drawing);

} // namespace Engine::UiRevision

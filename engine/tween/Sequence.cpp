/*
 * Translates the chaining calls into absolute positions on the timeline core, which does the
 * storing and sorting. On an empty handle the calls do nothing and still return the handle.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace Engine {
namespace {
// The cast is unchecked: the handle must have been built around a SequenceCore.
Detail::SequenceCore* AsSequence(const std::shared_ptr<Detail::TweenCore>& core) {
    return static_cast<Detail::SequenceCore*>(core.get());
}
} // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (_core) AsSequence(_core)->Place(AsSequence(_core)->Duration(), tween.Core());
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    // A callback counts as the last step too, while an interval does not, so joining after an
    // interval goes back to the step before the gap.
    if (_core) AsSequence(_core)->Place(AsSequence(_core)->LastStart(), tween.Core());
    return *this;
}
Sequence& Sequence::Insert(double atTime, const Tween& tween) {
    if (_core) AsSequence(_core)->Place(atTime, tween.Core());
    return *this;
}
Sequence& Sequence::Prepend(const Tween& tween) {
    if (_core && tween.Core() && tween.Core()->FullDuration() >= 0.0) {
        // Existing steps move first to free the start; the other order would shift the new step as
        // well.
        AsSequence(_core)->Shift(tween.Core()->FullDuration());
        AsSequence(_core)->Place(0.0, tween.Core());
    }
    return *this;
}
Sequence& Sequence::AppendInterval(double seconds) {
    if (_core) AsSequence(_core)->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(double seconds) {
    if (_core) AsSequence(_core)->Shift(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (_core) AsSequence(_core)->PlaceCallback(AsSequence(_core)->Duration(), std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(double atTime, std::function<void()> callback) {
    if (_core) AsSequence(_core)->PlaceCallback(atTime, std::move(callback));
    return *this;
}

} // namespace Engine

#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/CoreLog.h"

namespace Engine::Detail {
namespace {
// Tolerates rounding in summed times, so a step due at 1.0 already starts at 0.9999995.
constexpr double kTimeEpsilon = 1e-6;
}

void SequenceCore::Insert(Entry entry) {
    // The upper bound puts a new entry behind those with the same time, which keeps insertion
    // order among equals.
    auto it = std::upper_bound(_entries.begin(), _entries.end(), entry.At,
                               [](double at, const Entry& e) { return at < e.At; });
    _entries.insert(it, std::move(entry));
}

void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween) return;
    if (tween.get() == this || tween->InSequence) {
        CoreLog::Warning("A tween can be placed in only one sequence, once");
        return;
    }
    if (!IsActive()) {
        // Too late: the sequence is over, so the step would never run.
        tween->Kill(false);
        return;
    }
    if (at < 0.0) at = 0.0;
    tween->InSequence = true;
    if (tween->Loops < 0) tween->Loops = 1; // an endless step would never let the sequence end
    Entry entry;
    entry.At = at;
    entry.Tween = tween;
    entry.Done = !tween->IsActive();
    // Needs the loop limit above to be applied first. A step of full length 2 placed at 3
    // stretches a timeline of 4 to 5.
    _duration = std::max(_duration, at + tween->FullDuration());
    _lastStart = at;
    Insert(std::move(entry));
}

void SequenceCore::PlaceCallback(double at, std::function<void()> callback) {
    if (at < 0.0) at = 0.0;
    Entry entry;
    entry.At = at;
    entry.Callback = std::move(callback);
    _duration = std::max(_duration, at);
    _lastStart = at;
    Insert(std::move(entry));
}

void SequenceCore::AppendInterval(double seconds) {
    if (seconds > 0.0) _duration += seconds;
}

void SequenceCore::Shift(double seconds) {
    if (seconds <= 0.0) return;
    for (auto& e : _entries) e.At += seconds;
    _duration += seconds;
    // Moves along with the entries so that a later Join still meets the same step.
    _lastStart += seconds;
}

double SequenceCore::QuietAfterDelay(double local) const {
    if (Loops != 1) return 0.0;
    // Until the next step starts or a running one moves again, or the end.
    double quiet = std::max(0.0, _duration - local);
    for (const Entry& e : _entries) {
        if (e.Done) continue;
        if (e.At > local + kTimeEpsilon) quiet = std::min(quiet, e.At - local);
        else if (e.Tween && e.Tween->IsActive()) quiet = std::min(quiet, e.Tween->QuietFor());
        else if (e.Callback) return 0.0;
    }
    return quiet;
}

void SequenceCore::Render(double localTime, bool isEnd) {
    // Index loop: callbacks may append to this sequence; entries only grow.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (!IsActive()) return;
        Entry& e = _entries[i];
        if (e.Done) continue;
        if (!isEnd && localTime < e.At - kTimeEpsilon) continue;
        if (e.Callback) {
            // Set before the call, so a nested render cannot run the callback twice.
            e.Done = true;
            auto callback = e.Callback; // copy: the entry vector may grow while it runs
            callback();
            continue;
        }
        std::shared_ptr<TweenCore> tween = e.Tween;
        if (!tween->IsActive()) {
            _entries[i].Done = true;
            continue;
        }
        const double full = tween->FullDuration();
        // For a step at 2 of length 1, time 2.5 gives 0.5 and time 3.4 is capped to 1, which also
        // ends the step.
        tween->Elapsed = isEnd ? full : std::min(localTime - e.At, full);
        const bool childEnd = isEnd || tween->Elapsed >= full - kTimeEpsilon;
        tween->Apply(childEnd);
        // Looked up by index again, as the reference e would dangle if the vector grew during
        // Apply.
        if (!tween->IsActive()) _entries[i].Done = true;
    }
}

bool SequenceCore::KillTarget(const Object* target) {
    if (TweenCore::KillTarget(target)) return true;
    if (!IsActive()) return false;
    for (auto& e : _entries) {
        if (e.Tween && e.Tween->IsActive() && e.Tween->KillTarget(target)) e.Done = true;
    }
    // Losing steps does not end the sequence; their time stays in the duration.
    return false;
}

void SequenceCore::OnKilled() {
    // Routines waiting for a step of a killed sequence go on.
    for (auto& e : _entries) {
        if (e.Tween && e.Tween->IsActive()) e.Tween->Kill(false);
        e.Done = true;
    }
}

} // namespace Engine::Detail

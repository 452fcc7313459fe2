#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine::Detail {

// The timeline behind a Sequence handle.
class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(TweenManager* manager) : TweenCore(manager) {}

    double Duration() const override { return _duration; }
    bool KillTarget(const Object* target) override;

    void Place(double at, const std::shared_ptr<TweenCore>& tween);
    void PlaceCallback(double at, std::function<void()> callback);
    void AppendInterval(double seconds);
    void Shift(double seconds);
    double LastStart() const { return _lastStart; }

protected:
    void Render(double localTime, bool isEnd) override;
    void OnKilled() override;
    double QuietAfterDelay(double local) const override;

private:
    // Holds either a tween or a callback; rendering checks the callback first and otherwise
    // expects a tween.
    struct Entry {
        double At = 0.0;
        std::shared_ptr<TweenCore> Tween;
        std::function<void()> Callback;
        bool Done = false;
    };
    void Insert(Entry entry);

    std::vector<Entry> _entries; // by start time, then insertion order
    // Can reach past the last entry, because a trailing interval adds time without an entry.
    double _duration = 0.0;
    // Start of the most recently placed step, not of the latest one on the timeline.
    double _lastStart = 0.0;
};

} // namespace Engine::Detail

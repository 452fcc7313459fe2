#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/CoreLog.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/ValueTween.h"

namespace Engine {
namespace {
TweenManager* g_currentTweens = nullptr;
Ease g_defaultEase = Ease::OutQuad;

// Number of UTF-8 code points, and the byte offset of the first n.
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter
    // adds 1.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}
// Gives s.size() when the string has no more than codePoints characters, which keeps the substr
// calls in TextTween within range. For a one-byte letter followed by a two-byte one, 1 gives
// offset 1 and 2 gives offset 3.
std::size_t ByteOffset(const std::string& s, std::size_t codePoints) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == codePoints) return i;
            ++seen;
        }
    }
    return s.size();
}

// Replaces one text with another, character by character. Going from "abcd" to "xy", the halfway
// point shows 1 of 2 characters and keeps the old tail: "xbcd".
class TextTween final : public Detail::TweenCore {
public:
    TextTween(TweenManager* m, std::function<std::string()> getter, std::function<void(std::string)> setter,
              std::string endText, double duration)
        : TweenCore(m), _getter(std::move(getter)), _setter(std::move(setter)), _end(std::move(endText)),
          _endCount(CodePoints(_end)), _duration(std::max(0.0, duration)) {}
    double Duration() const override { return _duration; }

protected:
    void Startup() override {
        if (_getter) _start = _getter();
    }
    void Render(double localTime, bool isEnd) override {
        if (!_setter) return;
        // The last frame sets the end text alone, without the tail of a longer start text.
        if (isEnd) {
            _setter(_end);
            return;
        }
        const float p = EasedProgress(localTime);
        const auto shown = static_cast<std::size_t>(std::floor(p * static_cast<float>(_endCount)));
        // The new text overwrites the old one from the left.
        std::string text = _end.substr(0, ByteOffset(_end, shown));
        if (shown < CodePoints(_start)) text += _start.substr(ByteOffset(_start, shown));
        _setter(std::move(text));
    }

private:
    std::function<std::string()> _getter;
    std::function<void(std::string)> _setter;
    std::string _start;
    std::string _end;
    std::size_t _endCount;
    double _duration;
};

// Counts between two integers and passes each new value to the setter as text. Both ends are given
// at construction, so there is no start value to capture.
class NumberTween final : public Detail::TweenCore {
public:
    NumberTween(TweenManager* m, std::function<void(std::string)> setter, int from, int to, double duration,
                std::function<std::string(int)> format)
        : TweenCore(m), _setter(std::move(setter)), _from(from), _to(to), _duration(std::max(0.0, duration)),
          _format(std::move(format)) {}
    double Duration() const override { return _duration; }

protected:
    void Render(double localTime, bool isEnd) override {
        if (!_setter) return;
        const float p = isEnd ? 1.0f : EasedProgress(localTime);
        const int value = static_cast<int>(std::lround(Math::Lerp(static_cast<float>(_from), static_cast<float>(_to), p)));
        // Frames that round to the same number skip the formatting and the setter. _rendered lets
        // the first value through even when it is 0, which is what _last starts with.
        if (value == _last && _rendered) return;
        _last = value;
        _rendered = true;
        _setter(_format ? _format(value) : std::to_string(value));
    }

private:
    std::function<void(std::string)> _setter;
    int _from;
    int _to;
    double _duration;
    std::function<std::string(int)> _format;
    int _last = 0;
    bool _rendered = false;
};

// Renders nothing. The base class still keeps the time and runs the start, update and completion
// callbacks.
class IntervalTween final : public Detail::TweenCore {
public:
    IntervalTween(TweenManager* m, double duration) : TweenCore(m), _duration(std::max(0.0, duration)) {}
    double Duration() const override { return _duration; }

protected:
    void Render(double, bool) override {}

private:
    double _duration;
};

// The motion scale is applied once, when the tween is made: at scale 0.5 a duration of 0.4 becomes
// 0.2. A later SetMotionScale does not touch tweens that already exist.
template <typename T>
Tween MakeValue(TweenManager* m, std::function<T()> getter, std::function<void(T)> setter, T end, double duration) {
    auto core = std::make_shared<Detail::ValueTween<T>>(m, std::move(getter), std::move(setter), end,
                                                        duration * m->MotionScale());
    m->Add(core);
    return Tween(core);
}
// Passes no getter, because SetFrom supplies the start value and Startup then reads none.
template <typename T>
Tween MakeFromTo(TweenManager* m, std::function<void(T)> setter, T from, T to, double duration) {
    auto core = std::make_shared<Detail::ValueTween<T>>(m, nullptr, std::move(setter), to, duration * m->MotionScale());
    core->SetFrom(from);
    m->Add(core);
    return Tween(core);
}
} // namespace

// Managers are chained through _previous: the newest becomes current, and its destructor hands
// back to the one before it.
TweenManager::TweenManager() : _previous(g_currentTweens) { g_currentTweens = this; }

TweenManager::~TweenManager() {
    // Handles may outlive the manager: their tweens end here and forget it.
    std::vector<std::shared_ptr<Detail::TweenCore>> remaining = _active;
    // KillAll also compacts _active, so the copy above is what still reaches the cores for
    // DetachManager. Without that call a tween held by a handle would keep a pointer to a
    // destroyed manager.
    KillAll(false);
    for (auto& core : remaining) core->DetachManager();
    _active.clear();
    if (g_currentTweens == this) g_currentTweens = _previous;
}

TweenManager& TweenManager::Current() {
    if (g_currentTweens) return *g_currentTweens;
    // Nothing runs: tweens made now never advance, but nothing crashes either.
    static TweenManager* spare = [] {
        // The constructor makes the new manager current, so the next line undoes that. The spare
        // is thus returned only while no other manager is current. It is created once, on first
        // need, and is not deleted.
        auto* m = new TweenManager();
        g_currentTweens = m->_previous;
        return m;
    }();
    return *spare;
}

// Ease::Default stands for this setting, so storing it here would leave it nothing to resolve to;
// OutQuad takes its place. A tween copies the default when it is constructed, so changing it later
// leaves that tween's EaseType alone.
void TweenManager::SetDefaultEase(Ease ease) { g_defaultEase = ease == Ease::Default ? Ease::OutQuad : ease; }
Ease TweenManager::DefaultEase() { return g_defaultEase; }

Tween TweenManager::To(std::function<float()> g, std::function<void(float)> s, float end, double d) {
    return MakeValue<float>(this, std::move(g), std::move(s), end, d);
}
Tween TweenManager::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, double d) {
    return MakeValue<Vec2>(this, std::move(g), std::move(s), end, d);
}
Tween TweenManager::To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, double d) {
    return MakeValue<Vec3>(this, std::move(g), std::move(s), end, d);
}
Tween TweenManager::To(std::function<Color()> g, std::function<void(Color)> s, Color end, double d) {
    return MakeValue<Color>(this, std::move(g), std::move(s), end, d);
}
Tween TweenManager::ToInt(std::function<int()> g, std::function<void(int)> s, int end, double d) {
    return MakeValue<int>(this, std::move(g), std::move(s), end, d);
}
Tween TweenManager::FromTo(std::function<void(float)> s, float from, float to, double d) {
    return MakeFromTo<float>(this, std::move(s), from, to, d);
}
Tween TweenManager::FromTo(std::function<void(Vec2)> s, Vec2 from, Vec2 to, double d) {
    return MakeFromTo<Vec2>(this, std::move(s), from, to, d);
}
Tween TweenManager::FromTo(std::function<void(Vec3)> s, Vec3 from, Vec3 to, double d) {
    return MakeFromTo<Vec3>(this, std::move(s), from, to, d);
}
Tween TweenManager::FromTo(std::function<void(Color)> s, Color from, Color to, double d) {
    return MakeFromTo<Color>(this, std::move(s), from, to, d);
}

Tween TweenManager::Text(std::function<std::string()> getter, std::function<void(std::string)> setter,
                         std::string endText, double duration) {
    auto core = std::make_shared<TextTween>(this, std::move(getter), std::move(setter), std::move(endText),
                                             duration * _motionScale);
    // Overrides the default ease so that the characters appear at an even pace.
    core->EaseType = Ease::Linear;
    Add(core);
    return Tween(core);
}

Tween TweenManager::Number(std::function<void(std::string)> setter, int from, int to, double duration,
                           std::function<std::string(int)> format) {
    auto core = std::make_shared<NumberTween>(this, std::move(setter), from, to, duration * _motionScale,
                                               std::move(format));
    Add(core);
    return Tween(core);
}

Tween TweenManager::Interval(double duration) {
    auto core = std::make_shared<IntervalTween>(this, duration);
    core->EaseType = Ease::Linear;
    Add(core);
    return Tween(core);
}

Sequence TweenManager::NewSequence() {
    auto core = std::make_shared<Detail::SequenceCore>(this);
    core->EaseType = Ease::Linear;
    Add(core);
    return Sequence(core);
}

void TweenManager::Add(const std::shared_ptr<Detail::TweenCore>& tween) {
    // Update compares this stamp with the current generation to recognise tweens made since the
    // last BeginFrame.
    tween->BornGeneration = _generation;
    _active.push_back(tween);
}

void TweenManager::BeginFrame() {
    ++_generation;
    // Without any BeginFrame the generation stays 0 for every tween, and the check in Update would
    // hold them all back. While this flag is false, that check is skipped.
    _framed = true;
}

void TweenManager::Update(double deltaTime) {
    // A counter and not a flag, because a callback may call KillById or KillTarget, which raise
    // and lower it again. Only the outermost decrement reaches 0 and lets Compact work.
    ++_updating;
    const std::size_t count = _active.size(); // tweens made while updating start next frame
    // Goes by index because a callback may call Add, and a growing vector would invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i) {
        // The list keeps the tween alive: removal waits until the update is over.
        Detail::TweenCore* core = _active[i].get();
        if (!core->IsActive() || core->InSequence) continue;
        // Made during this frame: it starts counting from this frame's time.
        if (_framed && core->BornGeneration == _generation) continue;
        try {
            core->Advance(deltaTime);
        } catch (...) {
            // A throwing setter or callback ends its tween, not the frame.
            CoreLog::ReportException(std::current_exception(), "a tween");
            // When OnComplete was the one that threw, the tween already counts as complete and
            // this call does nothing.
            core->Kill(false);
        }
    }
    --_updating;
    Compact();
}

double TweenManager::QuietFor() const {
    double quiet = std::numeric_limits<double>::infinity();
    for (const auto& core : _active) {
        if (!core->IsActive() || core->InSequence) continue;
        quiet = std::min(quiet, core->QuietFor());
        if (quiet <= 0.0) break;
    }
    return quiet;
}

void TweenManager::Compact() {
    // Erasing during a loop would shift the entries under its index and could free a core whose
    // method is still running.
    if (_updating > 0) return;
    std::erase_if(_active, [](const auto& core) { return !core->IsActive() || core->InSequence; });
}

namespace {
// Runs action on each active tween outside a sequence that pred accepts, and returns how many
// there were; one whose action threw still counts. The state is checked at each step because an
// earlier callback may have ended a later tween.
template <typename Pred, typename Action>
int ForTopLevel(std::vector<std::shared_ptr<Detail::TweenCore>>& active, Pred pred, Action action) {
    // Snapshot: completion callbacks may start new tweens.
    std::vector<std::shared_ptr<Detail::TweenCore>> snapshot = active;
    int count = 0;
    for (auto& core : snapshot) {
        if (!core->IsActive() || core->InSequence || !pred(*core)) continue;
        try {
            action(*core);
        } catch (...) {
            CoreLog::ReportException(std::current_exception(), "a tween");
            core->Kill(false);
        }
        ++count;
    }
    return count;
}
} // namespace

int TweenManager::CompleteById(int id) { return KillById(id, true); }

// With complete set, Kill goes through Complete, which runs OnComplete and not OnKill. Paused
// tweens are included, as ForTopLevel does not look at Paused.
int TweenManager::KillById(int id, bool complete) {
    ++_updating;
    const int n = ForTopLevel(
        _active, [id](const Detail::TweenCore& c) { return c.HasId && c.Id == id; },
        [complete](Detail::TweenCore& c) { c.Kill(complete); });
    --_updating;
    Compact();
    return n;
}

int TweenManager::KillAll(bool complete) {
    ++_updating;
    const int n = ForTopLevel(
        _active, [](const Detail::TweenCore&) { return true; }, [complete](Detail::TweenCore& c) { c.Kill(complete); });
    --_updating;
    Compact();
    return n;
}

int TweenManager::CompleteAll() { return KillAll(true); }

int TweenManager::KillTarget(const Object* target) {
    // Unbound tweens have a null Target, so a null argument would match them and kill them.
    if (!target) return 0;
    ++_updating;
    std::vector<std::shared_ptr<Detail::TweenCore>> snapshot = _active;
    int count = 0;
    for (auto& core : snapshot) {
        if (!core->IsActive() || core->InSequence) continue;
        if (core->KillTarget(target)) ++count;
    }
    --_updating;
    // The kills above release their own counts. This drops any remainder, so that IsTarget no
    // longer reports the address.
    _targets.erase(target);
    Compact();
    return count;
}

// Paused tweens and those still waiting out their delay count here, while ActiveCount leaves the
// paused ones out.
bool TweenManager::IsTweening(int id) const {
    return std::any_of(_active.begin(), _active.end(), [id](const auto& c) {
        return c->IsActive() && !c->InSequence && c->HasId && c->Id == id;
    });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_active.begin(), _active.end(), [](const auto& c) {
        return c->IsActive() && !c->InSequence && !c->Paused;
    }));
}

void TweenManager::RetainTarget(const Object* target) { ++_targets[target]; }

void TweenManager::ReleaseTarget(const Object* target) {
    auto it = _targets.find(target);
    // The entry may already be gone, since KillTarget erases it whole whatever its count.
    if (it == _targets.end()) return;
    // Erasing at zero lets IsTarget test for mere presence. With two tweens bound to one object,
    // it turns false at the second release.
    if (--it->second <= 0) _targets.erase(it);
}

bool TweenManager::IsTarget(const Object* target) const { return _targets.count(target) > 0; }

} // namespace Engine

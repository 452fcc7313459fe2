/*
 * Forwards each query to the clock of the running App and falls back to zero without one, so
 * callers need no null check unless they use Current() directly.
 */
#include "engine/core/Time.h"

#include "engine/core/App.h"

namespace Engine::Time {

const Clock* Current() {
    App* app = App::Current();
    return app ? &app->GetClock() : nullptr;
}
double Now() {
    const Clock* c = Current();
    return c ? c->Time() : 0.0;
}
float DeltaTime() {
    const Clock* c = Current();
    return c ? c->DeltaTime() : 0.0f;
}
std::int64_t FrameCount() {
    const Clock* c = Current();
    return c ? c->FrameCount() : 0;
}
double RealTimeSinceStartup() {
    const Clock* c = Current();
    return c ? c->RealTimeSinceStartup() : 0.0;
}

} // namespace Engine::Time

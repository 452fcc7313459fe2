/*
 * Turns a delayed callback into a routine that waits the given seconds and then calls it, or does
 * nothing when the callback is empty.
 */
#include "engine/native/NativePluginHost.h"

#include <memory>
#include <utility>

#include "engine/routine/WaitSeconds.h"

namespace Engine {
namespace {
Routine Delayed(double seconds, std::shared_ptr<std::function<void()>> action) {
    co_await WaitSeconds(seconds);
    if (*action) (*action)();
}
} // namespace

void NativePluginHost::After(double seconds, std::function<void()> action) {
    StartRoutine(Delayed(seconds, std::make_shared<std::function<void()>>(std::move(action))));
}

} // namespace Engine

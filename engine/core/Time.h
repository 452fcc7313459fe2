#pragma once
#include <cstdint>

namespace Engine {

class Clock;

// Static access to the running App's clock, for game code (Unity's Time). Zero when no App runs.
namespace Time {
double Now();
float DeltaTime();
std::int64_t FrameCount();
double RealTimeSinceStartup();
const Clock* Current();
} // namespace Time

} // namespace Engine

#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace Engine {

// The engine core sits below the platform log, so it reports through this hook. The app points it at
// the platform log at start; until then warnings go to stderr.
class CoreLog {
public:
    enum class Level { Info = 0, Warning = 1, Error = 2 };
    using Sink = std::function<void(Level, const std::string&)>;

    static void SetSink(Sink sink);
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);

    // An exception that escaped game code called by the frame loop (a component's Update, a routine,
    // a tween callback...). Like the engine the game was made for, the loop logs it and goes on; the
    // count lets tests and headless runs notice.
    static void ReportException(std::exception_ptr exception, const std::string& where);
    static std::int64_t UnhandledExceptionCount();
};

} // namespace Engine

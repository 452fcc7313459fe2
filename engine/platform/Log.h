#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2, Exception = 3 };

// The platform log sink: every message goes to stderr and, once the app has set one, to the log file
// in the data folder. Thread-safe; listeners (see LogCapture) see every message.
class Log {
public:
    using Listener = std::function<void(LogLevel level, std::string_view message)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }

    // Appends to this file from now on (created with mode 0600). Whenever the file grows past the
    // rotation size (at this call and while the program runs) it becomes "<file>.1", the older ones
    // move up to "<file>.2" and on, the oldest beyond the kept number is dropped, and a new file begins.
    // On failure the reason is logged to stderr, returned in `reason` and the previous file (if any) is
    // kept.
    static bool SetFile(const std::filesystem::path& file, std::string* reason = nullptr);
    static constexpr std::uintmax_t DefaultRotateBytes = 4u * 1024u * 1024u;
    static constexpr int DefaultKeptFiles = 3;
    // Rotation size and the number of older files kept (tests use small ones).
    static void SetRotation(std::uintmax_t maxBytes, int keptFiles);
    static void CloseFile();
    static std::filesystem::path File();

    // Messages below this level are not echoed to stderr (the file and listeners still get them).
    static void SetStderrLevel(LogLevel minimum);
    static void SetStderrEnabled(bool enabled);

    // Returns an id for RemoveListener. Listeners run on the logging thread, outside the sink's lock.
    static std::uint64_t AddListener(Listener listener);
    static void RemoveListener(std::uint64_t id);

    static std::string_view LevelName(LogLevel level);

    // The engine core (below the platform) reports through this log from now on.
    static void TakeCoreLog();

    // Development builds (CMake option GIN_DEV_DIAGNOSTICS) enable diagnostics such as the computer
    // player's decision logs. Use `if constexpr (Engine::Log::IsDevBuild())` or GIN_DEV_LOG.
    static constexpr bool IsDevBuild() {
#if defined(GIN_DEV_DIAGNOSTICS) && GIN_DEV_DIAGNOSTICS
        return true;
#else
        return false;
#endif
    }
};

} // namespace Engine

// Information message that exists only in development builds; the argument is not evaluated otherwise.
#if defined(GIN_DEV_DIAGNOSTICS) && GIN_DEV_DIAGNOSTICS
#define GIN_DEV_LOG(message) ::Engine::Log::Info(message)
#else
#define GIN_DEV_LOG(message) ((void)0)
#endif

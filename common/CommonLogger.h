#pragma once
// Header-only so that rules/ and storage/ can log without linking the preferences library.
#include "engine/platform/Log.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace CorvaneLab {

// The logging front of all game code. Messages take numbered placeholders:
//   CommonLogger::Log("Entering new game state: {0}", stateName);
// A message without arguments is written as it stands (braces included).
class CommonLogger {
public:
    static void Log(std::string_view message) { Engine::Log::Info(message); }
    static void LogWarn(std::string_view message) { Engine::Log::Warning(message); }
    static void LogError(std::string_view message) { Engine::Log::Error(message); }
    static void LogException(std::string_view message) { Engine::Log::Exception(message); }
    static void LogException(const std::exception& exception) { Engine::Log::Exception(exception.what()); }
    static void LogException(const std::exception_ptr& exception) {
        if (!exception) {
            Engine::Log::Exception("unknown exception");
            return;
        }
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            Engine::Log::Exception(e.what());
        } catch (...) {
            Engine::Log::Exception("unknown exception");
        }
    }

    template <class A0, class... Args>
    static void Log(fmt::format_string<A0, Args...> format, A0&& a0, Args&&... args) {
        Write(Engine::LogLevel::Info, format, std::forward<A0>(a0), std::forward<Args>(args)...);
    }
    template <class A0, class... Args>
    static void LogWarn(fmt::format_string<A0, Args...> format, A0&& a0, Args&&... args) {
        Write(Engine::LogLevel::Warning, format, std::forward<A0>(a0), std::forward<Args>(args)...);
    }
    template <class A0, class... Args>
    static void LogError(fmt::format_string<A0, Args...> format, A0&& a0, Args&&... args) {
        Write(Engine::LogLevel::Error, format, std::forward<A0>(a0), std::forward<Args>(args)...);
    }
    template <class A0, class... Args>
    static void LogException(fmt::format_string<A0, Args...> format, A0&& a0, Args&&... args) {
        Write(Engine::LogLevel::Exception, format, std::forward<A0>(a0), std::forward<Args>(args)...);
    }

private:
    template <class... Args>
    static void Write(Engine::LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        // Formatting must never take the caller down: a failing argument formatter becomes the message.
        std::string text;
        try {
            text = fmt::format(format, std::forward<Args>(args)...);
        } catch (const std::exception& e) {
            text = std::string("log message could not be formatted: ") + e.what();
        }
        Engine::Log::Write(level, text);
    }
};

} // namespace CorvaneLab

namespace Corvane {
using CorvaneLab::CommonLogger;
}

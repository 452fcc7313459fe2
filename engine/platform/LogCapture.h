#pragma once
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Test hook: records every log message written while it lives.
//   Engine::LogCapture log;
//   ...;
//   EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Could not deserialize"));
class LogCapture {
public:
    struct Entry {
        LogLevel Level;
        std::string Message;
    };

    // `echo` false keeps captured messages off stderr while the capture lives (for tests that log
    // on purpose).
    explicit LogCapture(bool echo = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // Whether a message of this level contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    std::size_t Count() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
    std::uint64_t _listenerId = 0;
    bool _silenced = false;
};

} // namespace Engine

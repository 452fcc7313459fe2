#include "services/corvane/UserDataRepository.h"

#include <chrono>
#include <ctime>
#include <exception>

#include <fmt/format.h>

#include "common/CommonLogger.h"
#include "storage/Counters.h"
#include "storage/IGameStorage.h"

namespace Corvane {

UserDataRepository::Started UserDataRepository::CountSession(const std::string& todayUtc) {
    Started started;
    // Becomes true only after parsing, conversion and counting have all succeeded; an exception in
    // any of them leads to the new record below.
    bool readable = false;
    if (_storage.HasKey(Key)) {
        const std::string text = _storage.GetString(Key);
        try {
            const CorvaneLab::Json::Value json = CorvaneLab::Json::Value::parse(text);
            UserData stored;
            CorvaneLab::Json::FromValue(json, stored);
            // A negative count is repaired without giving up the record: -3 is read as 0 and then
            // counted as 1, and the install date stays.
            if (stored.sessionCount < 0) {
                CommonLogger::LogWarn("Stored value at key {0}: sessionCount is {1}; it is read as 0", Key, stored.sessionCount);
                stored.sessionCount = 0;
            }
            started.Record = stored;
            CorvaneLab::Counters::AddOne(started.Record.sessionCount);
            readable = true;
        } catch (const std::exception& e) {
            CommonLogger::LogWarn("Stored {0} is not a readable record ({1}); it is kept under {2} and a new one begins",
                                  Key, e.what(), BrokenKey);
            // The copy is made before SetObject overwrites the key, and the one commit below
            // covers both writes. FirstOpenEver stays false here, since a record did exist.
            _storage.SetString(BrokenKey, text);
        }
    } else {
        started.FirstOpenEver = true;
    }
    if (!readable) {
        // Reset in full, because a failure while counting would leave the stored values in Record.
        started.Record = UserData{};
        started.Record.installDate = todayUtc;
        started.Record.sessionCount = 1;
    }
    _storage.SetObject(Key, started.Record);
    _storage.CommitChanges();
    return started;
}

// Uses UTC, so the date does not depend on the device's time zone.
std::string UserDataRepository::TodayUtc() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    return fmt::format("{:04}-{:02}-{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

} // namespace Corvane

#pragma once
#include <string>

#include "services/corvane/UserData.h"

namespace CorvaneLab {
class IGameStorage;
}

namespace Corvane {

// Reads and writes the user-data record. A stored text that is not a readable record is kept aside
// under "corvanedata.broken" (so nothing is lost) and a fresh record begins.
class UserDataRepository {
public:
    static constexpr const char* Key = "corvanedata";
    static constexpr const char* BrokenKey = "corvanedata.broken";

    explicit UserDataRepository(CorvaneLab::IGameStorage& storage) : _storage(storage) {}

    struct Started {
        UserData Record;
        bool FirstOpenEver = false;
    };
    // Counts one app start: the stored record with one more session, or a new record of today
    // (todayUtc as "yyyy-MM-dd") with one session. Writes the record back and commits.
    Started CountSession(const std::string& todayUtc);

    static std::string TodayUtc();

private:
    CorvaneLab::IGameStorage& _storage;
};

} // namespace Corvane

#pragma once
#include <string>

#include "common/JsonRecord.h"

namespace Corvane {

// The app's user-data record, stored as JSON under "corvanedata": the install date and the number of
// app starts. The two identifiers are never set by the game.
struct UserData {
    std::string CorvaneId;
    std::string token;
    std::string installDate; // UTC "yyyy-MM-dd" of the first start
    int sessionCount = 0;
};

GIN_JSON_RECORD(UserData, CorvaneId, token, installDate, sessionCount)

} // namespace Corvane

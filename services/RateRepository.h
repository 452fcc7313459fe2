#pragma once
#include "services/RateInfo.h"

namespace CorvaneLab {

class IGameStorage;

// The rating prompt's record under three keys of its own.
class RateRepository {
public:
    static constexpr const char* CompletedKey = "RateInfoCompletedKey";
    static constexpr const char* AskedTimesKey = "RateInfoAskedTimesKey";
    static constexpr const char* LastAskedAtSessionKey = "RateInfoLastAskedAtSessionKey";

    explicit RateRepository(IGameStorage& storage) : _storage(storage) {}
    RateInfo Load() const;
    // Stores the three values and commits.
    void Save(const RateInfo& info);

private:
    IGameStorage& _storage;
};

} // namespace CorvaneLab

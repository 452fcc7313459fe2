#pragma once
#include <cstdint>

namespace CorvaneLab {

class IGameStorage;

// The stored number of the last session ("SessionNumberKey").
class SessionRepository {
public:
    static constexpr const char* SessionNumberKey = "SessionNumberKey";

    explicit SessionRepository(IGameStorage& storage) : _storage(storage) {}
    std::int32_t GetSessionNumber() const;
    void SetSessionNumber(std::int32_t number);
    void Commit();

private:
    IGameStorage& _storage;
};

} // namespace CorvaneLab

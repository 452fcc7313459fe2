#pragma once
#include <string>

#include "storage/IGameStorage.h"

namespace CorvaneLab {

// The language the player chose in the settings, under "LanguageKey" (a shipped code, "de").
class LocalizationRepository {
public:
    static constexpr const char* LanguageKey = "LanguageKey";

    explicit LocalizationRepository(IGameStorage& storage) : _storage(storage) {}

    // Empty when the player never chose one.
    std::string GetLanguageCode() const { return _storage.GetString(LanguageKey); }
    // Stored and committed at once: the choice must survive a crash right after it.
    void SetLanguageCode(const std::string& code) {
        _storage.SetString(LanguageKey, code);
        _storage.CommitChanges();
    }

private:
    IGameStorage& _storage;
};

} // namespace CorvaneLab

#pragma once
#include "engine/platform/StoredEntry.h"
#include "storage/IGameStorage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class IPreferenceStore;
}

namespace CorvaneLab {

class StorageHealth;

// IGameStorage straight on the device's preference store. Holds no state of its own: every instance
// sees the same store (by default the game's store, Engine::PreferenceStore's, looked up per call).
class PlayerPrefsGameStorage final : public IGameStorage {
public:
    PlayerPrefsGameStorage() = default;
    // Over a given store (tests); the store must outlive this object.
    explicit PlayerPrefsGameStorage(Engine::IPreferenceStore& store) : _store(&store) {}
    // Writes are reported to `health` (which must outlive this object) instead of the process's.
    void ReportTo(StorageHealth& health) { _health = &health; }

    void SetString(const std::string& key, const std::string& value, bool localeDependent = false) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {},
                          bool localeDependent = false) const override;
    void SetInt(const std::string& key, int value, bool localeDependent = false) override;
    int GetInt(const std::string& key, int defaultValue = 0, bool localeDependent = false) const override;
    void SetFloat(const std::string& key, float value, bool localeDependent = false) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f, bool localeDependent = false) const override;
    void SetBool(const std::string& key, bool value, bool localeDependent = false) override;
    bool GetBool(const std::string& key, bool defaultValue = false, bool localeDependent = false) const override;
    void SetDateTime(const std::string& key, DateTime value, bool localeDependent = false) override;
    std::optional<DateTime> GetDateTime(const std::string& key, std::optional<DateTime> defaultValue = {},
                                        bool localeDependent = false) const override;
    void SetObjectJson(const std::string& key, const Json::Value& value) override;
    std::optional<Json::Value> GetObjectJson(const std::string& key) const override;
    void Clear(const std::string& key) override;
    bool HasKey(const std::string& key) const override;
    void CommitChanges() override;
    std::string KeepAside(const std::string& key) const override;
    static std::string BrokenCopyKey(const std::string& key, int number = 1);

    // The current language code for locale-dependent keys. The localization sets this when it starts;
    // until then the device language is used.
    using LanguageCodeProvider = std::function<std::string()>;
    static void SetLanguageCodeProvider(LanguageCodeProvider provider);
    static std::string CurrentLanguageCode();

    // Tick count of an instant: 100 ns units since 0001-01-01 00:00 UTC.
    static std::int64_t ToTicks(DateTime value);
    // The instant of a tick count; none when it is outside 0001-01-01 .. 9999-12-31 or not
    // representable by DateTime.
    static std::optional<DateTime> FromTicks(std::int64_t ticks);

    // The store written to (the one given, or the game's).
    Engine::IPreferenceStore& Store() const;

private:
    // Keeps the entry under `key` aside when it holds something the wanted Get cannot read.
    void KeepAsideUnless(const std::string& key, Engine::StoredEntry::Reading reading) const;
    static std::string KeyFor(const std::string& key, bool localeDependent);
    // Every write tells StorageHealth whether it reached the store.
    void Report(const std::string& key, bool written) const;

    Engine::IPreferenceStore* _store = nullptr;
    StorageHealth* _health = nullptr;
};

} // namespace CorvaneLab

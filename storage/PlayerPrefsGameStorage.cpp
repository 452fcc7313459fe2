#include "storage/PlayerPrefsGameStorage.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "storage/StorageHealth.h"

#include <charconv>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace CorvaneLab {

namespace {
std::mutex g_languageMutex;
PlayerPrefsGameStorage::LanguageCodeProvider g_languageProvider;

// 0001-01-01 to 1970-01-01 in ticks, and the last tick of 9999-12-31.
constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;
// That is 3,652,059 days of 864,000,000,000 ticks each, less one.
constexpr std::int64_t MaxTicks = 3155378975999999999LL;
} // namespace

// Without a store of its own the instance uses the engine's shared one.
Engine::IPreferenceStore& PlayerPrefsGameStorage::Store() const {
    // The process's store, looked up per call: the host sets it before the scene and may replace it.
    return _store ? *_store : Engine::PreferenceStore::Instance();
}

void PlayerPrefsGameStorage::SetLanguageCodeProvider(LanguageCodeProvider provider) {
    std::lock_guard lock(g_languageMutex);
    g_languageProvider = std::move(provider);
}

std::string PlayerPrefsGameStorage::CurrentLanguageCode() {
    LanguageCodeProvider provider;
    {
        // Only the copy is made under the lock. The provider runs after it is released, so it may
        // itself call SetLanguageCodeProvider without a deadlock.
        std::lock_guard lock(g_languageMutex);
        provider = g_languageProvider;
    }
    return provider ? provider() : Engine::DeviceInfo::LanguageCode();
}

std::string PlayerPrefsGameStorage::KeyFor(const std::string& key, bool localeDependent) {
    // The language is asked for on every call, so a value saved as "en-K" is not found once the
    // language code is "de"; the key is then "de-K".
    return localeDependent ? CurrentLanguageCode() + "-" + key : key;
}

void PlayerPrefsGameStorage::SetString(const std::string& key, const std::string& value, bool localeDependent) {
    // The key is worked out once, so the one reported is the one written even if the language
    // changes in between.
    const std::string k = KeyFor(key, localeDependent);
    Report(k, Store().SetString(k, value));
}

std::string PlayerPrefsGameStorage::GetString(const std::string& key, const std::string& defaultValue,
                                              bool localeDependent) const {
    const std::string k = KeyFor(key, localeDependent);
    std::string value = Store().GetString(k, defaultValue);
    if (value == defaultValue) KeepAsideUnless(k, Engine::StoredEntry::Reading::String);
    return value;
}

void PlayerPrefsGameStorage::SetInt(const std::string& key, int value, bool localeDependent) {
    const std::string k = KeyFor(key, localeDependent);
    Report(k, Store().SetInt(k, value));
}

int PlayerPrefsGameStorage::GetInt(const std::string& key, int defaultValue, bool localeDependent) const {
    const std::string k = KeyFor(key, localeDependent);
    const int value = Store().GetInt(k, defaultValue);
    if (value == defaultValue) KeepAsideUnless(k, Engine::StoredEntry::Reading::Int);
    return value;
}

void PlayerPrefsGameStorage::SetFloat(const std::string& key, float value, bool localeDependent) {
    const std::string k = KeyFor(key, localeDependent);
    Report(k, Store().SetFloat(k, value));
}

float PlayerPrefsGameStorage::GetFloat(const std::string& key, float defaultValue, bool localeDependent) const {
    const std::string k = KeyFor(key, localeDependent);
    const float value = Store().GetFloat(k, defaultValue);
    // Bitwise: a NaN default is still "the default came back".
    if (std::memcmp(&value, &defaultValue, sizeof value) == 0) KeepAsideUnless(k, Engine::StoredEntry::Reading::Float);
    return value;
}

void PlayerPrefsGameStorage::SetBool(const std::string& key, bool value, bool localeDependent) {
    const std::string k = KeyFor(key, localeDependent);
    Report(k, Store().SetInt(k, value ? 1 : 0));
}

bool PlayerPrefsGameStorage::GetBool(const std::string& key, bool defaultValue, bool localeDependent) const {
    return GetInt(key, defaultValue ? 1 : 0, localeDependent) == 1;
}

std::int64_t PlayerPrefsGameStorage::ToTicks(DateTime value) {
    using namespace std::chrono;
    // Rounds down rather than towards zero, so instants before 1970 follow the same rule as later
    // ones: 150 ns before the epoch is tick -2, not -1. One second after it gives
    // 621355968000000000 + 10000000 = 621355968010000000.
    const auto sinceEpoch = floor<duration<std::int64_t, std::ratio<1, 10'000'000>>>(value.time_since_epoch());
    return UnixEpochTicks + sinceEpoch.count();
}

std::optional<DateTime> PlayerPrefsGameStorage::FromTicks(std::int64_t ticks) {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    const std::int64_t sinceEpoch = ticks - UnixEpochTicks;
    // The clock's own resolution may not reach the whole tick range.
    const auto limit = duration_cast<Ticks>(DateTime::duration::max()).count();
    // With a nanosecond clock the limit is 92233720368547758 ticks, about 292 years either side of
    // 1970; past that the conversion below would overflow.
    if (sinceEpoch > limit || sinceEpoch < -limit) return std::nullopt;
    return DateTime(duration_cast<DateTime::duration>(Ticks(sinceEpoch)));
}

void PlayerPrefsGameStorage::SetDateTime(const std::string& key, DateTime value, bool localeDependent) {
    const std::string k = KeyFor(key, localeDependent);
    Report(k, Store().SetString(k, std::to_string(ToTicks(value))));
}

std::optional<DateTime> PlayerPrefsGameStorage::GetDateTime(const std::string& key, std::optional<DateTime> defaultValue,
                                                            bool localeDependent) const {
    const std::string k = KeyFor(key, localeDependent);
    const std::string text = GetString(key, "", localeDependent);
    if (text.empty()) return defaultValue;
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (error != std::errc() || end != text.data() + text.size()) {
        KeepAside(k);  // quietly: a date that is not there is the default
        return defaultValue;
    }
    std::optional<DateTime> value = FromTicks(ticks);
    if (!value) {
        CommonLogger::LogException(std::out_of_range("Ticks " + text + " at key " + key + " are outside the range of a date"));
        KeepAside(k);
        return defaultValue;
    }
    return value;
}

void PlayerPrefsGameStorage::SetObjectJson(const std::string& key, const Json::Value& value) {
    std::string text;
    try {
        text = value.dump();  // compact; throws on texts that are not UTF-8
    } catch (const std::exception& e) {
        CommonLogger::LogWarn("Could not set object value at key {0}: {1}", key, e.what());
        // Leaving before the write keeps the record stored earlier.
        return;
    }
    Report(key, Store().SetString(key, text));
}

std::optional<Json::Value> PlayerPrefsGameStorage::GetObjectJson(const std::string& key) const {
    const std::string text = GetString(key, "");
    if (text.empty()) return std::nullopt;
    std::string reason;
    std::optional<Json::Value> json = Json::Parse(text, &reason);
    if (!json) {
        CommonLogger::LogWarn("Could not deserialize string at key {0}: {1}", key, reason);
        KeepAside(key);
    }
    return json;
}

void PlayerPrefsGameStorage::Clear(const std::string& key) { Report(key, Store().DeleteKey(key)); }

void PlayerPrefsGameStorage::Report(const std::string& key, bool written) const {
    // By default the process's one health: saves may run at exit, after the scene that shows it is gone.
    (_health ? *_health : StorageHealth::Instance()).ReportWrite(key, written);
}

bool PlayerPrefsGameStorage::HasKey(const std::string& key) const { return Store().HasKey(key); }

void PlayerPrefsGameStorage::CommitChanges() { Store().Save(); }

std::string PlayerPrefsGameStorage::BrokenCopyKey(const std::string& key, int number) {
    // The first copy has no number: "K.broken", then "K.broken.2", "K.broken.3".
    std::string copyKey = key + ".broken";
    if (number > 1) {
        copyKey += '.';
        copyKey += std::to_string(number);
    }
    return copyKey;
}

void PlayerPrefsGameStorage::KeepAsideUnless(const std::string& key, Engine::StoredEntry::Reading reading) const {
    // Only a read that fell back to its default gets here, so the usual cost is one look-up more.
    const std::optional<Engine::StoredEntry> entry = Store().GetEntry(key);
    if (entry && entry->ReadableAs() != reading) KeepAside(key);
}

std::string PlayerPrefsGameStorage::KeepAside(const std::string& key) const {
    // Enough room for every copy a player could plausibly collect; past it the last one is replaced.
    constexpr int MaxCopies = 20;
    Engine::IPreferenceStore& store = Store();
    const std::optional<Engine::StoredEntry> entry = store.GetEntry(key);
    if (!entry) return {};
    if (const auto* text = std::get_if<std::string>(&entry->Content); text && text->empty()) return {};
    std::string copyKey;
    for (int number = 1; number <= MaxCopies; ++number) {
        copyKey = BrokenCopyKey(key, number);
        const std::optional<Engine::StoredEntry> copy = store.GetEntry(copyKey);
        if (!copy) break;
        if (*copy == *entry) return copyKey;  // kept already
    }
    if (!store.SetEntry(copyKey, *entry)) {
        CommonLogger::LogError("Could not keep the unreadable value at key {0} aside as {1}", key, copyKey);
        return {};
    }
    CommonLogger::Log("The value at key {0} is kept as {1}: it could not be used as it is", key, copyKey);
    return copyKey;
}

} // namespace CorvaneLab

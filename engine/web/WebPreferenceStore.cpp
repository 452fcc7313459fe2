// The game's preference store in the page: the JSON file store in the browser's storage, in place of
// the SQLite one (the page is built without SQLite). Every commit is copied into the browser's storage.
#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/web/BrowserStorage.h"

namespace Engine {
namespace {
std::shared_ptr<IPreferenceStore>& InstanceSlot() {
    static std::shared_ptr<IPreferenceStore> slot = std::make_shared<MemoryPreferenceStore>();
    return slot;
}
} // namespace

IPreferenceStore& PreferenceStore::Instance() { return *InstanceSlot(); }

bool PreferenceStore::OpenInstance(const std::filesystem::path& file, std::string* reason,
                                   std::filesystem::path* keptAs) {
    auto store = std::make_shared<FilePreferenceStore>();
    if (!store->Open(file)) {
        if (reason) *reason = store->FailureReason();
        return false;
    }
    store->Committed = [] { return BrowserStorage::Persist(); };
    if (keptAs) *keptAs = store->DamagedFileKeptAs();
    SetInstance(std::move(store));
    return true;
}

void PreferenceStore::SetInstance(std::shared_ptr<IPreferenceStore> store) {
    InstanceSlot() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
}

} // namespace Engine

#include "fuzz/StoredRecordFuzzer.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"
#include "storage/GameRepository.h"

// The saved game as the launch reads it; whatever reads back must write and read back the same.
GIN_STORED_RECORD_FUZZER(CorvaneLab::GameRepository::GameSaveKey, [](CorvaneLab::IGameStorage& storage) {
    CorvaneLab::GameRepository repository(storage);
    const std::optional<CorvaneLab::GameSave> save = repository.GetGameSave();
    if (!save) return;
    // What the launch asks of a record before it resumes it.
    const CorvaneLab::GameSettings settings;
    (void)save->IsGameFinished(settings);
    repository.SetGameSave(*save);
    const std::optional<CorvaneLab::GameSave> again = repository.GetGameSave();
    if (!again || CorvaneLab::Json::ToValue(*again) != CorvaneLab::Json::ToValue(*save))
        Fuzz::Fail("a saved game read back differs from the one written");
})

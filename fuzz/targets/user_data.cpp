// fuzz-sources: services/corvane/UserDataRepository.cpp
#include "fuzz/StoredRecordFuzzer.h"
#include "services/corvane/UserDataRepository.h"

// The analytics user-data record as each app start counts it: whatever is stored, the start is
// counted (a broken record kept aside), and the record written then reads back as it was written.
GIN_STORED_RECORD_FUZZER(Corvane::UserDataRepository::Key, [](CorvaneLab::IGameStorage& storage) {
    Corvane::UserDataRepository repository(storage);
    const Corvane::UserDataRepository::Started first = repository.CountSession("2026-12-24");
    if (first.Record.sessionCount < 1) Fuzz::Fail("a start was not counted");
    const Corvane::UserDataRepository::Started second = repository.CountSession("2026-12-25");
    if (second.FirstOpenEver || second.Record.installDate != first.Record.installDate)
        Fuzz::Fail("the record written at a start did not read back");
})

// fuzz-sources: tutorial/TutorialRepository.cpp tutorial/TutorialNames.cpp
#include "fuzz/StoredRecordFuzzer.h"
#include "tutorial/TutorialRepository.h"

namespace {
std::vector<std::string> TutorialKeys() {
    return {CorvaneLab::TutorialRepository::CurrentTutorialStageKey, CorvaneLab::TutorialRepository::HintButtonBumpsKey};
}
} // namespace

// The tutorial's stored progress: whatever is stored, the stage read is one the tutorial has.
GIN_STORED_VALUES_FUZZER(TutorialKeys(), [](CorvaneLab::IGameStorage& storage) {
    CorvaneLab::TutorialRepository repository(storage);
    const CorvaneLab::TutorialStage stage = repository.GetCurrentTutorialStage();
    if (!CorvaneLab::TutorialStageFromValue(static_cast<std::int32_t>(stage))) Fuzz::Fail("a stage that is not one");
    (void)repository.IsTutorialStageShown(stage);
    (void)repository.GetHintButtonBumps();
})

#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Engine {
class AlphaGroup;
class Text;
}

namespace CorvaneLab {

struct TableContext;

// Tells the player about their stored data, over everything on the table: once that the old data was
// damaged and kept aside (under its file name), once per spell of failed saves that the game could not
// be saved, and once per spell of deal-journal failures that the deal cannot be checked later. It asks StorageHealth every frame (so it lives on an object that stays active)
// and shows each notice for a few seconds.
class StorageNoticeControl : public Engine::Component {
public:
    explicit StorageNoticeControl(const TableContext& table) : _table(table) {}

    static constexpr const char* DamagedDataTerm = "storage/damaged-data";
    static constexpr const char* SaveFailedTerm = "storage/save-failed";
    static constexpr const char* DealUnrecordedTerm = "storage/deal-unrecorded";

    Engine::Object* Panel = nullptr;  // faded in and out; hidden by deactivation
    Engine::AlphaGroup* CG = nullptr;
    Engine::Text* Text = nullptr;
    double ShowHideAnimationDuration = 0.2;
    double DamagedDataSeconds = 10.0;
    double SaveFailedSeconds = 6.0;
    double DealUnrecordedSeconds = 6.0;
    int AnimationId = 18018;

    void Update(float deltaTime) override;
    // While a notice shows: when it is to go.
    std::optional<double> NextUpdateDue() const override;
    bool IsShown() const;
    // The text shown, or the last one shown.
    std::string ShownText() const;

private:
    void Show(const std::string& text, double seconds);

    double _secondsLeft = 0.0;
    const TableContext& _table;
};

} // namespace CorvaneLab

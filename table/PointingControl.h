#pragma once
#include "engine/core/Component.h"
#include "table/PointingTypes.h"

namespace Engine {
class AlphaGroup;
class RectTransform;
}

namespace CorvaneLab {

// One pointing hand of the tutorial. Its pivot is the fingertip; the type turns the hand so that it
// points from that side (FromTop: down onto a card; Alternative: up and to the left, at a pile or a
// button from below on the right).
class PointingControl : public Engine::Component {
public:
    PointingTypes PointingType = PointingTypes::Common;
    Engine::RectTransform* Rt = nullptr;
    Engine::AlphaGroup* CG = nullptr;

    bool IsShown() const;
    void Show();
    void Hide();
    // The hand's turn for its type, in degrees.
    static float RotationOf(PointingTypes type);
};

} // namespace CorvaneLab

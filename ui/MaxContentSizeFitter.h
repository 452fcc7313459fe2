#pragma once
#include <memory>

#include "engine/ui/LayoutGroup.h"

namespace CorvaneLab {

// A size fitter that never grows wider than its parent: after the fit, a rectangle wider than its
// parent's takes the parent's width (long texts then wrap instead of running off the panel).
class MaxContentSizeFitter : public Engine::ContentSizeFitter {
public:
    MaxContentSizeFitter() = default;
    MaxContentSizeFitter(const MaxContentSizeFitter& other) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MaxContentSizeFitter>(*this); }

protected:
    void OnFitted() override;
};

} // namespace CorvaneLab

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace Engine {

class RectTransform;

struct Padding {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

// Lays its active children out in a row or a column, in sibling order, inside the padding, with
// spacing between them and the whole run placed by the child alignment. With ChildControlWidth/Height
// the group sets the children's sizes (preferred sizes, stretched when forced to expand or flexible).
// Groups run before drawing and before input each frame (UiLayout), so children may be changed freely.
class LayoutGroup : public Component {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other) = default;

    Padding GroupPadding;
    float Spacing = 0.0f;
    TextAlignment ChildAlignment = TextAlignment::UpperLeft;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;
    bool ReverseArrangement = false;

    virtual bool IsVertical() const = 0;
    // Places the children now.
    void SetLayout();
    // Size the group wants for its children (padding included).
    Vec2 PreferredSize() const;
    std::vector<RectTransform*> LayoutChildren() const;

    // A child's preferred size: its LayoutElement, its own layout group, its text, else its size.
    static Vec2 PreferredSizeOf(const RectTransform& child);
    static Vec2 FlexibleOf(const RectTransform& child);
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
    bool IsVertical() const override { return true; }
};

// Resizes its own rectangle to its preferred size (its layout group's or its text's).
class ContentSizeFitter : public Component {
public:
    enum class FitMode : int { Unconstrained = 0, PreferredSize = 1 };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ContentSizeFitter>(*this); }

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void Fit();

protected:
    // After the fit (a fitter that must not outgrow its parent trims here).
    virtual void OnFitted() {}
};

// A component that places its own rectangle in the layout pass, before the fitters and groups of its
// object (content kept inside the safe area, a layout scaled into its parent), so it sees the
// screen's size of the frame being drawn.
class ILayoutSelfController {
public:
    virtual ~ILayoutSelfController() = default;
    virtual void SetLayout() = 0;
};

// Runs the self-placing components, fitters and layout groups of a tree, parents before children.
namespace UiLayout {
void Rebuild(Object* root);
}

} // namespace Engine

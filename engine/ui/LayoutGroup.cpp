#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Relies on the alignment values being numbered row by row, three to a row. Index 5 gives 5 % 3 =
// 2, so 1.0 horizontally, and 5 / 3 = 1, so 0.5 vertically.
float AlignFactor(TextAlignment alignment, bool vertical) {
    const int index = static_cast<int>(alignment);
    const int part = vertical ? index / 3 : index % 3;
    return 0.5f * static_cast<float>(part);
}

// Selects the component by direction, so one algorithm serves rows and columns. Callers pass the
// group's direction for the main axis and its negation for the cross axis; this overload returns a
// reference to write through.
float& Along(Vec2& v, bool vertical) { return vertical ? v.Y : v.X; }
float Along(const Vec2& v, bool vertical) { return vertical ? v.Y : v.X; }

} // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    const Object* object = GetObject();
    if (!object) return children;
    for (const auto& child : object->Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        // A disabled LayoutElement has no say, so its IgnoreLayout does not exclude the child.
        if (element && element->Enabled() && element->IgnoreLayout) continue;
        if (RectTransform* rt = child->GetComponent<RectTransform>()) children.push_back(rt);
    }
    if (ReverseArrangement) std::reverse(children.begin(), children.end());
    return children;
}

Vec2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
    const Object* object = child.GetObject();
    Vec2 size = child.Size();
    // An enabled group takes precedence over a text on the same object; with neither, the current
    // size stands.
    if (const LayoutGroup* group = object->GetComponent<LayoutGroup>(); group && group->Enabled()) {
        size = group->PreferredSize();
    } else if (const Text* text = object->GetComponent<Text>(); text && text->Enabled()) {
        size = {text->PreferredWidth(), text->PreferredHeight()};
    }
    // Applied last, so the element overrides the measured size per axis, and the minimum then
    // overrides even its own preference: preferred 80 with minimum 100 gives 100.
    if (const LayoutElement* e = object->GetComponent<LayoutElement>(); e && e->Enabled()) {
        if (e->PreferredWidth >= 0.0f) size.X = e->PreferredWidth;
        if (e->PreferredHeight >= 0.0f) size.Y = e->PreferredHeight;
        if (e->MinWidth >= 0.0f) size.X = std::max(size.X, e->MinWidth);
        if (e->MinHeight >= 0.0f) size.Y = std::max(size.Y, e->MinHeight);
    }
    return size;
}

Vec2 LayoutGroup::FlexibleOf(const RectTransform& child) {
    const LayoutElement* e = child.GetObject()->GetComponent<LayoutElement>();
    if (!e || !e->Enabled()) return {0, 0};
    // Negative shares count as 0, so they cannot shrink a weight sum.
    return {std::max(e->FlexibleWidth, 0.0f), std::max(e->FlexibleHeight, 0.0f)};
}

Vec2 LayoutGroup::PreferredSize() const {
    const bool vertical = IsVertical();
    const auto children = LayoutChildren();
    float main = 0.0f;
    float cross = 0.0f;
    for (const RectTransform* child : children) {
        const Vec2 pref = PreferredSizeOf(*child);
        // Sizes add up along the main axis, while across it the largest child decides. A column of
        // heights 30 and 50 with spacing 10 and 5 of padding at top and bottom wants 100.
        main += Along(pref, vertical);
        cross = std::max(cross, Along(pref, !vertical));
    }
    // The check matters because size() - 1 is unsigned and would wrap to a huge value for an empty
    // list.
    if (!children.empty()) main += Spacing * static_cast<float>(children.size() - 1);
    const float padMain = vertical ? GroupPadding.Top + GroupPadding.Bottom : GroupPadding.Left + GroupPadding.Right;
    const float padCross = vertical ? GroupPadding.Left + GroupPadding.Right : GroupPadding.Top + GroupPadding.Bottom;
    return vertical ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

void LayoutGroup::SetLayout() {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    const bool vertical = IsVertical();
    const Vec2 size = own->Size();
    const Vec2 inner{size.X - GroupPadding.Left - GroupPadding.Right, size.Y - GroupPadding.Top - GroupPadding.Bottom};
    const auto children = LayoutChildren();
    // Must come before the spacing is computed below, which subtracts 1 from the unsigned child
    // count.
    if (children.empty()) return;

    const bool controlMain = vertical ? ChildControlHeight : ChildControlWidth;
    const bool controlCross = vertical ? ChildControlWidth : ChildControlHeight;
    const bool expandMain = vertical ? ChildForceExpandHeight : ChildForceExpandWidth;
    const bool expandCross = vertical ? ChildForceExpandWidth : ChildForceExpandHeight;

    std::vector<Vec2> sizes;
    std::vector<float> weights;
    float total = Spacing * static_cast<float>(children.size() - 1);
    float weightSum = 0.0f;
    for (RectTransform* child : children) {
        const Vec2 pref = PreferredSizeOf(*child);
        // Starts from the current size, so an axis the group does not control keeps it.
        Vec2 s = child->Size();
        if (controlMain) Along(s, vertical) = Along(pref, vertical);
        if (controlCross) {
            const float flexCross = Along(FlexibleOf(*child), !vertical);
            // Across the run there is nothing to share, so an expanding or flexible child takes
            // the full inner extent.
            Along(s, !vertical) = (expandCross || flexCross > 0.0f) ? Along(inner, !vertical) : Along(pref, !vertical);
        }
        sizes.push_back(s);
        const float flex = Along(FlexibleOf(*child), vertical);
        // Forced expansion gives each child a weight of at least 1, so children without a flexible
        // share still grow; a child with share 3 gets three times as much.
        const float weight = expandMain ? std::max(flex, 1.0f) : flex;
        weights.push_back(weight);
        weightSum += weight;
        total += Along(s, vertical);
    }

    const float innerMain = Along(inner, vertical);
    // With 300 inside, children of 50 and 100 and spacing 10, the spare room is 140. Equal weights
    // add 70 to each, for cells of 120 and 170.
    const float spare = innerMain - total;
    std::vector<float> cells(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        cells[i] = Along(sizes[i], vertical);
        if (spare > 0.0f && weightSum > 0.0f) {
            const float extra = spare * weights[i] / weightSum;
            cells[i] += extra;
            // Without size control only the cell grows; the child keeps its size and is aligned
            // within the cell later.
            if (controlMain) Along(sizes[i], vertical) += extra;
        }
    }
    float used = Spacing * static_cast<float>(children.size() - 1);
    for (float c : cells) used += c;
    // Alignment shifts the whole run only when room is left undistributed. An overlong run is
    // clamped to offset 0 and starts at the leading padding.
    float cursor = (vertical ? GroupPadding.Top : GroupPadding.Left) +
                   std::max(0.0f, innerMain - used) * AlignFactor(ChildAlignment, vertical);

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const Vec2 s = sizes[i];
        const float mainSize = Along(s, vertical);
        const float crossSize = Along(s, !vertical);
        const float withinCell = (cells[i] - mainSize) * AlignFactor(ChildAlignment, vertical);
        // This offset is not clamped, so a child larger than the inner extent overhangs according
        // to its alignment: both sides when centred.
        const float crossOffset = (vertical ? GroupPadding.Left : GroupPadding.Top) +
                                  (Along(inner, !vertical) - crossSize) * AlignFactor(ChildAlignment, !vertical);
        // Offsets from the parent's top-left corner: x to the right, y downwards.
        const float left = vertical ? crossOffset : cursor + withinCell;
        const float top = vertical ? cursor + withinCell : crossOffset;
        const Vec2 pivot = child->Pivot();
        // With both anchors on the parent's top-left corner, the size delta is the size itself and
        // the position is that of the pivot, y up. Left 20, top 10, size 100x40 and a centred
        // pivot give (70, -30).
        child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child->SetSizeDelta(s);
        child->SetAnchoredPosition({left + pivot.X * s.X, -top - (1.0f - pivot.Y) * s.Y});
        cursor += cells[i] + Spacing;
    }
}

void ContentSizeFitter::Fit() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    // With both axes unconstrained, OnFitted is not called either.
    if (HorizontalFit == FitMode::Unconstrained && VerticalFit == FitMode::Unconstrained) return;
    // Both axes are measured before either is written, so setting the width does not alter the
    // height used in this pass.
    const Vec2 pref = LayoutGroup::PreferredSizeOf(*own);
    if (HorizontalFit == FitMode::PreferredSize) own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.X);
    if (VerticalFit == FitMode::PreferredSize) own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.Y);
    OnFitted();
}

namespace UiLayout {
void Rebuild(Object* root) {
    if (!root || !root->ActiveSelf() || root->IsDestroyed()) return;
    for (ILayoutSelfController* self : root->GetComponents<ILayoutSelfController>()) {
        const auto* component = dynamic_cast<const Component*>(self);
        if (component == nullptr || component->Enabled()) self->SetLayout();
    }
    for (ContentSizeFitter* fitter : root->GetComponents<ContentSizeFitter>()) {
        if (fitter->Enabled()) fitter->Fit();
    }
    for (LayoutGroup* group : root->GetComponents<LayoutGroup>()) {
        if (group->Enabled()) group->SetLayout();
    }
    for (const auto& child : root->Children()) Rebuild(child.get());
}
} // namespace UiLayout

} // namespace Engine

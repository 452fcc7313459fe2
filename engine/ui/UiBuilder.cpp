/*
 * Builds UI objects in code by stacking helpers: CreateRect makes the child object and its
 * rectangle, CreateImage and CreateText add a graphic to it, and CreateButton puts a button on an
 * image. A null parent makes CreateRect return null, and the others pass that null on, so callers
 * must check the result if the parent may be missing.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine::UiBuilder {

Canvas* CreateCanvas(Scene& scene, const std::string& name, Vec2 referenceResolution, float matchWidthOrHeight) {
    Object* object = scene.CreateObject(name);
    object->AddComponent<RectTransform>();
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetReferenceResolution(referenceResolution);
    canvas->SetMatchWidthOrHeight(matchWidthOrHeight);
    return canvas;
}

RectTransform* CreateRect(Object* parent, const std::string& name, Vec2 size, Vec2 anchoredPosition) {
    if (!parent) return nullptr;
    Object* object = parent->GetScene()->CreateObject(name, parent);
    RectTransform* rt = object->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

Image* CreateImage(Object* parent, const std::string& name, Vec2 size, const Color& colour) {
    RectTransform* rt = CreateRect(parent, name, size);
    if (!rt) return nullptr;
    Image* image = rt->GetObject()->AddComponent<Image>();
    image->SetColor(colour);
    return image;
}

Text* CreateText(Object* parent, const std::string& name, const std::string& value, float fontSize, Vec2 size,
                 const Color& colour) {
    RectTransform* rt = CreateRect(parent, name, size);
    if (!rt) return nullptr;
    Text* text = rt->GetObject()->AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(fontSize);
    text->SetColor(colour);
    return text;
}

Button* CreateButton(Object* parent, const std::string& name, const std::string& label, Vec2 size,
                     const Color& colour) {
    Image* image = CreateImage(parent, name, size, colour);
    if (!image) return nullptr;
    Object* object = image->GetObject();
    Button* button = object->AddComponent<Button>();
    // An empty label creates no child at all, so a later search for "label" finds nothing.
    if (!label.empty()) {
        // The font size is 40% of the button's height: a button 80 high gets size 32.
        Text* text = CreateText(object, "label", label, size.Y * 0.4f, size);
        // Stretching ties the label to the button's rectangle, so it follows later size changes.
        text->GetRectTransform()->Stretch();
        // The label covers the whole button, so it must not take the presses meant for it.
        text->SetRaycastTarget(false);
    }
    return button;
}

} // namespace Engine::UiBuilder

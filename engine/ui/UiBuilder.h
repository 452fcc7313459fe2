#pragma once
#include <string>

#include "engine/core/Math.h"

namespace Engine {

class Scene;
class Object;
class RectTransform;
class Canvas;
class Image;
class Text;
class Button;

// Shorthands for building UI trees in code (the scene has no editor): each makes an object with a
// rectangle under the parent and the named component.
namespace UiBuilder {

Canvas* CreateCanvas(Scene& scene, const std::string& name, Vec2 referenceResolution = {1920.0f, 1080.0f},
                     float matchWidthOrHeight = 0.5f);
// A rectangle of this size centred in the parent.
RectTransform* CreateRect(Object* parent, const std::string& name, Vec2 size = {100.0f, 100.0f},
                          Vec2 anchoredPosition = {0.0f, 0.0f});
Image* CreateImage(Object* parent, const std::string& name, Vec2 size, const Color& colour = Color::White());
Text* CreateText(Object* parent, const std::string& name, const std::string& text, float fontSize, Vec2 size,
                 const Color& colour = Color::White());
// An image with a button and a centred label (the label is the child named "label").
Button* CreateButton(Object* parent, const std::string& name, const std::string& label, Vec2 size,
                     const Color& colour = Color::White());

} // namespace UiBuilder

} // namespace Engine

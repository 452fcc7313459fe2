#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace Engine {

// Pictures made by code for glows, shadows and soft masks: white shapes whose alpha fades out, to be
// tinted by the image that shows them.
namespace SoftShapes {

// A rounded rectangle of the nominal size whose edge fades to nothing over `softness` units (the
// opaque core is inset by softness). Painted at whatever size it is drawn.
SpritePtr RoundedRect(const std::string& name, float width, float height, float cornerRadius, float softness);

} // namespace SoftShapes

} // namespace Engine

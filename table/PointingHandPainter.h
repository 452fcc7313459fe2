#pragma once
#include "engine/render/Sprite.h"

namespace CorvaneLab {

// The pointing hand of the tutorial, painted in code: a white glove with the index finger up and a
// gold cuff, in two frames (finger raised, finger tapping with rings round its tip).
class PointingHandPainter {
public:
    static constexpr float DesignWidth = 160;
    static constexpr float DesignHeight = 230;
    // Where the fingertip is, from the top of the picture (the hand's pivot sits there).
    static constexpr float FingertipY = 26;

    static Engine::SpritePtr MakeSprite(bool tapping);
};

} // namespace CorvaneLab

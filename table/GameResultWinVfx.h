#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class AlphaGroup;
class Image;
class RectTransform;
}

namespace CorvaneLab {

// The celebration of a won game: a slowly turning burst of light behind the title and a shower of
// confetti thrown up from it. Moved by hand every frame (no tweens), so it costs nothing when hidden.
class GameResultWinVfx : public Engine::Component {
public:
    Engine::RectTransform* Burst = nullptr;
    std::vector<Engine::Image*> Confetti;
    // Degrees per second of the burst.
    float BurstSpeed = 18.0f;
    float Gravity = -1500.0f;
    float ConfettiLifetime = 3.0f;
    // With reduced motion the burst stands still and no confetti is thrown (read at each Play).
    bool Still = false;

    // Shows the object and throws the confetti again.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void Update(float deltaTime) override;
    // Every frame while it runs.
    std::optional<double> NextUpdateDue() const override;

private:
    struct Piece {
        Engine::Vec2 Position;
        Engine::Vec2 Velocity;
        float Angle = 0.0f;
        float Spin = 0.0f;
        float Wobble = 0.0f;
    };
    float NextUnit();

    std::vector<Piece> _pieces;
    float _elapsed = 0.0f;
    std::uint32_t _seed = 0x9E3779B9u;
};

} // namespace CorvaneLab

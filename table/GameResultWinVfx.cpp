/*
 * Moves a win celebration by hand from per-piece state kept in _pieces, matched index for index
 * with Confetti. Play picks the still or the moving form, fills the pieces and calls Update once
 * to place them. From then on Update advances them by the frame time and writes position, turn and
 * alpha to the images. The confetti fades out at the end of its lifetime, while the burst goes on
 * until Stop switches the object off.
 */
#include "table/GameResultWinVfx.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "table/AccessibilityControl.h"

namespace CorvaneLab {

float GameResultWinVfx::NextUnit() {
    // A fixed sequence: the same celebration every time, and screenshots that repeat.
    _seed = _seed * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at least 0
    // and stays below 1.
    return static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
}

void GameResultWinVfx::Play() {
    GetObject()->SetActive(true);
    _elapsed = 0.0f;
    _seed = 0x9E3779B9u;
    Still = AccessibilityControl::IsOn(SettingNames::ReducedMotion);
    if (Still) {
        // Clears what a moving showing may have left: its confetti is hidden, and the burst goes
        // back to upright and full size.
        _pieces.clear();
        for (Engine::Image* image : Confetti)
            if (image) image->GetObject()->SetActive(false);
        if (Burst) {
            Burst->SetLocalEulerAngles({0, 0, 0});
            Burst->SetLocalScale(1.0f);
        }
        return;
    }
    _pieces.assign(Confetti.size(), Piece{});
    for (Piece& piece : _pieces) {
        // Up and outwards, most of them within 55 degrees of straight up.
        const float angle = (90.0f + (NextUnit() - 0.5f) * 110.0f) * 3.14159265f / 180.0f;
        const float speed = 650.0f + NextUnit() * 650.0f;
        piece.Position = {(NextUnit() - 0.5f) * 120.0f, (NextUnit() - 0.5f) * 30.0f};
        piece.Velocity = {std::cos(angle) * speed * 1.25f, std::sin(angle) * speed};
        piece.Angle = NextUnit() * 360.0f;
        piece.Spin = (NextUnit() - 0.5f) * 900.0f;
        piece.Wobble = NextUnit() * 6.28f;
    }
    // A zero step moves nothing but puts the images at their starting places with full alpha
    // before the first frame.
    Update(0.0f);
}

void GameResultWinVfx::Stop() { GetObject()->SetActive(false); }

bool GameResultWinVfx::IsPlaying() const { return GetObject()->ActiveSelf(); }

void GameResultWinVfx::Update(float deltaTime) {
    if (Still) return;
    _elapsed += deltaTime;
    if (Burst) {
        Burst->SetLocalEulerAngles({0, 0, std::fmod(_elapsed * BurstSpeed, 360.0f)});
        const float pulse = 1.0f + 0.04f * std::sin(_elapsed * 2.2f);
        Burst->SetLocalScale(pulse);
    }
    // With a lifetime of 3 the fade starts at 1.8 seconds; at 2.4 alpha is 0.5, and at 3 it is 0
    // and the images are switched off.
    const float fadeStart = ConfettiLifetime * 0.6f;
    const float alpha = _elapsed < fadeStart ? 1.0f
                        : std::max(0.0f, 1.0f - (_elapsed - fadeStart) / (ConfettiLifetime - fadeStart));
    for (std::size_t i = 0; i < Confetti.size() && i < _pieces.size(); ++i) {
        Piece& piece = _pieces[i];
        Engine::Image* image = Confetti[i];
        if (image == nullptr) continue;
        // Air drag makes the pieces drift down slowly after the throw.
        const float drag = std::exp(-1.6f * deltaTime);
        piece.Velocity.X *= drag;
        piece.Velocity.Y = piece.Velocity.Y * drag + Gravity * deltaTime * 0.55f;
        // The sway goes into the step and not into Velocity, so drag doesn't damp it; Wobble
        // shifts its phase to keep the pieces from swaying together.
        piece.Position.X += (piece.Velocity.X + std::sin(_elapsed * 5.0f + piece.Wobble) * 40.0f) * deltaTime;
        piece.Position.Y += piece.Velocity.Y * deltaTime;
        piece.Angle += piece.Spin * deltaTime;
        Engine::RectTransform* rt = image->GetRectTransform();
        rt->SetAnchoredPosition(piece.Position);
        rt->SetLocalEulerAngles({0, 0, std::fmod(piece.Angle, 360.0f)});
        image->SetAlpha(alpha);
        image->GetObject()->SetActive(alpha > 0.0f);
    }
}

std::optional<double> GameResultWinVfx::NextUpdateDue() const {
    if (Still) return std::nullopt;
    return Engine::Time::Now();
}

} // namespace CorvaneLab

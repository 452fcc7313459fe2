#pragma once
#include <filesystem>

namespace Engine {
class Scene;
}

namespace CorvaneLab::Gallery {

// Builds the gallery: the 52 faces and the back from the current skins, cards turned and tinted,
// buttons, texts in Latin, Greek and Cyrillic with markup, a gradient panel and a scroll list.
void Build(Engine::Scene& scene, const std::filesystem::path& assets);

} // namespace CorvaneLab::Gallery

#pragma once
#include "engine/tween/Tween.h"

namespace Engine {
class AlphaGroup;
class Object;
}

namespace CorvaneLab {

// The fade-in and fade-out that the table's small controls share: they hide by deactivation.
class TipFades {
public:
    // None when the object is already shown.
    static Engine::Tween Show(Engine::Object* object, Engine::AlphaGroup* group, double duration, int id);
    // None when already hidden; not animated hides at once.
    static Engine::Tween Hide(Engine::Object* object, Engine::AlphaGroup* group, double duration, int id, bool animate);
};

} // namespace CorvaneLab

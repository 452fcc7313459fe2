#pragma once

namespace Engine {
class Object;
}

namespace CorvaneLab {

class TutorialControl;
class UIController;

// Builds the tutorial's tip bubble (on the game screen, above its dimming) and the layer of pointing
// hands (one FromTop, one Alternative; drawn below or above the popups), and hands the control to the
// table.
class TutorialControlBuilder {
public:
    static TutorialControl* Build(Engine::Object* root, Engine::Object* screen, Engine::Object* popupLayer,
                                  UIController& table);
};

} // namespace CorvaneLab

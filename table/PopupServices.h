#pragma once

namespace Engine {
class Localization;
}

namespace CorvaneLab {

class AIController;
class SettingsController;

// What the popups and their selectors use, handed in by whoever builds them. A popup built on its
// own (the tools' pictures) may lack the settings and the computer levels: then those read as none.
struct PopupServices {
    const Engine::Localization& Texts;
    SettingsController* Settings = nullptr;
    AIController* Computer = nullptr;
};

} // namespace CorvaneLab

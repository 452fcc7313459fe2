#pragma once
#include <string>

#include "engine/core/Component.h"

namespace CorvaneLab {
class IGameStorage;
}

namespace Engine {
class Localization;
class Text;
}

namespace Corvane {

// The consent popup: asks the player once to accept the terms of service and the privacy policy, in
// the game's language (the "consent/..." terms of the localization table, which follow --lang and the
// player's choice), and again in a new language when it changes. There is no way to decline: it stays
// until accepted. Its links open in the desktop's browser.
class GDPRManager : public Engine::Component {
public:
    static constexpr const char* ObjectName = "GDPRManager";
    static constexpr const char* ConsentKey = "gdprconsent";

    // The plug-in's request: shows the popup unless consent was given (or it already shows).
    static void OnConsentRequested(CorvaneLab::IGameStorage& storage, Engine::Localization& texts);
    static bool ShowingGDPR() { return _showingGDPR; }
    static GDPRManager* Instance() { return _instance; }

    GDPRManager(CorvaneLab::IGameStorage& storage, Engine::Localization& texts, std::string termsUrl,
                std::string privacyUrl);

    void Awake() override;
    void OnDestroy() override;

    // What the accept button does.
    void Accept();
    // The language the popup was first shown in.
    const std::string& Language() const { return _language; }
    Engine::Text* Title() const { return _title; }
    Engine::Text* Description() const { return _description; }
    Engine::Text* ButtonLabel() const { return _button; }

private:
    void BuildPopup();

    static inline bool _showingGDPR = false;
    static inline GDPRManager* _instance = nullptr;
    CorvaneLab::IGameStorage& _storage;
    Engine::Localization& _texts;
    std::string _termsUrl;
    std::string _privacyUrl;
    std::string _language;
    Engine::Object* _canvas = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Text* _button = nullptr;
};

} // namespace Corvane

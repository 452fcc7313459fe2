/*
 * Connects a LocalizationBinding to the Text on the same object. Awake and the setters call
 * Attach, which looks for the Text until it finds one and then binds it once.
 */
#include "engine/text/LocalizationComponent.h"

#include "engine/ui/Text.h"

namespace Engine {

LocalizationComponent::LocalizationComponent(Localization& table) : _table(table), _binding(table) {}

// The binding cannot be copied, so it is rebuilt from its term and values, with the numbers in
// their order because the first picks the plural form. The copy starts unattached and looks up its
// own Text.
LocalizationComponent::LocalizationComponent(const LocalizationComponent& other)
    : Component(other), _table(other._table), _binding(other._table) {
    _binding.SetTerm(other.Term());
    for (const auto& [name, value] : other._binding.Parameters()) _binding.SetParameter(name, value);
    for (const auto& [name, value] : other._binding.Numbers()) _binding.SetNumber(name, value);
}

void LocalizationComponent::Awake() { Attach(); }

void LocalizationComponent::Attach() {
    if (_attached) return;
    Text* text = GetComponent<Text>();
    if (!text) return; // a Text added later is picked up by the next change
    _attached = true;
    _binding.SetTarget([text](const std::string& translated) {
        if (text->GetText() != translated) text->SetText(translated);
    });
}

void LocalizationComponent::SetTerm(const std::string& term) {
    Attach();
    _binding.SetTerm(term);
}

void LocalizationComponent::SetParameter(const std::string& name, const std::string& value) {
    Attach();
    _binding.SetParameter(name, value);
}

void LocalizationComponent::SetNumber(const std::string& name, long long value) {
    Attach();
    _binding.SetNumber(name, value);
}

} // namespace Engine

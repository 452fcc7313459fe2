#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/text/LocalizationBinding.h"

namespace Engine {

class Text;

// Keeps the Text on the same object showing a term in the current language, with named parameters
// ("value"...). The text follows every change of term, parameter or language:
//   auto* title = object->AddComponent<Engine::LocalizationComponent>();
//   title->SetTerm("popup/round-result/title");
//   title->SetParameter("value", "3");
class LocalizationComponent : public Component {
public:
    explicit LocalizationComponent(Localization& table = Localization::Instance());
    LocalizationComponent(const LocalizationComponent& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LocalizationComponent>(*this); }

    void Awake() override;

    const std::string& Term() const { return _binding.Term(); }
    void SetTerm(const std::string& term);
    void SetParameter(const std::string& name, const std::string& value);
    // A number, written in the language's way; it also picks the plural form of the term.
    void SetNumber(const std::string& name, long long value);
    std::optional<std::string> GetParameter(const std::string& name) const { return _binding.GetParameter(name); }
    // The translated text now.
    std::string Translation() const { return _binding.Text(); }

private:
    void Attach();

    Localization& _table;
    LocalizationBinding _binding;
    bool _attached = false;
};

} // namespace Engine

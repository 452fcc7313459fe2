#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/Localization.h"

namespace Engine {

// A text bound to a term and named parameters: whenever the term, a parameter or the table's language
// changes, the translated text is handed to the target (typically a UI text's setter). Unsubscribes
// itself when destroyed.
class LocalizationBinding {
public:
    using Target = std::function<void(const std::string& text)>;

    explicit LocalizationBinding(Localization& table = Localization::Instance());
    LocalizationBinding(const LocalizationBinding&) = delete;
    LocalizationBinding& operator=(const LocalizationBinding&) = delete;
    ~LocalizationBinding();

    // The target receives the current text at once and after every change.
    void SetTarget(Target target);
    const std::string& Term() const { return _term; }
    void SetTerm(const std::string& term);
    void SetParameter(const std::string& name, const std::string& value);
    // A number parameter: written as the current language writes numbers, and the count that picks
    // the term's plural form.
    void SetNumber(const std::string& name, long long value);
    std::optional<std::string> GetParameter(const std::string& name) const;
    const Localization::Parameters& Parameters() const { return _parameters; }
    const std::vector<std::pair<std::string, long long>>& Numbers() const { return _numbers; }
    // The translated text now (empty for an empty term).
    std::string Text() const;
    void Refresh();

private:
    Localization& _table;
    std::size_t _subscription = 0;
    std::string _term;
    Localization::Parameters _parameters;
    std::vector<std::pair<std::string, long long>> _numbers;
    Target _target;
};

} // namespace Engine

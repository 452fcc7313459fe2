#include "engine/text/LocalizationBinding.h"

#include <algorithm>

namespace Engine {

LocalizationBinding::LocalizationBinding(Localization& table) : _table(table) {
    // The callback captures this, so the binding must stay at one address and unsubscribe before
    // it goes away.
    _subscription = _table.LanguageChanged.Subscribe([this] { Refresh(); });
}

LocalizationBinding::~LocalizationBinding() { _table.LanguageChanged.Unsubscribe(_subscription); }

void LocalizationBinding::SetTarget(Target target) {
    _target = std::move(target);
    Refresh();
}

void LocalizationBinding::SetTerm(const std::string& term) {
    if (term == _term) return;
    _term = term;
    Refresh();
}

void LocalizationBinding::SetParameter(const std::string& name, const std::string& value) {
    // A name holds one value: a text replaces a number of the same name.
    std::erase_if(_numbers, [&](const auto& p) { return p.first == name; });
    auto it = std::find_if(_parameters.begin(), _parameters.end(), [&](const auto& p) { return p.first == name; });
    if (it != _parameters.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        _parameters.emplace_back(name, value);
    }
    Refresh();
}

void LocalizationBinding::SetNumber(const std::string& name, long long value) {
    // A name holds one value: a number replaces a text of the same name.
    std::erase_if(_parameters, [&](const auto& p) { return p.first == name; });
    auto it = std::find_if(_numbers.begin(), _numbers.end(), [&](const auto& p) { return p.first == name; });
    if (it != _numbers.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        _numbers.emplace_back(name, value);
    }
    Refresh();
}

std::optional<std::string> LocalizationBinding::GetParameter(const std::string& name) const {
    auto number = std::find_if(_numbers.begin(), _numbers.end(), [&](const auto& p) { return p.first == name; });
    // Numbers are kept raw and formatted on each read, so 1250 turns from 1,250 into 1.250 when
    // the language goes from "en" to "de".
    if (number != _numbers.end()) return _table.FormatNumber(number->second);
    auto it = std::find_if(_parameters.begin(), _parameters.end(), [&](const auto& p) { return p.first == name; });
    if (it == _parameters.end()) return std::nullopt;
    return it->second;
}

std::string LocalizationBinding::Text() const {
    if (_term.empty()) return {};
    // With no number there is no count to pick a plural form by.
    if (_numbers.empty()) return _table.Translate(_term, _parameters);
    Localization::Parameters parameters = _parameters;
    for (const auto& [name, value] : _numbers) parameters.emplace_back(name, _table.FormatNumber(value));
    // The first number is the count the plural form follows.
    return Localization::ApplyParameters(_table.TranslatePlural(_term, _numbers.front().second), parameters);
}

void LocalizationBinding::Refresh() {
    // Before a target is set, changes are only stored; SetTarget then delivers the text.
    if (_target) _target(Text());
}

} // namespace Engine

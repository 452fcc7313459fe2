#include "app/CommandLine.h"

#include <charconv>
#include <initializer_list>
#include <string_view>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace CorvaneLab {
namespace {
// Appending pieces (rather than chained operator+) also keeps g++ 12's -Wrestrict false positive away.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view p : parts) text.append(p);
    return text;
}
} // namespace

CommandLine::CommandLine(std::string program, std::string summary)
    : _program(std::move(program)), _summary(std::move(summary)) {}

CommandLine& CommandLine::Add(Option option) {
    // A repeated name is a mistake in the program, not in the user's input, so it throws instead
    // of going through Fail.
    if (FindOption(option.Name)) throw std::logic_error("option declared twice: --" + option.Name);
    _options.push_back(std::move(option));
    return *this;
}

CommandLine& CommandLine::AddFlag(const std::string& name, const std::string& help) {
    return Add({name, Kind::Flag, "", help});
}

// Both limits are inclusive: with 1 and 10, Store accepts 1 and 10 and refuses 0 and 11.
CommandLine& CommandLine::AddInt(const std::string& name, const std::string& valueName, const std::string& help,
                                 std::int64_t minimum, std::int64_t maximum) {
    Option o{name, Kind::Int, valueName, help};
    o.IntMin = minimum;
    o.IntMax = maximum;
    return Add(std::move(o));
}

CommandLine& CommandLine::AddDouble(const std::string& name, const std::string& valueName, const std::string& help,
                                    double minimum, double maximum) {
    Option o{name, Kind::Double, valueName, help};
    o.DoubleMin = minimum;
    o.DoubleMax = maximum;
    return Add(std::move(o));
}

CommandLine& CommandLine::AddText(const std::string& name, const std::string& valueName, const std::string& help) {
    return Add({name, Kind::Text, valueName, help});
}

// The result points into _options, so it must not be kept across a later Add, which may move the
// elements.
const CommandLine::Option* CommandLine::FindOption(const std::string& name) const {
    for (const auto& o : _options) {
        if (o.Name == name) return &o;
    }
    return nullptr;
}

// The result is false in every case, so a caller can record the message and leave in one return
// statement.
bool CommandLine::Fail(std::string message) {
    _error = std::move(message);
    return false;
}

bool CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // A null entry becomes an empty string, because a std::string must not be built from a null
    // pointer.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
    return Parse(arguments);
}

bool CommandLine::Store(const Option& option, const std::string& value) {
    const std::string shown = "--" + option.Name;
    switch (option.Type) {
    case Kind::Flag:
        // The text is only a marker: Has looks for the key, so repeating a flag changes nothing.
        _values.insert_or_assign(option.Name, std::string(1, '1'));
        return true;
    case Kind::Int: {
        std::int64_t parsed = 0;
        const char* begin = value.data();
        const char* end = begin + value.size();
        auto [ptr, ec] = std::from_chars(begin, end, parsed);
        // from_chars stops at the first character it cannot use, so the ptr test is what refuses
        // "12x", where 12 is read and ptr stays at the x. A value too large for 64 bits arrives as
        // an error code.
        if (value.empty() || ec != std::errc() || ptr != end) {
            return Fail(Join({"option ", shown, " needs a whole number, not '", value, "'"}));
        }
        if (parsed < option.IntMin || parsed > option.IntMax) {
            return Fail(Join({"option ", shown, " must be between ", std::to_string(option.IntMin), " and ",
                              std::to_string(option.IntMax), ", not ", value}));
        }
        // An option given twice keeps its last value.
        _values[option.Name] = value;
        return true;
    }
    case Kind::Double: {
        double parsed = 0.0;
        const char* begin = value.data();
        const char* end = begin + value.size();
        auto [ptr, ec] = std::from_chars(begin, end, parsed);
        // from_chars reads "inf" and "nan" as doubles. A NaN would pass the range test below,
        // since both comparisons are false for it.
        if (value.empty() || ec != std::errc() || ptr != end || !std::isfinite(parsed)) {
            return Fail(Join({"option ", shown, " needs a number, not '", value, "'"}));
        }
        if (parsed < option.DoubleMin || parsed > option.DoubleMax) {
            std::ostringstream range;
            range << "option " << shown << " must be between " << option.DoubleMin << " and " << option.DoubleMax
                  << ", not " << value;
            return Fail(range.str());
        }
        _values[option.Name] = value;
        return true;
    }
    case Kind::Text:
        if (value.empty()) return Fail(Join({"option ", shown, " needs a value"}));
        _values[option.Name] = value;
        return true;
    }
    return false;
}

bool CommandLine::Parse(const std::vector<std::string>& arguments) {
    _values.clear();
    _error.clear();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            return Fail(Join({"unexpected argument '", arg, "'"}));
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Option* option = FindOption(name);
        if (!option) return Fail(Join({"unknown option '--", name, "'"}));
        // A second value would silently win over the first: say so instead.
        if (_values.count(name) > 0) return Fail(Join({"option --", name, " is given twice"}));
        if (option->Type == Kind::Flag) {
            if (inlineValue) return Fail(Join({"option --", name, " takes no value"}));
            Store(*option, "");
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= arguments.size()) return Fail(Join({"option --", name, " needs a value"}));
            value = arguments[++i];
        }
        if (!Store(*option, value)) return false;
    }
    return true;
}

bool CommandLine::Has(const std::string& name) const { return _values.count(name) > 0; }

// Relies on Store having accepted the text as a whole number. An option that was not given comes
// back as nullopt, not as zero.
std::optional<std::int64_t> CommandLine::GetInt(const std::string& name) const {
    auto it = _values.find(name);
    if (it == _values.end()) return std::nullopt;
    std::int64_t v = 0;
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    return v;
}

std::optional<double> CommandLine::GetDouble(const std::string& name) const {
    auto it = _values.find(name);
    if (it == _values.end()) return std::nullopt;
    double v = 0.0;
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    return v;
}

std::optional<std::string> CommandLine::GetText(const std::string& name) const {
    auto it = _values.find(name);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

std::string CommandLine::Help() const {
    std::ostringstream out;
    out << "Usage: " << _program << " [options]\n" << _summary << "\n\nOptions:\n";
    // The widest head sets the column: for heads of 8 and 14 characters the padding is 8 and 2
    // spaces, so both help texts start after 16.
    std::size_t width = 0;
    std::vector<std::string> heads;
    for (const auto& o : _options) {
        std::string head = "  --" + o.Name + (o.ValueName.empty() ? "" : " " + o.ValueName);
        width = std::max(width, head.size());
        heads.push_back(std::move(head));
    }
    for (std::size_t i = 0; i < _options.size(); ++i) {
        out << heads[i] << std::string(width - heads[i].size() + 2, ' ') << _options[i].Help << "\n";
    }
    return out.str();
}

} // namespace CorvaneLab

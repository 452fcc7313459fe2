#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace CorvaneLab {

// A small declarative command-line parser: options are declared with their kind and range, parsed
// from "--name value" or "--name=value", and listed in the help text in declaration order. Parse
// never throws; a bad command line gives one error line.
class CommandLine {
public:
    enum class Kind { Flag = 0, Int = 1, Double = 2, Text = 3 };

    CommandLine(std::string program, std::string summary);

    CommandLine& AddFlag(const std::string& name, const std::string& help);
    CommandLine& AddInt(const std::string& name, const std::string& valueName, const std::string& help,
                        std::int64_t minimum, std::int64_t maximum);
    CommandLine& AddDouble(const std::string& name, const std::string& valueName, const std::string& help,
                           double minimum, double maximum);
    CommandLine& AddText(const std::string& name, const std::string& valueName, const std::string& help);

    // argv[0] is the program and is skipped.
    bool Parse(int argc, const char* const* argv);
    bool Parse(const std::vector<std::string>& arguments);
    // "unknown option '--x'" and the like, without the program name.
    const std::string& Error() const { return _error; }

    bool Has(const std::string& name) const;
    std::optional<std::int64_t> GetInt(const std::string& name) const;
    std::optional<double> GetDouble(const std::string& name) const;
    std::optional<std::string> GetText(const std::string& name) const;

    std::string Help() const;
    const std::string& Program() const { return _program; }

private:
    struct Option {
        std::string Name;
        Kind Type = Kind::Flag;
        std::string ValueName;
        std::string Help;
        std::int64_t IntMin = 0, IntMax = 0;
        double DoubleMin = 0.0, DoubleMax = 0.0;
    };
    CommandLine& Add(Option option);
    const Option* FindOption(const std::string& name) const;
    bool Fail(std::string message);
    bool Store(const Option& option, const std::string& value);

    std::string _program;
    std::string _summary;
    std::vector<Option> _options;
    std::map<std::string, std::string> _values;
    std::string _error;
};

} // namespace CorvaneLab

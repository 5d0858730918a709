#pragma once
// One option of the command line as written, and the readers of its values.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A usage error found while reading the arguments.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The options given, where a default depends on whether one was given.
struct OptionsSeen {
    bool kind = false;
    bool dpi = false;
    bool offset = false;
    bool format = false;
    bool printer = false;
    bool copies = false;
    bool passes = false;
    bool scroll = false;
    bool checkFormat = false;
};

// One option as written: "--name value", "--name=value" or "-o value".
class OptionArg {
public:
    // The option at args[index]; taking its value moves `index` past the value.
    OptionArg(const std::vector<std::string>& args, size_t& index);
    std::string name;

    // Its value: after '=', else the next argument. Throws UsageError when there is none.
    std::string value();
    // The value after '=', if the option has one.
    const std::optional<std::string>& inlineValue() const { return m_inline; }
    // Throws UsageError when the option was given a value after '='.
    void noValue() const;

private:
    const std::vector<std::string>& m_args;
    size_t& m_index;
    std::optional<std::string> m_inline;
};

// A decimal integer from `min` to `max`. Throws UsageError naming `option`.
int32_t parseInt(const std::string& option, const std::string& text, int32_t min, int32_t max);
// Two integers "X,Y", each from `min` up. Throws UsageError naming `option`.
std::pair<int32_t, int32_t> parsePair(const std::string& option, const std::string& text, int32_t min);

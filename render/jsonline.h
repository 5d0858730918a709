#pragma once
// One JSON object on one line, for the reports that scripts read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonLine {
public:
    // Members in the order added; a text is UTF-8 (a byte that is not is written as U+FFFD).
    JsonLine& add(std::string_view key, std::string_view text);
    JsonLine& add(std::string_view key, int64_t number);
    // Written with three decimals.
    JsonLine& add(std::string_view key, double number);
    JsonLine& add(std::string_view key, const std::vector<std::string>& texts);
    // The object and a line feed.
    std::string line() const { return "{" + m_members + "}\n"; }

private:
    void key(std::string_view name);

    std::string m_members;
};

// `utf8` as a JSON string, quotes included.
std::string jsonString(std::string_view utf8);

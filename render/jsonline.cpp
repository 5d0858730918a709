/*
 * Builds a JSON object as text: each add puts the separator and escaped name through key(),
 * appends its value and returns the object for chaining. The braces are added only by line(), so
 * m_members stays open for more. Names are not checked for duplicates.
 */
#include "jsonline.h"

#include <QString>

#include <charconv>
#include <cstdio>

std::string jsonString(std::string_view utf8)
{
    // The trip through UTF-16 replaces malformed bytes, so what is escaped below is valid UTF-8.
    const std::string valid
        = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUtf8().toStdString();
    std::string out = "\"";
    for (const char c : valid) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

void JsonLine::key(std::string_view name)
{
    if (!m_members.empty())
        m_members += ", ";
    m_members += jsonString(name) + ": ";
}

JsonLine& JsonLine::add(std::string_view name, std::string_view text)
{
    key(name);
    m_members += jsonString(text);
    return *this;
}

JsonLine& JsonLine::add(std::string_view name, int64_t number)
{
    key(name);
    m_members += std::to_string(number);
    return *this;
}

JsonLine& JsonLine::add(std::string_view name, double number)
{
    key(name);
    char text[64]; // not printf's, whose decimal point is the locale's
    // Fixed notation keeps exponents out: 0.74 is written 0.740.
    const auto end = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, 3).ptr;
    m_members.append(text, end);
    return *this;
}

JsonLine& JsonLine::add(std::string_view name, const std::vector<std::string>& texts)
{
    key(name);
    m_members += '[';
    for (size_t i = 0; i < texts.size(); ++i)
        m_members += (i ? ", " : "") + jsonString(texts[i]);
    m_members += ']';
    return *this;
}

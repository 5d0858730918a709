/*
 * Cuts an output name once into pieces of text, file name and sheet number, which path() then
 * joins for any file and sheet. The constructor hands each % to readConversion and goes on after
 * the index it returns.
 */
#include "outputname.h"

#include <algorithm>

namespace {

// A width beyond any count of sheets: %99999d would only ask for memory.
constexpr int kMaxWidth = 20;

} // namespace

OutputName::OutputName(const std::string& pattern)
{
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%')
            i = readConversion(pattern, i);
        else
            appendText(pattern[i]);
    }
}

void OutputName::appendText(char c)
{
    if (m_pieces.empty() || m_pieces.back().kind != Piece::Kind::Text)
        m_pieces.push_back({ Piece::Kind::Text, {} });
    m_pieces.back().text.push_back(c);
}

size_t OutputName::readConversion(const std::string& pattern, size_t at)
{
    size_t j = at + 1;
    Piece piece { Piece::Kind::Sheet, {} };
    if (j < pattern.size() && pattern[j] == '0') {
        piece.fill = '0';
        ++j;
    }
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9')
        piece.width = std::min(piece.width * 10 + (pattern[j++] - '0'), kMaxWidth + 1);
    const char conversion = j < pattern.size() ? pattern[j] : '\0';
    // True when neither a 0 nor a width was read; %5f is therefore no file name but plain text.
    const bool plain = j == at + 1;
    if (conversion == '%' && plain) {
        appendText('%');
    } else if (conversion == 'f' && plain) {
        m_pieces.push_back({ Piece::Kind::FileName, {} });
        m_perFile = true;
    } else if (conversion == 'd' && piece.width <= kMaxWidth) {
        m_pieces.push_back(piece);
        m_perSheet = true;
    } else if (conversion == 'd') {
        throw OutputNameError("the output name '" + pattern + "' asks for more than "
            + std::to_string(kMaxWidth) + " digits of a sheet number");
    } else {
        appendText('%'); // any other % stands for itself, as in names before %d and %f
        // Only the % is used up, so the loop reads what follows as text: "%5x" stays "%5x".
        return at;
    }
    return j;
}

std::string OutputName::path(const std::string& file, int sheet) const
{
    std::string out;
    for (const Piece& piece : m_pieces) {
        switch (piece.kind) {
        case Piece::Kind::Text:
            out += piece.text;
            break;
        case Piece::Kind::FileName:
            out += fileStem(file);
            break;
        case Piece::Kind::Sheet: {
            const std::string digits = std::to_string(sheet);
            // The width is a minimum: with %03d sheet 7 gives 007 and sheet 1234 stays whole.
            if (digits.size() < static_cast<size_t>(piece.width))
                out.append(static_cast<size_t>(piece.width) - digits.size(), piece.fill);
            out += digits;
            break;
        }
        }
    }
    return out;
}

std::string fileStem(const std::string& file)
{
    const size_t slash = file.rfind('/');
    std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
    // "form.tar.gz" gives "form.tar" and ".form" stays; ".." is cut to "." and refused below.
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0)
        stem.resize(dot);
    if (stem.empty() || stem == "." || stem == "..")
        throw OutputNameError("the file name gives no name for %f");
    return stem;
}

/*
 * Two parallel vectors hold a hash and a file number for each line, with 0 for no number. An edit
 * hands numbers on in two steps: first from the replaced lines in their order, then from the
 * numbers that this and earlier edits left over under their hash. The queries read the stored
 * numbers only when they came from a file; otherwise a line's number is its index plus one.
 */
#include "filelinemodel.h"

#include <QHash>

#include <algorithm>

size_t FileLineModel::hashOf(const QString& text) { return qHash(text, 0); }

void FileLineModel::reset(const QStringList& texts, std::vector<size_t> numbers, bool fromFile)
{
    m_hashes.clear();
    m_hashes.reserve(static_cast<size_t>(texts.size()));
    for (const QString& text : texts)
        m_hashes.push_back(hashOf(text));
    m_numbers = std::move(numbers);
    // Keeps both vectors the same length: missing numbers become 0, surplus ones are dropped.
    m_numbers.resize(m_hashes.size(), 0);
    m_fromFile = fromFile;
    m_takenAway.clear();
}

// Each new line takes the number of the first old line of its text after the last one
// taken: the old lines keep their order, and a text met twice is matched twice.
void FileLineModel::replace(size_t first, size_t removed, const QStringList& texts)
{
    // A run past the end shrinks to the lines that exist: of 5 lines, first 4 and removed 3 leaves
    // removed 1.
    first = std::min(first, size());
    removed = std::min(removed, size() - first);
    QHash<size_t, std::vector<size_t>> oldLines; // text -> its places among the removed, in order
    for (size_t i = 0; i < removed; ++i) {
        if (m_numbers[first + i] != 0)
            oldLines[m_hashes[first + i]].push_back(i);
    }
    std::vector<size_t> hashes;
    std::vector<size_t> numbers(static_cast<size_t>(texts.size()), 0);
    hashes.reserve(numbers.size());
    size_t next = 0; // old lines before it are taken or passed over
    for (qsizetype j = 0; j < texts.size(); ++j) {
        hashes.push_back(hashOf(texts[j]));
        const auto found = oldLines.constFind(hashes.back());
        if (found == oldLines.constEnd())
            continue;
        // Old lines A B A numbered 1 2 3, replaced by B A: B takes 2 and moves next to 2, so A
        // takes 3, not 1.
        const auto at = std::lower_bound(found->begin(), found->end(), next);
        if (at == found->end())
            continue;
        numbers[size_t(j)] = m_numbers[first + *at];
        // Without this the loop below would put the number away too, and a later line could get it
        // a second time.
        m_numbers[first + *at] = 0; // taken
        next = *at + 1;
    }
    // Runs before the search below, so that this edit can claim its own leftovers: when A B
    // becomes B A, B takes its number in order, A's is put away here and found again there.
    for (size_t i = 0; i < removed; ++i) {
        if (m_numbers[first + i] != 0)
            m_takenAway[m_hashes[first + i]].push_back(m_numbers[first + i]);
    }
    for (size_t j = 0; j < numbers.size() && !m_takenAway.isEmpty(); ++j) {
        if (numbers[j] != 0)
            continue;
        const auto found = m_takenAway.find(hashes[j]);
        if (found == m_takenAway.end())
            continue;
        numbers[j] = found->front();
        found->erase(found->begin());
        // An empty list must not stay, as the next match would call front() on it.
        if (found->empty())
            m_takenAway.erase(found);
    }
    const auto from = std::ptrdiff_t(first);
    const auto to = std::ptrdiff_t(first + removed);
    m_hashes.erase(m_hashes.begin() + from, m_hashes.begin() + to);
    m_hashes.insert(m_hashes.begin() + from, hashes.begin(), hashes.end());
    m_numbers.erase(m_numbers.begin() + from, m_numbers.begin() + to);
    m_numbers.insert(m_numbers.begin() + from, numbers.begin(), numbers.end());
}

std::optional<size_t> FileLineModel::fileLineOf(size_t index) const
{
    if (index >= size())
        return std::nullopt;
    if (!m_fromFile)
        return index + 1;
    if (m_numbers[index] == 0)
        return std::nullopt;
    return m_numbers[index];
}

QString FileLineModel::labelOf(size_t index) const
{
    const std::optional<size_t> line = fileLineOf(index);
    return line ? QString::number(*line) : QStringLiteral("+");
}

size_t FileLineModel::largestNumber() const
{
    if (!m_fromFile)
        return size();
    return m_numbers.empty() ? 0 : *std::max_element(m_numbers.begin(), m_numbers.end());
}

std::optional<size_t> FileLineModel::indexOfFileLine(size_t fileLine) const
{
    if (!m_fromFile)
        return fileLine >= 1 && fileLine <= size() ? std::optional<size_t>(fileLine - 1) : std::nullopt;
    const auto at = std::find(m_numbers.begin(), m_numbers.end(), fileLine);
    // 0 marks lines without a number, so the search may have hit one of those.
    if (fileLine == 0 || at == m_numbers.end())
        return std::nullopt;
    return size_t(at - m_numbers.begin());
}

std::optional<size_t> FileLineModel::indexAfterFileLine(size_t fileLine) const
{
    std::optional<size_t> best;
    for (size_t i = 0; i < size(); ++i) {
        const std::optional<size_t> line = fileLineOf(i);
        // Numbers need not rise down the list once lines have moved, so all are looked at: with 5,
        // 9, 0, 7 and fileLine 5 the answer is index 3.
        if (line && *line > fileLine && (!best || *line < *fileLineOf(*best)))
            best = i;
    }
    return best;
}

std::vector<size_t> FileLineModel::numbers(size_t count) const
{
    std::vector<size_t> out(count, 0);
    for (size_t i = 0; i < std::min(count, size()); ++i)
        out[i] = fileLineOf(i).value_or(0);
    return out;
}

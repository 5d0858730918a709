#pragma once
// The file's line number of each of the editor's lines, kept as the lines are edited. A
// line keeps its number while its text is the one it had; a line typed or changed in the
// editor has none. An edit replaces a run of lines: each new line of the run whose text is
// that of one of the old lines (in their order) keeps that line's number. A numbered line
// that an edit takes away leaves its number to the next line that comes to have its text,
// so that a line split and joined again, lines moved, and an undone delete come back with
// their numbers. Lines are the memo's text blocks, the last empty one included.
//
// Without numbers of a file (a memo filled from a list that is no longer the file's as
// read and was never numbered), the lines are numbered as they stand, from 1.

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

class FileLineModel {
public:
    // The lines `texts` with the file's line numbers `numbers` (0: none), one each; with
    // `fromFile` false, lines numbered as they stand.
    void reset(const QStringList& texts, std::vector<size_t> numbers, bool fromFile);

    // Lines `first` to `first + removed - 1` replaced by `texts`.
    void replace(size_t first, size_t removed, const QStringList& texts);

    size_t size() const { return m_hashes.size(); }
    bool fromFile() const { return m_fromFile; }
    // The file's line of line `index`; none for a line typed or changed in the editor.
    std::optional<size_t> fileLineOf(size_t index) const;
    // What the gutter shows for line `index`: its file's line, "+" for a line of the
    // editor's own, or its place when there are no numbers of a file.
    QString labelOf(size_t index) const;
    // The largest number a label shows.
    size_t largestNumber() const;
    // The line that holds line `fileLine` of the file, if one does.
    std::optional<size_t> indexOfFileLine(size_t fileLine) const;
    // The first line after it whose file's line is greater than `fileLine`, if any.
    std::optional<size_t> indexAfterFileLine(size_t fileLine) const;
    // The numbers of the first `count` lines, as the command list they go back into
    // numbers its entries.
    std::vector<size_t> numbers(size_t count) const;

private:
    // A line's text is kept as its hash: eight bytes a line, and two texts that differ
    // match only where their hashes meet.
    static size_t hashOf(const QString& text);

    std::vector<size_t> m_hashes;
    std::vector<size_t> m_numbers; // 0: none
    QHash<size_t, std::vector<size_t>> m_takenAway; // text -> numbers of lines taken away
    bool m_fromFile = false;
};

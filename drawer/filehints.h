#pragma once
// Advice on a file that is not what the reader expects: one line long for want of CRs,
// written in UTF-8, or not text at all. The reader's rules stay as they are; a hint only
// tells the user why the file reads as it does. The renderer's check and the viewer both
// ask here, so they give the same advice.

#include <string>
#include <string_view>
#include <vector>

enum class FileHint {
    NoCarriageReturns, // LF line ends only: the reader sees one line
    Utf8Text, // valid UTF-8 with bytes above 127: read as code page 866 all the same
    NotCommandText, // NUL bytes, or the start of a program, an image or an archive
};

// The hints for a file whose first bytes are `head`: the whole file, or as much of its
// start as the caller read (64 KB tells as much as the whole). A file that is not text
// gets only NotCommandText. Throws nothing but std::bad_alloc.
std::vector<FileHint> fileHints(std::string_view head);

// How many of a file's first bytes fileHints needs.
inline constexpr size_t kFileHintBytes = 64 * 1024;

// The first kFileHintBytes of the file at `path`. Only a regular file is read again: a
// reader has read a pipe to its end, and a named pipe would wait for a writer; for those,
// and for a file that cannot be read, nothing. Throws nothing but std::bad_alloc.
std::string fileHeadOf(const std::string& path);

// The hint's line of advice, ASCII, without a full stop.
std::string fileHintText(FileHint hint);

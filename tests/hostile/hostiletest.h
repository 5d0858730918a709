#pragma once
// Helpers of the hostile-input tests: a scratch directory and passes that may stop only
// with a malformed number.

#include "udrawer.h"

#include <string>
#include <vector>

// A fresh directory, removed with everything in it at the end of the test.
class ScratchDir {
public:
    ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir();

    std::string path(const std::string& name) const { return m_path + "/" + name; }
    // Writes `bytes` to the file `name` and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};

// Replaces the drawer's command list with `lines`, as the editor does.
void setLines(tdrawer& drawer, const std::vector<std::string>& lines);

// One pass. Returns the text the error box shows for its EConvertError, or the empty
// text when the pass went through; any other exception goes on to the test.
std::string passFailure(tdrawer& drawer, DrawingSurface& surface);

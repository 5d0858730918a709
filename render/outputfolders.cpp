#include "outputfolders.h"

#include "outputname.h"
#include "report.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <sys/stat.h>

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

// Why `folder` cannot hold an output; empty when it can, or when only the writing can say
// (a folder that may not be searched).
std::string folderFault(const std::string& folder)
{
    struct stat st { };
    if (::stat(folder.c_str(), &st) != 0)
        return errno == ENOENT ? "The output folder does not exist" : "";
    return S_ISDIR(st.st_mode) ? "" : std::strerror(ENOTDIR);
}

} // namespace

bool outputFoldersExist(const RenderOptions& options, std::ostream& errors)
{
    if (options.output.empty() || options.output == kStdStream)
        return true;
    std::set<std::string> looked;
    bool there = true;
    for (const std::string& file : options.files) {
        std::string path;
        try {
            path = OutputName(options.output).path(file, 1);
        } catch (const OutputNameError&) {
            continue; // the run of that file says so
        }
        const std::string folder = folderOf(path);
        if (!looked.insert(folder).second)
            continue;
        if (const std::string fault = folderFault(folder); !fault.empty()) {
            reportFileError(errors, folder, fault);
            there = false;
        }
    }
    return there;
}

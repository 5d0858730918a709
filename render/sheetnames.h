#pragma once
// Where the outputs' sheets are written: the output name's path for a sheet, and the
// files an image's sheets go to.

#include "outputname.h"

#include <cstdint>
#include <optional>
#include <string>

// The output name's path for a sheet, as an OutputError when it makes none.
std::string sheetPath(const OutputName& name, const std::string& file, int sheet);

// Dots per metre of a resolution in dots per inch, as an image stores it.
int dotsPerMeterOf(int32_t dpi);

// Where an image's sheets are written: with %d in the name each sheet to its own file as
// it ends, else the last sheet to the name.
class ImageSheetNames {
public:
    ImageSheetNames(const std::string& path, const std::string& file);
    // The file of the sheet a new one ends; none when it is not written.
    std::optional<std::string> ended();
    // The file of the last sheet; none without a name.
    std::optional<std::string> last() const;

private:
    std::string m_path;
    std::string m_file;
    std::optional<OutputName> m_perSheet;
    int m_sheet = 1;
};

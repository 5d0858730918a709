#pragma once
// The date and the id of a PDF that Qt's engine wrote, made the same on every run of the
// same input. Qt writes the time of the run and no id: the run's clock is kept in UTC so
// that the date's digits have one width, and they are overwritten in place; the id, derived
// from the content, is added to the trailer, which follows the cross-reference table, so
// no object moves.

#include <ctime>
#include <string>

// Sets the dates of the PDF that `openName` opens to `when` and gives it its id. `path`
// names it in the messages. Throws OutputError.
void settlePdfIdentity(const std::string& openName, const std::string& path, std::time_t when);

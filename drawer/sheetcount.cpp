/*
 * Walks the entries in order and draws nothing; an empty list gives 1, and two FF entries alone
 * give 2.
 */
#include "sheetcount.h"

#include "commands.h"
#include "linecheck.h"

#include <cstring>

size_t printedSheets(const CommandList& lines)
{
    size_t sheets = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (checkLine(line).stopsPass())
            break;
        const Command* command = findCommand(line);
        if (command && std::strcmp(command->mnemonic, "FF") == 0 && i + 1 < lines.size())
            ++sheets;
    }
    return sheets;
}

#pragma once
// The options of tessaglyph-render, written once: the command line is read by this table
// and --help lists its rows, in their order.

#include "options.h"

#include <span>
#include <string>

class OptionArg;
struct OptionsSeen;

struct OptionRow {
    const char* shortName; // "-o"; nullptr when there is none
    const char* longName; // "--output"
    const char* valueName; // shown after the name in --help; nullptr when it takes none
    // Takes the option (and its value) into `options`; returns the action it asks for.
    // Throws UsageError. Null on a row of help alone: another form of the option above.
    RenderRequest::Action (*read)(OptionArg& arg, RenderOptions& options, OptionsSeen& seen);
    // Its lines in --help, each ended by a line feed, indented as within the help column.
    const char* help;
};

std::span<const OptionRow> optionTable();

// The row that reads the option written `name` ("-o", "--output"); nullptr for none.
const OptionRow* findOption(const std::string& name);

#pragma once
// A printer's choice and settings as one QPrinter hands them to another: the print dialog
// works on a copy, and the printer object takes the copy's settings when the user confirms.

#include <QStringList>

class QPrinter;

// Makes `to` print like `from`: the same printer, page layout, resolution, copies,
// collation, duplex, colour mode, page order and print-system options, in full-page mode
// and with every page, whatever page selection `from` carries.
void copyPrinterSettings(const QPrinter& from, QPrinter& to);

// The print-system options that the printer hands on with a job, as name, value pairs
// (what the dialog's printer properties set).
QStringList printSystemOptions(const QPrinter& printer);

// Drops the options that would print only some pages (a page range, odd or even pages).
QStringList withoutPageSelection(const QStringList& options);

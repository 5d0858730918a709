#pragma once
// The print server of the test run (scripts/cups-server, started by scripts/test): its
// queues, the jobs that reached it, the documents as submitted and the output.

#include <QString>
#include <QStringList>

#include <map>
#include <string>

// A job as the print server reports it, once it has left the queue (or could not).
struct PrintedJob {
    int id = 0;
    std::map<std::string, std::string> attributes; // name to value, as ipptool prints them
    std::string attribute(const std::string& name) const;
    bool has(const std::string& name) const { return attributes.count(name) != 0; }
};

class PrintServer {
public:
    // Whether the run has a server: TESSAGLYPH_CUPS_DIR names its directory.
    static bool available();
    static QString directory();
    static QString socket();

    // Runs a print-system command (lpadmin, cupsdisable, ...) against the server; false
    // when it fails.
    static bool command(const QString& program, const QStringList& args);
    // Puts the queues back as the server started: both enabled and accepting, the first
    // the default, no other queue, no job pending.
    static void reset();

    // The id of the newest job the server knows, 0 when none.
    static int newestJob();
    // Waits (up to 30 s) until job `id` has ended and reads its attributes.
    static PrintedJob finishedJob(int id);
    // The document of job `id` as the program submitted it.
    static QString submitted(int id);
    // The output of the last job that queue `queue` printed.
    static QString output(const QString& queue);
};

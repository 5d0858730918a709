#pragma once
// The hidden names of outputs being written, removed when a stop signal (SIGTERM, SIGINT,
// SIGHUP) ends the run, and those an earlier run killed outright left behind.

#include <string>

// Keeps `path` to be removed if a stop signal comes; false when no room is left (then it
// is only removed by the run's own end or by a later run in its folder).
bool holdPartName(const std::string& path);
// Forgets `path`: it was renamed or removed.
void releasePartName(const std::string& path);
// Removes the names held; safe in a signal handler.
void removeHeldPartNames();
// Ends the run on SIGTERM, SIGINT and SIGHUP as the signal would, after removing the names
// held.
void removePartNamesOnStop();

// A hidden name for an output being written to the folder `dir` ("" for the current one),
// which says the machine and the process that made it.
std::string partName(const std::string& dir);
// Removes, once a run, the hidden names left in `dir` by runs of this machine that no
// longer exist (ended by SIGKILL, a power cut, a crash).
void removeStalePartNames(const std::string& dir);

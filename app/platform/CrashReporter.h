#pragma once
// Writes a report and a marker file when the process dies from an uncaught exception or a fatal
// signal. The tracking glue sends one crash event per marker at the next login.
#include <ctime>
#include <string>

// Installs the handlers; reads once everything the handlers will need, so that they only write.
void installCrashReporter();
// The signal handler: writes the files, restores the default actions and re-raises.
void handleSignal(int signal);
// The uncaught-exception handler (the terminate handler): writes the files and ends the process.
void handleUncaughtException();

// The folder that holds the reports and the markers, ending with '/'.
std::string getCrashReportFolder();
// This platform's name of a handled signal, "UNKNOWN" for any other.
const char* crashSignalName(int signal);
// "yyyyMMdd_HHmmss" and "yyyy-MM-dd HH:mm:ss GMT+hhmm" of a moment at an offset from UTC, in seconds.
std::string crashFileStamp(time_t when, long utcOffset);
std::string crashTimeLine(time_t when, long utcOffset);

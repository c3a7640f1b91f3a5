#pragma once
// Where and how crash reports are sent. The report server's host has no
// built-in value: it comes from the TRUNDLEBOWL_CRASH_HOST environment
// variable ("host" or "host:port"), which the started-again reporter
// inherits from the game. With none set, sending says it could not send.

#include <string>

class CrashSettings {
public:
    static constexpr const char* kHostVariable = "TRUNDLEBOWL_CRASH_HOST";
    static constexpr const char* kReportPath = "/cgi-bin/errorreport.cgi";
    static constexpr const char* kUserAgent = "QuillvaneBugTracker";

    CrashSettings() = default;
    virtual ~CrashSettings() = default;

    // "http://<host>/cgi-bin/errorreport.cgi", or "" when no host is set.
    std::string ReportAddress() const;
    const char* UserAgent() const { return kUserAgent; }
};

extern CrashSettings gCrashSettings;

#pragma once
// Where and how crash reports are sent. The report server's host has no
// built-in value: it is the "Crash Report Host" setting ("host" or
// "host:port", a text stored as data), read from the game's settings key -
// the application's own key while one exists, else "Quillvane\Trundlebowl",
// which is what the started-again reporter (with no application) uses. The
// TRUNDLEBOWL_CRASH_HOST environment variable, when set, takes its place, so
// a test can point the reporter at its own server. With neither, sending
// says it could not send.

#include <cstddef>
#include <string>

class CrashSettings {
public:
    static constexpr const char* kHostVariable = "TRUNDLEBOWL_CRASH_HOST";
    static constexpr const char* kHostValue = "Crash Report Host";
    static constexpr const char* kSettingsKey = "Quillvane\\Trundlebowl";
    static constexpr const char* kReportPath = "/cgi-bin/errorreport.cgi";
    static constexpr const char* kUserAgent = "QuillvaneBugTracker";
    // Room for the longest host name with a port; a longer value is no host.
    static constexpr size_t kMaxHost = 300;

    CrashSettings() = default;
    virtual ~CrashSettings() = default;

    // The host from the environment, else from the settings; "" when none.
    std::string ReportHost() const;
    // "http://<host>/cgi-bin/errorreport.cgi", or "" when no host is set.
    std::string ReportAddress() const;
    const char* UserAgent() const { return kUserAgent; }

private:
    static std::string StoredHost();
};

extern CrashSettings gCrashSettings;

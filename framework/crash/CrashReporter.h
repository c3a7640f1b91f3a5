#pragma once
// What happens when the game dies of a fault.
//
// In the game: Install (first thing the App constructor does) sets up the
// platform's fault handler. At a fault the handler writes the raw facts -
// where the fault happened, and through Filter the application's product,
// version, run time, display settings and progress texts - to a small file,
// then starts the program again in place with "--crash-report <file>". The
// faulting process is gone at that moment, and with it the game window.
//
// In the started-again program: HandleCommandLine, called at the top of
// main, reads the facts, builds the report, shows it in the report boxes and
// sends it when the player asks (retrying at most three times when the
// server asks for it), then tells main to exit with a non-zero code.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/crash/CrashReport.h"
#include "framework/crash/CrashSettings.h"
#include "framework/util/String.h"
#include "platform/CrashHandler.h"

class WebClient;

class CrashReporter {
public:
    using Facts = std::map<std::string, std::string>;

    static constexpr const char* kReportFlag = "--crash-report";
    static constexpr int32_t kSendTimeoutMs = 5000;
    static constexpr int32_t kMaxReplySize = 65535;
    // Automatic resends when the server answers "retry".
    static constexpr int kMaxRetries = 3;

    CrashReporter();
    virtual ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    // --- in the game ---
    // Installs nothing unless HandleCommandLine ran first in this program
    // (so a program that cannot show the report is never started again).
    // A test may pass its own fact writer in place of Filter.
    void Install(platform::CrashFactWriter writer = nullptr);
    // The display facts the report carries; the application refreshes them
    // whenever the display changes (the name is copied, up to 63 bytes).
    static void NoteDisplay(const char* displayFormat, bool colour16, bool safeMode);
    // Writes the application's facts from inside the fault handler: it only
    // reads memory and writes through the sink.
    static void Filter(platform::CrashFactSink& sink);

    // --- in the started-again program ---
    // Called first thing in main. True when the command line holds
    // "--crash-report <file>": the report has then been shown (and perhaps
    // sent) and exitCode says how to exit.
    static bool HandleCommandLine(int argc, char** argv, int& exitCode);
    static CrashFacts ReadFacts(const Facts& facts);
    // The module, section and offset of the fault; false (section and offset
    // 0) when no section of a module holds the address.
    static bool FindAddress(const Facts& facts, std::string& module, uint32_t& section, uint32_t& offset);
    static std::string OsVersion();
    // The library the handler found for a slot ("LIB_DISPLAY", ...), or
    // "(not found)".
    static std::string DllVersion(const Facts& facts, const char* slot);

    // Builds the report from the facts and runs the report boxes until the
    // player closes them; returns the exit code for the program.
    int Report(const CrashFacts& facts);
    void RunWindow(const String& lines);
    void Send();

    const String& GetReport() const { return mReport; }
    const std::string& Status() const { return mStatus; }
    bool SendEnabled() const { return mSendEnabled; }
    bool Sending() const { return mSending; }
    bool Answered() const { return mAnswered; }
    int Retries() const { return mRetries; }
    const std::string& FactsPath() const { return mFactsPath; }
    void SetTitle(std::string title) { mTitle = std::move(title); }
    void SetReport(const String& report) { mReport = report; }

private:
    void StartSend();
    // Drives the client until the outcome of the send is known.
    void PumpSend();
    // After each pass of the loop: turns a finished exchange into the
    // status text, resending when the server asks for it.
    void CheckOutcome();
    void AppendReplyOutcome(String& status, bool& retried);

    std::unique_ptr<WebClient> mWebClient;
    String mReport;
    std::string mTitle = "(null)";
    std::string mStatus;
    // A send that cannot start (no report server set) fails with this.
    std::string mSendFailure;
    bool mClose = false;
    bool mSending = false;
    bool mAnswered = false;
    bool mSendEnabled = true;
    int mRetries = 0;
    std::string mFactsPath;
};

extern CrashReporter gCrashReporter;

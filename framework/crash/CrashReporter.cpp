/*
 * Carries a crash from the faulting program to the player in two runs. In the first, Install sets
 * up the fault handler and Filter supplies the application's facts. In the second,
 * HandleCommandLine reads the facts file, ReadFacts turns it into CrashFacts, and Report builds
 * the text and shows it in a loop that sends on request. HandleCommandLine must come before
 * Install, because it sets the flag that Install tests. The sending state lives in the members:
 * StartSend resets it, and CheckOutcome settles it while PumpSend waits.
 */
#include "framework/crash/CrashReporter.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/app/App.h"
#include "framework/net/WebClient.h"
#include "framework/util/XmlReader.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/CrashDialog.h"
#include "platform/CrashHandler.h"
#include "platform/Paths.h"

CrashReporter gCrashReporter;

namespace {

// --- the report boxes' texts ---
constexpr const char* kTitleSuffix = " - Unexpected Error";
constexpr const char* kIntroEnd =
    " has encountered an unexpected error!  Pressing the 'Send Report' button will send this error report to "
    "Quillvane via the web (an internet connection is required).  This may help us resolve the problem in "
    "future releases.";
constexpr const char* kReportHeading = "Error Report:";
constexpr const char* kSendingHeading = "Sending Error Report...";
constexpr const char* kSendButton = "Send Report";
constexpr const char* kCloseButton = "Close ";
constexpr const char* kContacting = "Contacting Quillvane ...";
constexpr const char* kThanks[] = {"Error report sent successfully!", "Thank you for your feedback!", "",
                                   "You can click the close button to safely shut down this", "program now."};
constexpr const char* kRetrying = "Retrying...";
constexpr const char* kNoContact[] = {"Error: Could not contact Quillvane reporting server!",
                                      "",
                                      "We're sorry, we could not process your error report.  This",
                                      "may be due to a temporary server outage, or could be because",
                                      "you are not connected to the internet.  You may press",
                                      "Send Report if you wish to try to report this error again,",
                                      "or click the close button to close the program."};
constexpr const char* kCouldNotSend = "Could not send error report:";
constexpr const char* kCouldNotSendEnd[] = {"We're sorry we couldn't connect to deliver this error",
                                            "report, but we appreciate the effort!  You can click",
                                            "Send Report to try again, or simply click the close",
                                            "button to shut down the program."};
constexpr const char* kNoServer = "No report server is set";

// How long one pass of the report loop waits on the network.
constexpr uint32_t kPumpWaitMs = 50;

// Display facts noted by the application, read by the fault handler; plain
// storage so that reading it there is safe.
struct DisplayFacts {
    // This text stands if the fault comes before the first NoteDisplay.
    char format[64] = "(unknown)";
    bool colour16 = true;
    bool safeMode = false;
};
DisplayFacts gDisplay;

// Set once the program's start has looked for the report flag. Only such a
// program is started again after a fault: any other (a test program that
// makes an application) would run again from the top, and fault again.
bool gReportFlagHandled = false;

// Line breaks go between the lines but not after the last one.
template <size_t N>
void AppendLines(String& out, const char* const (&lines)[N]) {
    for (size_t i = 0; i < N; ++i) {
        out.Append(lines[i]);
        if (i + 1 < N) out.AppendCrLf();
    }
}

// The fallback is for a missing key only; a key with an empty value gives the empty text.
std::string Get(const CrashReporter::Facts& facts, const char* key, const char* fallback = "") {
    auto it = facts.find(key);
    return it == facts.end() ? std::string(fallback) : it->second;
}

// The whole text must be a number in the base: "12x", a sign, a "0x" prefix and a value over 64
// bits are all refused. After a refusal the value may still have changed ("12x" leaves 12), so
// callers must go by the result.
bool ParseNumber(const std::string& text, int base, uint64_t& value) {
    value = 0;
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// A missing, empty or malformed number gives the fallback.
uint64_t NumberOr(const CrashReporter::Facts& facts, const char* key, uint64_t fallback) {
    uint64_t value = 0;
    return ParseNumber(Get(facts, key), 10, value) ? value : fallback;
}

// Only the letters a to z are folded, whatever the locale.
bool SameNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = (*a >= 'a' && *a <= 'z') ? char(*a - 32) : *a;
        char y = (*b >= 'a' && *b <= 'z') ? char(*b - 32) : *b;
        if (x != y) return false;
    }
    // Both texts must end together, so "OK" does not match "OKAY".
    return *a == *b;
}

// Only a facts file the handler wrote is removed after reading, never some
// other file named on the command line.
bool LooksLikeFactsFile(const std::string& path, const CrashReporter::Facts& facts) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // 11 is the shortest possible name: "crash-", one digit and ".txt".
    if (name.size() < 11 || name.compare(0, 6, "crash-") != 0 || name.compare(name.size() - 4, 4, ".txt") != 0)
        return false;
    for (size_t i = 6; i < name.size() - 4; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    // The name alone is not enough; the content must hold these two facts as well.
    return facts.count("SIGNAL") == 1 && facts.count("PC") == 1;
}

}  // namespace

CrashReporter::CrashReporter() = default;

CrashReporter::~CrashReporter() = default;

// --- in the game ---

void CrashReporter::Install(platform::CrashFactWriter writer) {
    if (!gReportFlagHandled) return;
    std::string root = platform::PathResolver::Instance().UserRoot();
    // Made now, in normal running, so that the folder is there when the handler has to write its
    // file.
    platform::MakeDirectories(root);
    // The process id keeps the files of programs running at once apart. The name must keep the
    // form that LooksLikeFactsFile accepts, or the file is not removed after reading.
    mFactsPath = root + "/crash-" + std::to_string(platform::ProcessId()) + ".txt";
    platform::CrashHandlerSettings settings;
    settings.factsPath = mFactsPath;
    // The report runs on the backend the game ran on.
    if (platform::IsHeadless()) settings.restartArguments.push_back("--headless");
    // The path has to follow the flag directly, because HandleCommandLine takes the next argument
    // as the file.
    settings.restartArguments.push_back(kReportFlag);
    settings.restartArguments.push_back(mFactsPath);
    settings.writer = writer ? writer : &CrashReporter::Filter;
    platform::InstallCrashHandler(settings);
}

void CrashReporter::NoteDisplay(const char* displayFormat, bool colour16, bool safeMode) {
    const char* name = displayFormat ? displayFormat : "(unknown)";
    // Stops at 63 bytes, which leaves room for the terminator; a longer name is cut.
    size_t n = strnlen(name, sizeof gDisplay.format - 1);
    std::memcpy(gDisplay.format, name, n);
    gDisplay.format[n] = 0;
    gDisplay.colour16 = colour16;
    gDisplay.safeMode = safeMode;
}

void CrashReporter::Filter(platform::CrashFactSink& sink) {
    const App* app = App::Instance;
    sink.WriteBool("HAVE_APP", app != nullptr);
    if (app) {
        sink.Write("PRODUCT", app->mTitle);
        sink.Write("VERSION", app->mVersionText.c_str());
        // Milliseconds cut down to whole seconds: 3725999 gives 3725.
        sink.WriteUnsigned("RUNTIME", uint32_t(platform::Ticks() - app->mStartTick) / 1000u);
        sink.WriteBool("FULLSCREEN", app->mFullscreen);
        // A negative size is written as 0, as the cast would turn it into a huge number.
        sink.WriteUnsigned("WIDTH", app->mWidth > 0 ? uint32_t(app->mWidth) : 0u);
        sink.WriteUnsigned("HEIGHT", app->mHeight > 0 ? uint32_t(app->mHeight) : 0u);
    }
    // These come from static storage, so they are written even when there is no application.
    sink.Write("DXDISPLAY", gDisplay.format);
    sink.WriteBool("COLOR16", gDisplay.colour16);
    sink.WriteBool("SAFEMODE", gDisplay.safeMode);
    sink.Write("CURRENTOBJECT", App::mCurrentObject);
    sink.Write("CURRENTOPERATION", App::mCurrentOperation);
    // The application's extended information is its current step. Read
    // straight from the static text: GetExtendedInfo is virtual and builds a
    // String, and inside the fault handler neither the object's table nor
    // the heap can be trusted.
    sink.Write("EXTENDED_INFO", App::mCurrentStep);
}

// --- in the started-again program ---

bool CrashReporter::HandleCommandLine(int argc, char** argv, int& exitCode) {
    // Set whether or not the flag is found, since an ordinary start is the one that goes on to
    // Install.
    gReportFlagHandled = true;
    const char* path = nullptr;
    bool found = false;
    for (int i = 1; i < argc && !found; ++i) {
        if (argv[i] && std::strcmp(argv[i], kReportFlag) == 0) {
            found = true;
            // A flag without a path still counts as found: the report is then "(null)" and the
            // exit code 1.
            if (i + 1 < argc) path = argv[i + 1];
        }
    }
    if (!found) return false;
    // The signal mask survives an exec, so a program started from inside a fault handler can begin
    // with those signals blocked.
    platform::UnblockFatalSignals();
    Facts facts;
    bool read = path && platform::ReadCrashFacts(path, facts);
    // Removed before the boxes open, so the file does not stay behind if the program is ended
    // while they are up.
    if (read && LooksLikeFactsFile(path, facts)) std::remove(path);
    CrashReporter reporter;
    // Facts that could not be read become the defaults, which have no application and no signal.
    exitCode = reporter.Report(read ? ReadFacts(facts) : CrashFacts{});
    return true;
}

CrashFacts CrashReporter::ReadFacts(const Facts& facts) {
    CrashFacts c;
    c.haveApp = Get(facts, "HAVE_APP") == "1";
    uint64_t signal = NumberOr(facts, "SIGNAL", 0);
    // The limit keeps the exit code built in Report, 128 plus the signal, at 192 or less, so it
    // fits in one byte.
    c.signal = signal <= 64 ? int(signal) : 0;
    c.inSection = FindAddress(facts, c.module, c.section, c.offset);
    c.product = Get(facts, "PRODUCT");
    c.version = Get(facts, "VERSION");
    c.runSeconds = uint32_t(NumberOr(facts, "RUNTIME", 0));
    c.fullscreen = Get(facts, "FULLSCREEN") == "1";
    c.displayFormat = Get(facts, "DXDISPLAY", "(unknown)");
    // Clearing the top bit keeps the converted number from being negative.
    c.width = int32_t(NumberOr(facts, "WIDTH", 0) & 0x7FFFFFFF);
    c.height = int32_t(NumberOr(facts, "HEIGHT", 0) & 0x7FFFFFFF);
    // Anything but "0" means 16-bit colour, a missing fact included, which agrees with the default
    // in CrashFacts.
    c.colour16 = Get(facts, "COLOR16", "1") != "0";
    c.safeMode = Get(facts, "SAFEMODE") == "1";
    // Asked of the system in this run; it is not one of the facts in the file.
    c.os = OsVersion();
    c.ddraw = DllVersion(facts, "LIB_DISPLAY");
    c.d3d8 = DllVersion(facts, "LIB_3D");
    c.d3d9 = DllVersion(facts, "LIB_3D_DRIVER");
    c.dsound = DllVersion(facts, "LIB_SOUND");
    c.currentObject = Get(facts, "CURRENTOBJECT");
    c.currentOperation = Get(facts, "CURRENTOPERATION");
    c.extendedInfo = Get(facts, "EXTENDED_INFO");
    return c;
}

// The module is filled in even when the result is false, so the report can name it beside a zero
// address.
bool CrashReporter::FindAddress(const Facts& facts, std::string& module, uint32_t& section, uint32_t& offset) {
    module = Get(facts, "MODULE");
    section = 0;
    offset = 0;
    uint64_t pc = 0, start = 0, mappedFrom = 0;
    // Only an absolute path is looked up.
    if (module.empty() || module[0] != '/') return false;
    if (!ParseNumber(Get(facts, "PC"), 16, pc) || !ParseNumber(Get(facts, "MODULE_START"), 16, start) ||
        !ParseNumber(Get(facts, "MODULE_OFFSET"), 16, mappedFrom) || pc < start)
        return false;
    uint32_t found = 0;
    uint64_t within = 0;
    // Moves the address from memory to its place in the module: pc 0x401A30 with start 0x401000
    // and mapping offset 0x1000 gives 0x1A30. The test for pc below start keeps the subtraction
    // from wrapping.
    if (!platform::FindElfSection(module, pc - start + mappedFrom, found, within)) return false;
    section = found;
    offset = uint32_t(within);
    return true;
}

std::string CrashReporter::OsVersion() { return platform::OsVersionText(); }

std::string CrashReporter::DllVersion(const Facts& facts, const char* slot) {
    std::string name = Get(facts, slot);
    // An empty value counts as not found, the same as a missing key.
    return name.empty() ? std::string("(not found)") : name;
}

int CrashReporter::Report(const CrashFacts& facts) {
    mTitle = facts.haveApp ? facts.product : std::string("(null)");
    mReport = BuildCrashReport(facts);
    // The box gets a copy broken into lines, while mReport keeps the form that is sent.
    RunWindow(mReport.TagsToLines());
    // Follows the shell's convention for a program ended by a signal: signal 11 gives 139. Without
    // a signal the code is 1, so it is never zero.
    return facts.signal > 0 ? 128 + facts.signal : 1;
}

void CrashReporter::RunWindow(const String& lines) {
    const std::string title = mTitle + kTitleSuffix;
    const std::string close = kCloseButton + mTitle;
    std::string text = mTitle + kIntroEnd + "\r\n\r\n" + kReportHeading + "\r\n" + lines.Text();
    mClose = false;
    while (!mClose) {
        std::vector<std::string> buttons;
        // StartSend takes this button away and a failed send brings it back, so after a successful
        // one only the close button is left.
        if (mSendEnabled) buttons.push_back(kSendButton);
        buttons.push_back(close);
        int pressed = platform::ShowCrashDialog(title, text, buttons);
        // A negative result closes as well. The text is compared because the close button is at
        // index 1 or 0, depending on whether the send button is there.
        if (pressed < 0 || buttons[size_t(pressed)] == close) {
            mClose = true;
            continue;
        }
        Send();
        // Blocks until the outcome is known, so the next box shows the final status.
        PumpSend();
        text = std::string(kSendingHeading) + "\r\n" + mStatus;
    }
}

void CrashReporter::Send() {
    // Reset here and not in StartSend, which automatic resends call directly; otherwise the cap on
    // them would never be reached.
    mRetries = 0;
    StartSend();
}

void CrashReporter::StartSend() {
    // Made at the first send and kept for later ones.
    if (!mWebClient) {
        mWebClient = std::make_unique<WebClient>();
        mWebClient->SetUserAgent(gCrashSettings.UserAgent());
    }
    mSendEnabled = false;
    mSending = true;
    mAnswered = false;
    mStatus = kContacting;
    // A failure left from an earlier attempt would keep PumpSend from driving the client.
    mSendFailure.clear();
    platform::NoteCrashProgress(std::string(kSendingHeading) + "\r\n" + mStatus);
    std::string address = gCrashSettings.ReportAddress();
    if (address.empty()) {
        mSendFailure = kNoServer;
        // mSending stays true, so the first CheckOutcome turns the noted failure into the status
        // text.
        return;
    }
    // The blank before the report goes out as "%20", as the server expects.
    std::string url = address + "?\"" + mTitle + " <ERRORREPORT>" + mReport.Text() + "</ERRORREPORT>\"";
    mWebClient->Get(url.c_str(), kSendTimeoutMs, kMaxReplySize);
}

void CrashReporter::PumpSend() {
    // Each exchange ends by its time-out at the latest and resends are
    // capped, so this loop ends.
    while (mSending && !mAnswered) {
        // With a failure already noted there is no exchange to wait for.
        if (mWebClient && mSendFailure.empty()) mWebClient->Update(kPumpWaitMs);
        CheckOutcome();
    }
}

void CrashReporter::CheckOutcome() {
    if (!mWebClient || !mSending || mAnswered) return;
    bool failedAtOnce = !mSendFailure.empty();
    // Still under way: nothing changes and PumpSend makes another pass.
    if (!failedAtOnce && mWebClient->GetState() == WebClient::kBusy) return;
    String status(kContacting);
    status.AppendCrLf();
    status.AppendCrLf();
    bool retried = false;
    if (!failedAtOnce && mWebClient->GetState() == WebClient::kDone) {
        AppendReplyOutcome(status, retried);
    } else {
        status.Append(kCouldNotSend);
        status.AppendCrLf();
        status.Append(failedAtOnce ? mSendFailure.c_str() : mWebClient->Result().c_str());
        status.AppendCrLf();
        status.AppendCrLf();
        AppendLines(status, kCouldNotSendEnd);
        mSendEnabled = true;
    }
    // Replaces the text StartSend has just set when a resend was made, so the retry message is
    // kept.
    mStatus = status.Text();
    // After a resend the answer is still open, and PumpSend goes on with the new exchange.
    if (!retried) mAnswered = true;
}

void CrashReporter::AppendReplyOutcome(String& status, bool& retried) {
    // A copy: a resend below replaces the client's result.
    const std::string reply = mWebClient->Result();
    XmlReader reader;
    reader.OpenText(reply.c_str());
    bool found = false;
    while (std::unique_ptr<XmlTag> tag = reader.NextTag()) {
        if (!tag->NameIs("RESULT")) continue;
        // "OK" matches in any case, but "retry" below only in lower case.
        if (SameNoCase(tag->Content(), "OK")) {
            AppendLines(status, kThanks);
            found = true;
        } else if (std::strcmp(tag->Content(), "retry") == 0 && mRetries < kMaxRetries) {
            status.Append(kRetrying);
            // Counted before the resend. The first send and three resends make four requests; a
            // further "retry" is not accepted and falls to the no-contact text below.
            ++mRetries;
            StartSend();
            retried = true;
            found = true;
        }
    }
    // Reached with no RESULT element, with an unknown word in it, or with the resends used up. The
    // player may then send by hand, which starts the count again.
    if (!found) {
        AppendLines(status, kNoContact);
        mSendEnabled = true;
    }
}

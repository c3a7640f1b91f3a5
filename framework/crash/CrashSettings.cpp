#include "framework/crash/CrashSettings.h"

#include <cstdlib>
#include <cstring>

#include "framework/app/App.h"
#include "framework/util/Registry.h"

CrashSettings gCrashSettings;

namespace {

// Blanks around a hand-edited value are no part of the host.
std::string Trimmed(std::string text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string CrashSettings::ReportHost() const {
    if (const char* host = std::getenv(kHostVariable); host && *host) return Trimmed(host);
    return StoredHost();
}

std::string CrashSettings::ReportAddress() const {
    std::string host = ReportHost();
    if (host.empty()) return std::string();
    return "http://" + host + kReportPath;
}

// A Registry of our own rather than the application's: the started-again
// reporter has no application, and the application's key may be closed.
std::string CrashSettings::StoredHost() {
    const App* app = App::Instance;
    Registry registry;
    registry.SetPath(app && !app->mRegistrySubKey.empty() ? app->mRegistrySubKey.c_str() : kSettingsKey);
    registry.Open();
    char buffer[kMaxHost] = {};
    // Stored with or without its terminating zero.
    const bool read = registry.ReadData(kHostValue, buffer, sizeof buffer) == Registry::kOk;
    registry.Close();
    if (!read) return std::string();
    return Trimmed(std::string(buffer, strnlen(buffer, sizeof buffer)));
}

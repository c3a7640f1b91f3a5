#include "framework/crash/CrashSettings.h"

#include <cstdlib>

CrashSettings gCrashSettings;

std::string CrashSettings::ReportAddress() const {
    const char* host = std::getenv(kHostVariable);
    if (!host || !*host) return std::string();
    return std::string("http://") + host + kReportPath;
}

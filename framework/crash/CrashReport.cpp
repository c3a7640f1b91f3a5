/*
 * Formats the facts of a crash as a string of tagged elements. BuildCrashReport writes the module
 * and address first and then appends the result of WriteCrashInfo, so the order of the calls in
 * both is the order of the report.
 */
#include "framework/crash/CrashReport.h"

namespace {

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

String FormatRunTime(uint32_t seconds) {
    String out;
    // 3725 seconds give "01:02:05". Two digits are a minimum, so 360000 seconds give "100:00:00".
    out.Format("%.2d:%.2d:%.2d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return out;
}

String FormatCrashAddress(bool inSection, uint32_t section, uint32_t offset) {
    String out;
    // Both numbers are forced to zero outside a section, whatever was passed. Section 1 with
    // offset 0x2A3F gives "0001:00002A3F".
    out.Format("%.04X:%.08X", inSection ? section : 0u, inSection ? offset : 0u);
    return out;
}

String WriteCrashInfo(const CrashFacts& facts) {
    String info;
    info.Set("");
    info.AppendTag("PRODUCT", facts.product.c_str());
    info.AppendTag("VERSION", facts.version.c_str());
    info.AppendTag("RUNTIME", FormatRunTime(facts.runSeconds).Text());
    info.AppendTag("FULLSCREEN", TrueFalse(facts.fullscreen));
    info.AppendTag("DXDISPLAY", facts.displayFormat.c_str());
    String resolution;
    // For example "800 x 600 : 16".
    resolution.Format("%d x %d : %s", int(facts.width), int(facts.height), facts.colour16 ? "16" : "32");
    info.AppendTag("RESOLUTION", resolution.Text());
    info.AppendTag("SAFEMODE", TrueFalse(facts.safeMode));
    info.AppendTag("OS", facts.os.c_str());
    info.AppendTag("DDRAW", facts.ddraw.c_str());
    info.AppendTag("D3D8", facts.d3d8.c_str());
    info.AppendTag("D3D9", facts.d3d9.c_str());
    info.AppendTag("DSOUND", facts.dsound.c_str());
    info.AppendTag("CURRENTOBJECT", facts.currentObject.c_str());
    info.AppendTag("CURRENTOPERATION", facts.currentOperation.c_str());
    info.AppendTag("EXTENDED_INFO", facts.extendedInfo.c_str());
    return info;
}

String BuildCrashReport(const CrashFacts& facts) {
    String report("(null)");
    if (!facts.haveApp) return report;
    // Clears the "(null)" text, which would otherwise stand in front of the first element.
    report.Set("");
    report.AppendTag("MODULE", facts.module.c_str());
    report.AppendTag("CRASH_ADDRESS", FormatCrashAddress(facts.inSection, facts.section, facts.offset).Text());
    report.Append(WriteCrashInfo(facts));
    return report;
}

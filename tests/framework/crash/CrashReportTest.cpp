/*
 * Checks how a crash report is built, from the raw facts to the final text. Facts arrive as name
 * and value strings, ReadFacts turns them into a CrashFacts, and BuildCrashReport writes that as
 * tagged elements, which TagsToLines makes readable. Most tests start from one complete set of
 * facts and change a few fields, so a difference in the text comes from those fields. The last
 * test resolves a real address of the running program and compares the result with a direct
 * look-up in its ELF sections.
 */
#include "framework/crash/CrashReport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "framework/crash/CrashReporter.h"
#include "platform/CrashHandler.h"

namespace {

// A complete set of facts in which each text differs from the others, so a value placed in the
// wrong element shows up in the comparison.
CrashFacts FakeFacts() {
    CrashFacts f;
    f.haveApp = true;
    f.module = "/opt/trundlebowl/trundlebowl";
    f.inSection = true;
    f.section = 1;
    // Together with section 1 this prints as 0001:00001234, both parts in hexadecimal.
    f.offset = 0x1234;
    f.product = "Trundlebowl";
    f.version = "V3.6.b";
    f.runSeconds = 3725;
    f.fullscreen = true;
    f.displayFormat = "D3DFMT_R5G6B5";
    f.width = 800;
    f.height = 600;
    // Chooses the number after the resolution: 16 when true, 32 when false.
    f.colour16 = true;
    f.safeMode = false;
    f.os = "Linux 6.1.0 - Build #1 SMP";
    f.ddraw = "libSDL2-2.0.so.0.2600.5";
    f.d3d8 = "libGL.so.1.7.0";
    f.d3d9 = "(not found)";
    f.dsound = "libpulse.so.0.24.2";
    f.currentObject = "RumbleBoard";
    f.currentOperation = "Update";
    f.extendedInfo = "FinishLoad(2)";
    return f;
}

TEST(CrashReportTest, ElementsComeInTheServersOrder) {
    // The whole text is compared, so adding, renaming or moving an element has to be matched here.
    EXPECT_EQ(std::string(BuildCrashReport(FakeFacts()).Text()),
              "<MODULE>/opt/trundlebowl/trundlebowl</MODULE>"
              "<CRASH_ADDRESS>0001:00001234</CRASH_ADDRESS>"
              "<PRODUCT>Trundlebowl</PRODUCT>"
              "<VERSION>V3.6.b</VERSION>"
              "<RUNTIME>01:02:05</RUNTIME>"
              "<FULLSCREEN>true</FULLSCREEN>"
              "<DXDISPLAY>D3DFMT_R5G6B5</DXDISPLAY>"
              "<RESOLUTION>800 x 600 : 16</RESOLUTION>"
              "<SAFEMODE>false</SAFEMODE>"
              "<OS>Linux 6.1.0 - Build #1 SMP</OS>"
              "<DDRAW>libSDL2-2.0.so.0.2600.5</DDRAW>"
              "<D3D8>libGL.so.1.7.0</D3D8>"
              "<D3D9>(not found)</D3D9>"
              "<DSOUND>libpulse.so.0.24.2</DSOUND>"
              "<CURRENTOBJECT>RumbleBoard</CURRENTOBJECT>"
              "<CURRENTOPERATION>Update</CURRENTOPERATION>"
              "<EXTENDED_INFO>FinishLoad(2)</EXTENDED_INFO>");
}

TEST(CrashReportTest, SettingsChangeTheirElements) {
    CrashFacts f = FakeFacts();
    f.fullscreen = false;
    f.colour16 = false;
    f.safeMode = true;
    f.width = 1024;
    f.height = 768;
    std::string report = BuildCrashReport(f).Text();
    EXPECT_NE(report.find("<FULLSCREEN>false</FULLSCREEN>"), std::string::npos);
    EXPECT_NE(report.find("<RESOLUTION>1024 x 768 : 32</RESOLUTION>"), std::string::npos);
    EXPECT_NE(report.find("<SAFEMODE>true</SAFEMODE>"), std::string::npos);
}

TEST(CrashReportTest, WithoutAnApplicationTheReportIsNull) {
    CrashFacts f = FakeFacts();
    // All other facts stay filled in, which shows that this flag alone replaces the entire report
    // with "(null)".
    f.haveApp = false;
    EXPECT_STREQ(BuildCrashReport(f).Text(), "(null)");
}

TEST(CrashReportTest, RunTimeFormat) {
    // Hours are not wrapped into days and have at least two digits but no upper limit: 360000 /
    // 3600 gives 100:00:00. The last case is 1000 hours plus 61 seconds, so 1000:01:01.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},      {3725, "01:02:05"},
        {86399, "23:59:59"}, {360000, "100:00:00"}, {3600u * 1000u + 61, "1000:01:01"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_STREQ(FormatRunTime(seconds).Text(), text) << seconds;
}

TEST(CrashReportTest, CrashAddressFormat) {
    struct Case {
        bool inSection;
        uint32_t section;
        uint32_t offset;
        const char* text;
    };
    // The section is padded to four and the offset to eight upper-case hexadecimal digits, so
    // section 16 prints as 0010. When the address is in no section, the numbers passed in are
    // ignored and zeros are printed, as for 5 and 9 here.
    const Case cases[] = {
        {true, 1, 0x1234, "0001:00001234"},
        {true, 0xABCD, 0xDEADBEEF, "ABCD:DEADBEEF"},
        {true, 16, 0, "0010:00000000"},
        {false, 5, 9, "0000:00000000"},
    };
    for (const Case& c : cases) EXPECT_STREQ(FormatCrashAddress(c.inSection, c.section, c.offset).Text(), c.text);
}

TEST(CrashReportTest, LinesShowEachElementWithItsName) {
    String lines = BuildCrashReport(FakeFacts()).TagsToLines();
    std::string text = lines.Text();
    // Each element becomes "NAME: value" ended by a carriage return and line feed. The search from
    // position 0 matches only at the start of the text.
    EXPECT_EQ(text.rfind("MODULE: /opt/trundlebowl/trundlebowl\r\nCRASH_ADDRESS: 0001:00001234\r\nPRODUCT: Trundlebowl\r\n",
                         0),
              0u);
    EXPECT_NE(text.find("\r\nEXTENDED_INFO: FinishLoad(2)\r\n"), std::string::npos);
}

// The facts as the fault handler writes them become the report's facts.
TEST(CrashReportTest, FactsFromTheHandlerFillTheReport) {
    CrashReporter::Facts facts = {
        {"SIGNAL", "11"},          {"PC", "1234"},         {"MODULE", "/nonexistent/trundlebowl"},
        {"MODULE_START", "1000"},  {"MODULE_OFFSET", "0"}, {"HAVE_APP", "1"},
        {"PRODUCT", "Trundlebowl"}, {"VERSION", "V3.6.b"}, {"RUNTIME", "360000"},
        {"FULLSCREEN", "0"},       {"WIDTH", "800"},       {"HEIGHT", "600"},
        {"DXDISPLAY", "D3DFMT_X8R8G8B8"}, {"COLOR16", "0"}, {"SAFEMODE", "1"},
        {"LIB_DISPLAY", "libSDL2-2.0.so.0.2600.5"},         {"CURRENTOBJECT", "Menu"},
        {"CURRENTOPERATION", "Draw"}, {"EXTENDED_INFO", "App::Initialize(3)"},
    };
    // Only the display library is among the facts, so the other three library fields fall back to
    // "(not found)". The system text has no fact either and is taken from the running platform.
    CrashFacts f = CrashReporter::ReadFacts(facts);
    EXPECT_TRUE(f.haveApp);
    EXPECT_EQ(f.signal, 11);
    EXPECT_EQ(f.module, "/nonexistent/trundlebowl");
    EXPECT_FALSE(f.inSection);  // the module cannot be read
    EXPECT_EQ(f.runSeconds, 360000u);
    EXPECT_EQ(f.ddraw, "libSDL2-2.0.so.0.2600.5");
    EXPECT_EQ(f.d3d8, "(not found)");
    EXPECT_EQ(f.d3d9, "(not found)");
    EXPECT_EQ(f.dsound, "(not found)");
    EXPECT_EQ(f.os, platform::OsVersionText());
    std::string report = BuildCrashReport(f).Text();
    EXPECT_NE(report.find("<CRASH_ADDRESS>0000:00000000</CRASH_ADDRESS>"), std::string::npos);
    EXPECT_NE(report.find("<RUNTIME>100:00:00</RUNTIME>"), std::string::npos);
    // A COLOR16 of "0" selects 32 here; leaving the fact out would select 16, as the next test
    // shows.
    EXPECT_NE(report.find("<RESOLUTION>800 x 600 : 32</RESOLUTION>"), std::string::npos);
    EXPECT_NE(report.find("<DXDISPLAY>D3DFMT_X8R8G8B8</DXDISPLAY><RESOLUTION>"), std::string::npos);
    EXPECT_NE(report.find("<SAFEMODE>true</SAFEMODE>"), std::string::npos);
    EXPECT_NE(report.find("<EXTENDED_INFO>App::Initialize(3)</EXTENDED_INFO>"), std::string::npos);
}

TEST(CrashReportTest, MissingOrDamagedFactsGiveSafeDefaults) {
    // Each value is damaged in its own way. "12x" is rejected whole instead of being read as 12,
    // and a negative width becomes 0. "zz" is not a hexadecimal number, so no section is found
    // although a module path is given.
    CrashReporter::Facts facts = {{"HAVE_APP", "1"}, {"RUNTIME", "12x"}, {"WIDTH", "-5"}, {"PC", "zz"},
                                  {"MODULE", "/bin/sh"}, {"MODULE_START", "0"}, {"MODULE_OFFSET", "0"}};
    CrashFacts f = CrashReporter::ReadFacts(facts);
    EXPECT_EQ(f.runSeconds, 0u);
    EXPECT_EQ(f.width, 0);
    EXPECT_FALSE(f.inSection);
    EXPECT_EQ(f.displayFormat, "(unknown)");
    // A missing colour depth counts as 16-bit.
    EXPECT_TRUE(f.colour16);
    EXPECT_EQ(f.signal, 0);
}

// A fault at a function of this program lands in its code section.
TEST(CrashReportTest, FindAddressNamesTheModuleAndSection) {
    // The address of a function in this program stands in for the faulting instruction. Its load
    // address can change from run to run, so the mapping has to be looked up in the process's own
    // map.
    uintptr_t pc = reinterpret_cast<uintptr_t>(&FakeFacts);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    CrashReporter::Facts facts;
    while (std::getline(maps, line)) {
        unsigned long start = 0, end = 0, offset = 0;
        char path[4096] = {};
        // Reads the range, file offset and path, skipping permissions, device and inode. Skipped
        // fields do not count, so a full line gives 4, and a mapping without a path gives 3 and is
        // passed over. The width of 4095 leaves room for the terminating zero.
        if (std::sscanf(line.c_str(), "%lx-%lx %*s %lx %*s %*s %4095s", &start, &end, &offset, path) < 4) continue;
        // The end address is exclusive: it already belongs to whatever is mapped next.
        if (pc < start || pc >= end) continue;
        char hex[32];
        // Addresses are passed as hexadecimal without a prefix, the form that the base 16
        // conversions below read back.
        std::snprintf(hex, sizeof hex, "%lx", (unsigned long)pc);
        facts["PC"] = hex;
        std::snprintf(hex, sizeof hex, "%lx", start);
        facts["MODULE_START"] = hex;
        std::snprintf(hex, sizeof hex, "%lx", offset);
        facts["MODULE_OFFSET"] = hex;
        facts["MODULE"] = path;
    }
    ASSERT_EQ(facts["MODULE"], platform::ProgramPath());
    std::string module;
    uint32_t section = 0, offset = 0;
    ASSERT_TRUE(CrashReporter::FindAddress(facts, module, section, offset));
    EXPECT_EQ(module, platform::ProgramPath());
    uint32_t expectedSection = 0;
    uint64_t within = 0;
    std::string name;
    // Works out the position in the file independently of FindAddress: address - mapping start +
    // mapping offset. For example, 0x5000 in a mapping at 0x4000 with offset 0x1000 is file
    // position 0x2000.
    ASSERT_TRUE(platform::FindElfSection(module, std::stoull(facts["PC"], nullptr, 16) -
                                                     std::stoull(facts["MODULE_START"], nullptr, 16) +
                                                     std::stoull(facts["MODULE_OFFSET"], nullptr, 16),
                                         expectedSection, within, &name));
    EXPECT_EQ(name, ".text");
    EXPECT_EQ(section, expectedSection);
    EXPECT_EQ(offset, uint32_t(within));
    // Zero is also the starting value of the variable, so this rules out a result that was never
    // filled in.
    EXPECT_GT(offset, 0u);
}

}  // namespace

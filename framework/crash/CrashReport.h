#pragma once
// The crash report: one line of elements, in the order the report server
// reads them, with their contents as they stand (no escaping):
//   MODULE, CRASH_ADDRESS, PRODUCT, VERSION, RUNTIME, FULLSCREEN, DXDISPLAY,
//   RESOLUTION, SAFEMODE, OS, DDRAW, D3D8, D3D9, DSOUND, CURRENTOBJECT,
//   CURRENTOPERATION, EXTENDED_INFO.
// The facts come from the crashed program (see CrashReporter); the builder
// only formats them, so it can be tested with any facts at all.

#include <cstdint>
#include <string>

#include "framework/util/String.h"

struct CrashFacts {
    bool haveApp = false;  // without an application the report is "(null)"
    int signal = 0;

    // Where the fault happened: the module, and the section and offset
    // within it when a section of the module holds the address.
    std::string module;
    bool inSection = false;
    uint32_t section = 0;
    uint32_t offset = 0;

    std::string product;
    std::string version;
    uint32_t runSeconds = 0;  // since the application was made
    bool fullscreen = false;
    std::string displayFormat;  // the display format's name
    int32_t width = 0;
    int32_t height = 0;
    bool colour16 = true;  // 16-bit colour mode, else 32-bit
    bool safeMode = false;
    std::string os;
    // The display, 3D, 3D driver and sound library versions.
    std::string ddraw;
    std::string d3d8;
    std::string d3d9;
    std::string dsound;
    std::string currentObject;
    std::string currentOperation;
    std::string extendedInfo;
};

// "hh:mm:ss", the hours not limited to 24.
String FormatRunTime(uint32_t seconds);
// "SSSS:OOOOOOOO" in upper-case hexadecimal; 0000:00000000 outside any section.
String FormatCrashAddress(bool inSection, uint32_t section, uint32_t offset);
// The elements from PRODUCT to EXTENDED_INFO.
String WriteCrashInfo(const CrashFacts& facts);
// The whole report line, or "(null)" without an application.
String BuildCrashReport(const CrashFacts& facts);

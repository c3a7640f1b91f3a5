// The report server's host: the "Crash Report Host" setting, which the
// TRUNDLEBOWL_CRASH_HOST environment variable overrides. Every value is
// written through the settings store in this run's private home folder.
#include "framework/crash/CrashSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/crash/CrashReporter.h"
#include "framework/util/Registry.h"
#include "platform/CrashDialog.h"
#include "platform/SettingsStore.h"
#include "tests/framework/net/TestHttpServer.h"

namespace {

// The override and the settings file both outlive the fixture object, so they are removed before
// and after each test.
class CrashSettingsTest : public testing::Test {
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }

    // No setting and no override, as on a fresh machine.
    static void Forget() {
        unsetenv(CrashSettings::kHostVariable);
        // The result is ignored because a missing file is the normal case.
        std::remove(platform::SettingsStore::DefaultFilePath().c_str());
    }

    // Writes exactly the given bytes, so zeros inside the text and a missing terminator reach the
    // setting as they are. A failed ASSERT returns from this helper only; the calling test goes
    // on.
    static void Store(const std::string& bytes, const char* key = CrashSettings::kSettingsKey) {
        Registry registry;
        registry.SetPath(key);
        registry.Open();
        ASSERT_TRUE(registry.IsOpen());
        registry.WriteData(CrashSettings::kHostValue, bytes.data(), bytes.size());
        registry.Close();
    }

    // One object serves a whole test while the store and the variable change around it, so each
    // call has to give the address as it stands at that moment.
    CrashSettings settings;
};

TEST_F(CrashSettingsTest, WithNeitherSettingNorOverrideThereIsNoAddress) {
    EXPECT_EQ(settings.ReportHost(), "");
    EXPECT_EQ(settings.ReportAddress(), "");
    // An empty override is no override.
    setenv(CrashSettings::kHostVariable, "", 1);
    EXPECT_EQ(settings.ReportAddress(), "");
}

TEST_F(CrashSettingsTest, TheStoredHostGivesTheAddress) {
    struct Case {
        std::string stored;
        std::string address;
    };
    // Strings with zeros give their length, since the literal alone would end at its first zero.
    // The host's 19 characters and the zero make 20; "a", a zero and "junk" make 6, of which only
    // "a" reaches the address.
    const std::vector<Case> cases = {
        {"reports.example.org", "http://reports.example.org/cgi-bin/errorreport.cgi"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080/cgi-bin/errorreport.cgi"},
        // Stored with its terminating zero, or edited by hand with blanks.
        {std::string("reports.example.org\0", 20), "http://reports.example.org/cgi-bin/errorreport.cgi"},
        {"  reports.example.org \r\n", "http://reports.example.org/cgi-bin/errorreport.cgi"},
        {std::string("a\0junk", 6), "http://a/cgi-bin/errorreport.cgi"},
        {"", ""},
        {"   ", ""},
        {std::string(4, '\0'), ""},
        // Far longer than any host name: no host.
        {std::string(CrashSettings::kMaxHost + 1, 'h'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Overwrites the value of the case before; nothing is cleared between cases.
        Store(c.stored);
        EXPECT_EQ(settings.ReportAddress(), c.address);
    }
}

TEST_F(CrashSettingsTest, TheEnvironmentOverridesTheSetting) {
    Store("reports.example.org");
    // Nothing connects to this port, as the test only looks at the address text.
    setenv(CrashSettings::kHostVariable, "127.0.0.1:9", 1);
    EXPECT_EQ(settings.ReportAddress(), "http://127.0.0.1:9/cgi-bin/errorreport.cgi");
    unsetenv(CrashSettings::kHostVariable);
    EXPECT_EQ(settings.ReportAddress(), "http://reports.example.org/cgi-bin/errorreport.cgi");
}

TEST_F(CrashSettingsTest, OnlyTheGamesKeyIsRead) {
    // Same value name under another key, so a lookup that ignored the key would find it.
    Store("reports.example.org", "Quillvane\\SomeOtherGame");
    EXPECT_EQ(settings.ReportAddress(), "");
}

TEST_F(CrashSettingsTest, AReportIsSentToTheStoredHost) {
    TestHttpServer server(TestHttpServer::Answer("<RESULT>OK</RESULT>"));
    ASSERT_TRUE(server.Listening());
    // The override stays unset here, so the port can reach the reporter only through the store.
    Store("127.0.0.1:" + std::to_string(server.Port()));
    // This fixture does not clear dialog records in its SetUp, so the test does it before and
    // after its run.
    platform::ClearRecordedCrashDialogs();
    CrashReporter reporter;
    reporter.SetTitle("Trundlebowl");
    reporter.SetReport("<MODULE>m</MODULE>");
    platform::QueueCrashDialogAnswers({"Send Report", "Close"});
    reporter.RunWindow(reporter.GetReport().TagsToLines());
    platform::ClearRecordedCrashDialogs();
    ASSERT_EQ(server.Requests().size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means that the request
    // begins with this text.
    EXPECT_EQ(server.Requests()[0].rfind("GET http://127.0.0.1:" + std::to_string(server.Port()) +
                                             "/cgi-bin/errorreport.cgi?",
                                         0),
              0u);
    EXPECT_NE(reporter.Status().find("Error report sent successfully!"), std::string::npos) << reporter.Status();
}

}  // namespace

// The settings store: typed values, atomic flush, and damaged files giving defaults, never a crash.
#include "engine/base/Log.h"
#include "engine/storage/Settings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fl::Log::setEcho(false);
        fl::Log::clear();
        dir = fs::temp_directory_path() / ("florimbo-settings-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    fs::path dir;
    fl::Settings s;
};

TEST_F(SettingsTest, ValuesSurviveAFlushAndAReopen) {
    s.open(dir.string());
    s.setFloat("Scale_Ratio", 0.91f);
    s.setBool("Ad_Gravity_Bottom", true);
    s.setInt("count", -7);
    s.setString("name", "a <b> & \"c\"");
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(fs::exists(dir / "settings.xml.tmp"));
    fl::Settings again;
    again.open(dir.string());
    EXPECT_FLOAT_EQ(again.getFloat("Scale_Ratio"), 0.91f);
    EXPECT_TRUE(again.getBool("Ad_Gravity_Bottom"));
    EXPECT_EQ(again.getInt("count"), -7);
    EXPECT_EQ(again.getString("name"), "a <b> & \"c\"");
    EXPECT_EQ(again.getFloat("absent", 2.5f), 2.5f);
    EXPECT_FALSE(again.getBool("name", false)); // the wrong type answers the fallback
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsAndOneLogLine) {
    fs::create_directories(dir);
    for (const char* content : {"<settings><float key=\"x\">1.5</float>", "garbage \x01\x02", "<other/>"}) {
        fl::Log::clear();
        std::ofstream(dir / "settings.xml") << content;
        fl::Settings t;
        t.open(dir.string());
        EXPECT_EQ(t.getFloat("x", 9), 9);
        EXPECT_EQ(fl::Log::lines().size(), 1u);
        EXPECT_TRUE(fl::Log::contains("settings: cannot read"));
    }
}

TEST_F(SettingsTest, MissingFileSaysSoOnceAndUnwritableDirectoryFailsLoudly) {
    s.open(dir.string());
    ASSERT_EQ(fl::Log::lines().size(), 1u);
    EXPECT_NE(fl::Log::lines()[0].find("settings: no \""), std::string::npos) << fl::Log::lines()[0];
    EXPECT_FALSE(s.getBool("Ad_Gravity_Bottom", false));
    fl::Log::clear();
    fs::create_directories(dir.parent_path());
    std::ofstream(dir.string() + "-file") << "x";
    fl::Settings bad;
    bad.open((fs::path(dir.string() + "-file") / "sub").string()); // a file stands where a folder should
    bad.setBool("k", true);
    EXPECT_FALSE(bad.flush());
    EXPECT_TRUE(fl::Log::contains("settings: cannot write"));
    fs::remove(dir.string() + "-file");
}

TEST_F(SettingsTest, AFailedFlushLeavesTheLastGoodFileWhole) {
    s.open(dir.string());
    s.setFloat("Scale_Ratio", 0.5f);
    ASSERT_TRUE(s.flush());
    // Something stands where the temporary file must go: the write fails before the old file is touched.
    fs::create_directories(dir / "settings.xml.tmp");
    s.setFloat("Scale_Ratio", 0.75f);
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(fl::Log::contains("settings: cannot write"));
    fl::Settings again;
    again.open(dir.string());
    EXPECT_FLOAT_EQ(again.getFloat("Scale_Ratio"), 0.5f);
    fs::remove_all(dir);
}

TEST_F(SettingsTest, ValuesWithoutAFolderStayInMemoryAndUnknownEntriesAreSkipped) {
    fl::Settings loose; // never opened
    loose.setBool("Ad_Gravity_Bottom", true);
    EXPECT_FALSE(loose.flush());
    EXPECT_TRUE(loose.getBool("Ad_Gravity_Bottom"));
    fs::create_directories(dir);
    std::ofstream(dir / "settings.xml") << "<settings><float key=\"a\">2</float><colour key=\"b\">red</colour>"
                                           "<int>5</int><bool key=\"c\">true</bool></settings>";
    s.open(dir.string());
    EXPECT_EQ(s.values().size(), 2u);
    EXPECT_FLOAT_EQ(s.getFloat("a"), 2);
    EXPECT_TRUE(s.getBool("c"));
    EXPECT_TRUE(fl::Log::lines().empty());
    fs::remove_all(dir);
}

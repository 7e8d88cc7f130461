// The settings store: typed values, atomic flush, and damaged files giving defaults, never a crash.
#include "FreshFolder.h"
#include "engine/base/Log.h"
#include "engine/storage/Settings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// While alive, this process is held to file permissions even when it runs as root (as CI does):
// the effective capabilities that override them are dropped, and put back at the end.
class HeldToPermissions {
public:
    // Saves the current capability sets before lowering a copy, so the destructor can put back
    // exactly what was there. When the first call fails nothing has been changed, and active_
    // stays false so that nothing is undone later.
    HeldToPermissions() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        // Zero stands for the calling thread, so other threads keep their capabilities.
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        // Version 3 of this interface spreads 64 capability bits over two 32-bit elements, hence
        // arrays of two here and in saved_.
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        // Only the effective bits are cleared. The permitted ones stay, and they are what lets the
        // destructor raise the effective set again. The index picks the element and the remainder
        // picks the bit: CAP_DAC_OVERRIDE is 1, so it clears bit 1 of element 0.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~HeldToPermissions() {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    /// True when file permissions now apply to this process.
    bool holds() const { return active_ || ::geteuid() != 0; }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    // True only once the lowered set is in force. An ordinary user who has no such capabilities is
    // covered by the user id check in holds().
    bool active_ = false;
};
} // namespace

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fl::Log::setEcho(false);
        fl::Log::clear();
        // The folder is only named here, not made. Tests that need a damaged file create it first;
        // the others leave it to the store, or check what a missing one does.
        dir = scratch / "data";
    }
    // Declared before s, so it is destroyed after the store that works inside it.
    fl_test::FreshFolder scratch{"settings-test"};
    fs::path dir;
    fl::Settings s;
};

TEST_F(SettingsTest, ValuesSurviveAFlushAndAReopen) {
    s.open(dir.string());
    s.setFloat("Scale_Ratio", 0.91f);
    s.setBool("Ad_Gravity_Bottom", true);
    s.setInt("count", -7);
    // The markup characters and quotes would break the XML if they were written unescaped.
    s.setString("name", "a <b> & \"c\"");
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(fs::exists(dir / "settings.xml.tmp"));
    // A second store has no values of its own, so what it answers must come from the file.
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
    // Three kinds of damage: a root element that is never closed, text that is not XML, and
    // well-formed XML with the wrong root.
    for (const char* content : {"<settings><float key=\"x\">1.5</float>", "garbage \x01\x02", "<other/>"}) {
        fl::Log::clear();
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before the store opens it.
        std::ofstream(dir / "settings.xml") << content;
        fl::Settings t;
        t.open(dir.string());
        EXPECT_EQ(t.getFloat("x", 9), 9);
        EXPECT_EQ(fl::Log::lines().size(), 1u);
        EXPECT_TRUE(fl::Log::contains("settings: cannot read"));
    }
}

namespace {
// A file that cannot be opened gives an empty string, the same as an empty file, so callers
// compare with text that is not empty.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

// A file that cannot be read is never replaced: it is kept beside as settings.xml.bad, one line says
// so, the store starts from defaults and the next flush writes a fresh file.
TEST_F(SettingsTest, AFileThatCannotBeReadIsKeptBesideAndNeverOverwritten) {
    const std::string cut = slurp(fs::path(FLORIMBO_TEST_DATA) / "settings_cut_off.xml");
    // Without this check a missing fixture would turn the case into an empty file, and the later
    // comparison could pass for the wrong reason.
    ASSERT_FALSE(cut.empty());
    struct Case {
        const char* what;
        bool folder;
    } cases[] = {{"cut off mid-way", false}, {"a folder named settings.xml", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the settings.xml.bad of the previous case, so the one checked below belongs
        // to this case.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.folder) {
            fs::create_directories(dir / "settings.xml");
            // The file inside shows that the folder was moved aside whole, with its contents.
            std::ofstream(dir / "settings.xml" / "inside") << "kept";
        } else {
            std::ofstream(dir / "settings.xml", std::ios::binary) << cut;
        }
        fl::Log::clear();
        fl::Settings t;
        t.open(dir.string());
        // The fallback 1 differs from the 0.5 stored below, so the two reads cannot be confused.
        EXPECT_EQ(t.getFloat("Scale_Ratio", 1), 1);
        ASSERT_EQ(fl::Log::lines().size(), 1u);
        EXPECT_NE(fl::Log::lines()[0].find("settings: cannot read"), std::string::npos) << fl::Log::lines()[0];
        EXPECT_NE(fl::Log::lines()[0].find("settings.xml.bad"), std::string::npos) << fl::Log::lines()[0];
        t.setFloat("Scale_Ratio", 0.5f);
        ASSERT_TRUE(t.flush());
        if (c.folder) EXPECT_EQ(slurp(dir / "settings.xml.bad" / "inside"), "kept");
        else EXPECT_EQ(slurp(dir / "settings.xml.bad"), cut);
        fl::Settings again;
        again.open(dir.string());
        EXPECT_FLOAT_EQ(again.getFloat("Scale_Ratio"), 0.5f);
    }
}

TEST_F(SettingsTest, AnUnreadableFileIsNotReportedMissingNorReplaced) {
    fs::create_directories(dir);
    // Root would otherwise read the file despite its mode, and the failure under test would not
    // happen.
    HeldToPermissions held;
    ASSERT_TRUE(held.holds());
    std::ofstream(dir / "settings.xml") << "<settings><float key=\"Scale_Ratio\">0.9</float></settings>";
    fs::permissions(dir / "settings.xml", fs::perms::none);
    s.open(dir.string());
    ASSERT_EQ(fl::Log::lines().size(), 1u);
    EXPECT_NE(fl::Log::lines()[0].find("settings: cannot read"), std::string::npos) << fl::Log::lines()[0];
    // Moving a file aside needs write permission on its folder, not on the file, so the flush can
    // still succeed.
    ASSERT_TRUE(s.flush());
    // A renamed file keeps its mode, so reading has to be allowed before the contents can be
    // checked. The process owns the file and may change its mode without CAP_FOWNER.
    fs::permissions(dir / "settings.xml.bad", fs::perms::owner_read);
    EXPECT_NE(slurp(dir / "settings.xml.bad").find("0.9"), std::string::npos);
}

TEST_F(SettingsTest, AFileThatCannotBeMovedAsideIsNeverReplaced) {
    fs::create_directories(dir);
    HeldToPermissions held;
    ASSERT_TRUE(held.holds());
    std::ofstream(dir / "settings.xml") << "<settings><float key=";
    // With read and search but no write permission on the folder, the damaged file can be opened
    // but not renamed, and nothing new can be created beside it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    s.open(dir.string());
    s.setFloat("Scale_Ratio", 0.5f);
    EXPECT_FALSE(s.flush());
    // Write permission comes back so the folder can be cleared away later.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(slurp(dir / "settings.xml"), "<settings><float key=");
}

TEST_F(SettingsTest, MissingFileSaysSoOnceAndUnwritableDirectoryFailsLoudly) {
    s.open(dir.string());
    ASSERT_EQ(fl::Log::lines().size(), 1u);
    EXPECT_NE(fl::Log::lines()[0].find("settings: no \""), std::string::npos) << fl::Log::lines()[0];
    EXPECT_FALSE(s.getBool("Ad_Gravity_Bottom", false));
    fl::Log::clear();
    fs::create_directories(dir.parent_path());
    // This makes a plain file named data-file beside the data folder, so no folder can be created
    // beneath it, even by root.
    std::ofstream(dir.string() + "-file") << "x";
    fl::Settings bad;
    bad.open((fs::path(dir.string() + "-file") / "sub").string()); // a file stands where a folder should
    bad.setBool("k", true);
    EXPECT_FALSE(bad.flush());
    EXPECT_TRUE(fl::Log::contains("settings: cannot write"));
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
    // The failed flush carried 0.75. Reading 0.5 from disk shows that the earlier file was left
    // alone.
    fl::Settings again;
    again.open(dir.string());
    EXPECT_FLOAT_EQ(again.getFloat("Scale_Ratio"), 0.5f);
}

TEST_F(SettingsTest, ValuesWithoutAFolderStayInMemoryAndUnknownEntriesAreSkipped) {
    fl::Settings loose; // never opened
    loose.setBool("Ad_Gravity_Bottom", true);
    // With no folder there is nowhere to write, so the flush reports failure, yet the value stays
    // readable.
    EXPECT_FALSE(loose.flush());
    EXPECT_TRUE(loose.getBool("Ad_Gravity_Bottom"));
    fs::create_directories(dir);
    std::ofstream(dir / "settings.xml") << "<settings><float key=\"a\">2</float><colour key=\"b\">red</colour>"
                                           "<int>5</int><bool key=\"c\">true</bool></settings>";
    s.open(dir.string());
    // Of the four entries only a and c count: colour is not a known type, and the int has no key.
    EXPECT_EQ(s.values().size(), 2u);
    EXPECT_FLOAT_EQ(s.getFloat("a"), 2);
    EXPECT_TRUE(s.getBool("c"));
    // The log was last cleared in SetUp, so this covers both the skipped entries and the refused
    // flush of the store that was never opened.
    EXPECT_TRUE(fl::Log::lines().empty());
}

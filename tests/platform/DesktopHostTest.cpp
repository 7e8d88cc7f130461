// The desktop host: requests land in the engine log, and a share copies the screenshot into the
// pictures folder under a dated name that never overwrites an earlier picture.
#include "platform/core/DesktopHost.h"
#include "PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "engine/storage/Settings.h"
#include "platform/core/RecordingHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace fs = std::filesystem;
using platform::DesktopHost;

namespace {

// Sets an environment variable (or removes it) for the life of the object.
class ScopedEnv {
public:
    // Copies the old value into a string, because the pointer from getenv may no longer be good
    // once the variable is changed. A variable that was not set leaves old_ without a value, which
    // differs from one set to an empty string.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Puts back exactly what was found, removing the variable if it did not exist. Several objects
    // for one name must end in the reverse order of their making, as scopes and members do.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the string literals
    // used here do.
    const char* name_;
    std::optional<std::string> old_;
};

// A moment whose local-time name is fixed by the test (TZ is set to UTC).
constexpr std::time_t Moment = 1798035933; // 2026-12-23 14:25:33 UTC

// Tests a DesktopHost called directly, while a recorder is the installed host. What the desktop
// host does itself shows in the folders and the log, and what it sends back to the game shows in
// the recorder.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must exist before the settings open on it. The log is emptied last, so that
        // lines written during the setup are not counted by a test.
        fs::create_directories(writable());
        fl::Settings::instance().open(writable().string());
        platform::setHost(callbacks);
        host.clock = [] { return Moment; };
        host.askGrownUp = [](std::function<void()> proceed) { proceed(); }; // a grown-up who always agrees
        fl::Log::clear();
    }
    void TearDown() override {
        platform::setHost(nullptr);
        // Lets go of the scratch folder before the members, and the folder with them, are
        // destroyed.
        fl::Settings::instance().open("");
    }
    fs::path writable() const { return root.path() / "data"; }
    fs::path pictures() const { return root.path() / "home/Pictures"; }
    void screenshot(const std::string& bytes) {
        platform_test::writeFile(writable() / "Image_Save.png", bytes);
    }
    // Lists the pictures sorted, since a directory is read in no fixed order. A folder not made
    // yet gives an empty list, which is what the tests for "nothing shared" compare with. If the
    // path exists it must be a folder: the iterator throws on a plain file.
    std::vector<std::string> picturesNames() const {
        std::vector<std::string> names;
        if (fs::exists(pictures()))
            for (const auto& e : fs::directory_iterator(pictures()))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The order of these members matters. The root comes first because HOME is built from its
    // path, and it is destroyed last, after the environment has been put back. The host comes
    // after the variables, so it is also constructed under them.
    platform_test::ScratchDir root;
    ScopedEnv tz{"TZ", "UTC"};
    ScopedEnv home{"HOME", (root.path() / "home").string()};
    // With both XDG variables removed and no user-dirs file in the scratch home, the pictures
    // folder falls back to HOME/Pictures, the path pictures() returns.
    ScopedEnv xdgPictures{"XDG_PICTURES_DIR", std::nullopt};
    ScopedEnv xdgConfig{"XDG_CONFIG_HOME", std::nullopt};
    // The share callback goes to the installed host: a recorder stands in for the host log.
    std::shared_ptr<platform::RecordingHost> callbacks = std::make_shared<platform::RecordingHost>();
    DesktopHost host;
};

} // namespace

TEST_F(DesktopHostTest, ShareCopiesThePictureUnderADatedNameAndCallsBack) {
    screenshot("first picture");
    // The agreeing grown-up calls proceed at once, so the copy and the callback are done when this
    // returns.
    host.saveImage("Image_Save.png");
    EXPECT_EQ(picturesNames(), std::vector<std::string>({"Florimbo 2026-12-23 14.25.33.png"}));
    EXPECT_EQ(platform_test::readFile(pictures() / "Florimbo 2026-12-23 14.25.33.png"), "first picture");
    // The callback arrives at the installed host, not at the object that made the copy.
    EXPECT_EQ(callbacks->lines(), std::vector<std::string>({"callback saveShareCallback"}));
    EXPECT_TRUE(fl::Log::contains("Sharing Done"));
    EXPECT_TRUE(fl::Log::contains("host: SaveImageAndroidJNI Image_Save.png"));
    EXPECT_TRUE(fl::Log::contains("Florimbo 2026-12-23 14.25.33.png")) << "the log says where it went";
    EXPECT_TRUE(fs::exists(writable() / "Image_Save.png")) << "the screenshot itself stays";
}

TEST_F(DesktopHostTest, SharesInTheSameSecondNeverOverwrite) {
    screenshot("one");
    host.saveImage("Image_Save.png");
    screenshot("two");
    host.saveImage("Image_Save.png");
    screenshot("three");
    host.saveImage("Image_Save.png");
    // The first copy has the bare name and numbering starts at (2). The bare name sorts last
    // because a space comes before a dot.
    EXPECT_EQ(picturesNames(), std::vector<std::string>({"Florimbo 2026-12-23 14.25.33 (2).png",
                                                         "Florimbo 2026-12-23 14.25.33 (3).png",
                                                         "Florimbo 2026-12-23 14.25.33.png"}));
    EXPECT_EQ(platform_test::readFile(pictures() / "Florimbo 2026-12-23 14.25.33.png"), "one");
    EXPECT_EQ(platform_test::readFile(pictures() / "Florimbo 2026-12-23 14.25.33 (2).png"), "two");
    EXPECT_EQ(platform_test::readFile(pictures() / "Florimbo 2026-12-23 14.25.33 (3).png"), "three");
    EXPECT_EQ(callbacks->count("callback saveShareCallback"), 3);
}

// The callback means a finished share, so it must stay out when there was no file to copy.
TEST_F(DesktopHostTest, MissingScreenshotMakesNoCopyAndNoCallback) {
    host.saveImage("Image_Save.png");
    EXPECT_TRUE(picturesNames().empty());
    EXPECT_TRUE(callbacks->lines().empty());
    EXPECT_FALSE(fl::Log::contains("Sharing Done"));
    int reports = 0;
    // Counted rather than just looked for, so that reporting the same failure twice also fails the
    // test.
    for (const auto& l : fl::Log::lines())
        reports += l.find("host: nothing to share") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(DesktopHostTest, UnusablePicturesFolderIsReportedWithoutCallback) {
    screenshot("picture");
    // A plain file in the folder's place means the folder can be neither created nor written into.
    // picturesNames() is not used in this test, as it would throw on such a path.
    platform_test::writeFile(root.path() / "home/Pictures", "a file where the folder should be");
    host.saveImage("Image_Save.png");
    EXPECT_TRUE(callbacks->lines().empty());
    EXPECT_TRUE(fl::Log::contains("host: cannot share"));
    EXPECT_EQ(platform_test::readFile(root.path() / "home/Pictures"), "a file where the folder should be");
}

TEST_F(DesktopHostTest, GrownUpCheckDecidesWhetherThePictureLeaves) {
    screenshot("picture");
    std::function<void()> pending;
    // Keeps the continuation instead of running it, like a question still open on the screen. The
    // share is then finished by whoever calls it later.
    host.askGrownUp = [&](std::function<void()> proceed) { pending = std::move(proceed); };
    host.saveImage("Image_Save.png");
    EXPECT_TRUE(picturesNames().empty()) << "nothing leaves before the grown-up agrees";
    EXPECT_TRUE(callbacks->lines().empty());
    // Calling an empty function would throw, so the test stops here if the host never asked.
    ASSERT_TRUE(pending);
    pending();
    EXPECT_EQ(picturesNames().size(), 1u);
    EXPECT_EQ(callbacks->lines(), std::vector<std::string>({"callback saveShareCallback"}));
}

// Until the window plugs its check in, the host asks a closed one: nothing leaves, one line says so.
TEST_F(DesktopHostTest, WithNoGrownUpCheckSetNothingIsShared) {
    screenshot("picture");
    // A second host that keeps the check it was constructed with, unlike the fixture's, which was
    // given one that agrees.
    DesktopHost plain;
    plain.clock = host.clock;
    plain.saveImage("Image_Save.png");
    // An empty function is a separate case from the built-in closed check. Both must refuse and
    // log one line each, which makes the two refusals counted below.
    plain.askGrownUp = nullptr;
    plain.saveImage("Image_Save.png");
    EXPECT_TRUE(picturesNames().empty());
    EXPECT_TRUE(callbacks->lines().empty());
    int refusals = 0;
    for (const auto& l : fl::Log::lines()) refusals += l.find("host: no grown-up check to ask") != std::string::npos;
    EXPECT_EQ(refusals, 2);
}

TEST_F(DesktopHostTest, OtherRequestsOnlyWriteTheEngineLog) {
    host.showMore();
    host.mainScreen(true);
    host.sendScreen("Florimbo_HelloWorld");
    host.showBanner();
    host.callMultilang("4");
    host.showMessageBox("AdColony ad Available", "AdColony ad Available");
    for (const char* line : {"host: showMore", "host: mainScreenTrue", "host: sendScreen Florimbo_HelloWorld",
                             "host: adshow", "host: call_multilang 4", "host: message box"})
        EXPECT_TRUE(fl::Log::contains(line)) << line;
    // Only a share calls back into the game, so the recorder stays empty although six requests
    // were made.
    EXPECT_TRUE(callbacks->lines().empty());
    EXPECT_TRUE(picturesNames().empty());
}

TEST(DesktopHostPictures, FolderComesFromTheEnvironmentThenUserDirsThenHome) {
    platform_test::ScratchDir root;
    std::string home = (root.path() / "home").string();
    ScopedEnv homeEnv("HOME", home);
    ScopedEnv configEnv("XDG_CONFIG_HOME", std::nullopt);
    struct Case {
        const char* what;
        // No value removes the variable, while an empty string sets it to nothing; the table has a
        // row for each, and both must fall through to the user-dirs file.
        std::optional<std::string> env;
        std::optional<std::string> userDirs; // contents of ~/.config/user-dirs.dirs
        std::string expected;
    };
    // The rows go down the order of choice: a non-empty variable, then a valid line of the
    // user-dirs file, then Pictures under home. A valid entry is quoted and either absolute or
    // starts with $HOME, which is replaced by the home folder. In the escaped row the file holds a
    // backslash before each inner quote, and the result has the quotes alone.
    const std::vector<Case> cases = {
        {"nothing configured", std::nullopt, std::nullopt, home + "/Pictures"},
        {"environment wins", "/srv/pics", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/srv/pics"},
        {"empty environment is ignored", "", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Bilder"},
        {"home-relative entry", std::nullopt,
         "# written by "
         "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         home + "/Bilder"},
        {"absolute entry", std::nullopt, "XDG_PICTURES_DIR=\"/media/photos\"\n", "/media/photos"},
        {"escaped quote", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n",
         home + "/My \"Pics\""},
        {"commented out", std::nullopt, "#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Pictures"},
        {"relative entry is invalid", std::nullopt, "XDG_PICTURES_DIR=\"Bilder\"\n", home + "/Pictures"},
        {"unquoted entry is invalid", std::nullopt, "XDG_PICTURES_DIR=$HOME/Bilder\n", home + "/Pictures"},
    };
    for (const auto& c : cases) {
        // Removes the file of the row before, or a row without one would read a stale entry. On
        // the first row there is nothing to remove, which is no error.
        fs::remove_all(root.path() / "home/.config");
        if (c.userDirs) platform_test::writeFile(root.path() / "home/.config/user-dirs.dirs", *c.userDirs);
        // Lives for one pass of the loop, so each row starts from the same environment.
        ScopedEnv pictures("XDG_PICTURES_DIR", c.env);
        EXPECT_EQ(DesktopHost::picturesDirectory(), c.expected) << c.what;
    }
}

TEST(DesktopHostPictures, UserDirsFileIsReadFromXdgConfigHome) {
    platform_test::ScratchDir root;
    ScopedEnv homeEnv("HOME", (root.path() / "home").string());
    ScopedEnv pictures("XDG_PICTURES_DIR", std::nullopt);
    ScopedEnv configEnv("XDG_CONFIG_HOME", (root.path() / "conf").string());
    platform_test::writeFile(root.path() / "conf/user-dirs.dirs", "XDG_PICTURES_DIR=\"/elsewhere/pics\"\n");
    platform_test::writeFile(root.path() / "home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/wrong\"\n");
    EXPECT_EQ(DesktopHost::picturesDirectory(), "/elsewhere/pics");
}

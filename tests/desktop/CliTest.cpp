// The program's command line, run as a child process the way outside tests and bug reports use it:
// bad options and bad script lines exit with status 2 and a message; a headless script plays the game,
// writes its logs and dumps, and a piped script answers `dump -` line by line.
#include "FreshFolder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(FLORIMBO_BINARY_DIR) + "/desktop/florimbo";

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CliTest : public ::testing::Test {
protected:
    fl_test::FreshFolder scratch{"cli"};
    fs::path dir = scratch.path();
    /// Runs the program with `args` (shell words), standard input from `input`.
    Outcome run(const std::string& args, const std::string& input = "") {
        fs::path in = dir / "stdin.txt", out = dir / "stdout.txt", err = dir / "stderr.txt";
        std::ofstream(in) << input;
        std::string cmd = "'" + kProgram + "' " + args + " <'" + in.string() + "' >'" + out.string() + "' 2>'" +
                          err.string() + "'";
        int raw = std::system(cmd.c_str());
        Outcome r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }
    std::string common() const {
        return "--headless --seed 3 --assets '" + std::string(FLORIMBO_PACK_DIR) + "' --data-dir '" +
               (dir / "data").string() + "'";
    }
};

TEST_F(CliTest, BadOptionsExitWithStatusTwoAndSayWhy) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--frobnicate", "florimbo: unknown option \"--frobnicate\""},
        {"--seed", "florimbo: --seed needs a value"},
        {"--seed twelve", "florimbo: --seed takes a whole number"},
        {"--size 10x10000000", "florimbo: --size takes WIDTHxHEIGHT"},
        {"--banner 0", "florimbo: --banner takes a percentage from 1 to 100"},
        {"--headless --record x.txt", "florimbo: --record records a window session"},
        {"--headless --assets /nonexistent/pack --script -", "florimbo: no asset pack at \"/nonexistent/pack\""},
        {"--headless --assets DIR --script -", "florimbo: no asset pack at \"DIR\""}, // a folder, but no pack
        {"--headless --script DIR", "florimbo: cannot read the script \"DIR\""},
        {"--headless --host-log /nonexistent/dir/host.txt",
         "florimbo: cannot write the host log \"/nonexistent/dir/host.txt\""},
        {"--headless --sound-log /nonexistent/dir/sound.txt", "florimbo: cannot write the sound log"},
    };
    auto withDir = [&](std::string text) { // DIR: this test's own folder (a folder is no script)
        for (std::size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, dir.string());
        return text;
    };
    for (const Case& c : cases) {
        Outcome r = run(withDir(c.args));
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(withDir(c.message)), std::string::npos) << c.args << "\n" << r.err;
    }
}

// Counts beyond the largest accepted values (one day of waiting or frames, an hour of dragging) are
// refused with the line's number, not wrapped round or run for ever; the largest accepted ones run.
TEST_F(CliTest, CountsOutOfRangeAreRefusedWithTheirLineNumber) {
    std::ifstream lines(fs::path(FLORIMBO_TEST_DATA) / "script_counts_out_of_range.txt");
    int seen = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        ++seen;
        Outcome r = run(common() + " --script -", "frames 1\n" + line + "\nquit\n");
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(("\n" + r.err).find("\nscript:2: "), std::string::npos) << line << "\n" << r.err;
        EXPECT_NE(r.err.find("at most"), std::string::npos) << line << "\n" << r.err;
    }
    EXPECT_EQ(seen, 7);
    Outcome ok = run(common() + " --script -", "frames 0\nwait 0\ndrag 100 100 200 200 0\nquit\n");
    EXPECT_EQ(ok.status, 0) << ok.err;
}

TEST_F(CliTest, BadScriptLineStopsWithItsLineNumber) {
    Outcome r = run(common() + " --script -", "# a comment\n\nwait 0.5\ntap 538\nwait 1\n");
    EXPECT_EQ(r.status, 2);
    // The engine's own log lines may come first (a fresh data directory says so); the error is a line
    // of its own.
    EXPECT_NE(("\n" + r.err).find("\nscript:4: "), std::string::npos) << r.err;
    Outcome missing = run(common() + " --script '" + (dir / "none.txt").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("florimbo: cannot read the script"), std::string::npos) << missing.err;
}

// The splash, a tap on its play sign, and the main menu: logs, dumps and the settings file are real.
TEST_F(CliTest, HeadlessScriptPlaysAndWritesLogsAndDumps) {
    fs::path hostLog = dir / "host.txt", soundLog = dir / "sound.txt", dump = dir / "dump.json";
    std::string script = "wait 1\n"
                         "dump -\n"
                         "tap 538 203\n"
                         "wait 2\n"
                         "host ScaleMyView 89\n"
                         "wait 1\n"
                         "dump " + dump.string() + "\n"
                         "dump -\n"
                         "quit\n"
                         "wait 100\n";
    Outcome r = run(common() + " --host-log '" + hostLog.string() + "' --sound-log '" + soundLog.string() +
                    "' --script -",
                script);
    ASSERT_EQ(r.status, 0) << r.err;
    // Two compact dumps on standard output, one line each.
    std::istringstream lines(r.out);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    EXPECT_FALSE(std::getline(lines, extra)) << "quit stops the script";
    EXPECT_NE(first.find("\"frame\":60"), std::string::npos) << first.substr(0, 200);
    EXPECT_NE(first.find("\"scene\":\"SplashActivity\""), std::string::npos) << first.substr(0, 200);
    EXPECT_NE(second.find("\"scene\":\"HelloWorld\""), std::string::npos) << second.substr(0, 200);
    // The squeeze shrank the scene, and the store keeps the same factor.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(second, m, std::regex("\"scaleY\":([0-9.]+),.*\"Scale_Ratio\":([0-9.]+)")));
    EXPECT_LT(std::stod(m[1]), 0.95);
    EXPECT_GT(std::stod(m[1]), 0.85);
    EXPECT_EQ(m[1], m[2]);
    std::string file = slurp(dump);
    EXPECT_NE(file.find("\"root\""), std::string::npos);
    EXPECT_NE(file.find('\n'), std::string::npos) << "a dump to a file is indented";

    std::string host = slurp(hostLog);
    EXPECT_NE(host.find("setTrackerWithTrackingId "), std::string::npos) << host;
    EXPECT_NE(host.find("sendScreen Florimbo_HelloWorld"), std::string::npos) << host;
    EXPECT_NE(host.find("callback ScaleMyView 89"), std::string::npos) << host;
    std::string sound = slurp(soundLog);
    EXPECT_NE(sound.find("music "), std::string::npos) << sound;
    EXPECT_NE(sound.find(" loop"), std::string::npos) << sound;
    EXPECT_TRUE(fs::exists(dir / "data" / "settings.xml"));
}

// Every field the automation page lists is in the dump: the top level in its order, and each node
// (the scene, layers, sprites, menus...) carries the whole common set.
TEST_F(CliTest, DumpCarriesEveryFieldTheAutomationPageLists) {
    std::string script = "wait 1\ntap 538 203\nwait 2\ndump -\ntap 530 228\nwait 0.75\ndump -\n";
    Outcome r = run(common() + " --script -", script);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string menu, during;
    ASSERT_TRUE(std::getline(lines, menu));
    ASSERT_TRUE(std::getline(lines, during));
    EXPECT_TRUE(std::regex_search(
        menu, std::regex("^\\{\"time\":[0-9.]+,\"frame\":[0-9]+,\"scene\":\"HelloWorld\","
                         "\"transition\":null,\"scaleY\":1,\"state\":\\{\"music\":1,\"type\":0,"
                         "\"Flower_Type\":0,\"Fruit_Type\":0,\"Veg_Type\":0\\},\"settings\":\\{"
                         "\"Scale_Ratio\":1,\"Ad_Gravity_Bottom\":false\\},\"root\":\\{\"type\":\"Scene\",")))
        << menu.substr(0, 300);
    auto count = [&](const std::string& text) {
        int n = 0;
        for (size_t at = menu.find(text); at != std::string::npos; at = menu.find(text, at + 1)) ++n;
        return n;
    };
    int nodes = count("\"type\":\"");
    EXPECT_GT(nodes, 10);
    for (const char* field :
         {"\"x\":", "\"y\":", "\"sx\":", "\"sy\":", "\"rot\":", "\"ax\":", "\"ay\":", "\"z\":", "\"tag\":",
          "\"visible\":", "\"opacity\":", "\"color\":[", "\"flipX\":", "\"flipY\":", "\"actions\":", "\"box\":[",
          "\"children\":["})
        EXPECT_EQ(count(field), nodes) << field;
    EXPECT_EQ(count("\"class\":\"HelloWorld\""), 1);
    EXPECT_GE(count("\"image\":"), count("\"type\":\"Sprite\"") + count("\"type\":\"MenuItem\""));
    EXPECT_EQ(count("\"enabled\":"), count("\"type\":\"Menu\"") + count("\"type\":\"MenuItem\""));
    // The play sign's press, then the level list coming in: the dump names the incoming screen.
    EXPECT_NE(during.find("\"scene\":\"Level_screen\",\"transition\":\"ProgressInOut\""), std::string::npos)
        << during.substr(0, 200);
}

// A script may end on a command that ran a handler with no frame after it; the program still leaves
// nothing behind (the sanitizer build fails the exit otherwise). The back key builds a whole screen.
TEST_F(CliTest, ScriptEndingRightAfterAHandlerFreesWhatItMade) {
    const std::string toLevels = "wait 1\ntap 538 203\nwait 2\ntap 530 200\nwait 3\n";
    for (const std::string& script : {toLevels + "back\n", toLevels + "back\nquit\n", toLevels + "tap 80 620\n"}) {
        SCOPED_TRACE(script);
        Outcome r = run(common() + " --script -", script);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
    }
}

TEST_F(CliTest, SameSeedSameScriptSameDump) {
    std::string script = "wait 1\ntap 538 203\nwait 1.5\ndrag 200 200 800 600 1\nwait 3\ndump -\n";
    Outcome a = run(common() + " --script -", script);
    Outcome b = run(common() + " --script -", script);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, b.out);
}

} // namespace

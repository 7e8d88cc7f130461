// Every file of every fuzz corpus (seeds, and the reproducers of faults found once) replayed through
// the same entry point its fuzz target uses, in the normal build: a crash found once stays fixed. Run
// in the sanitizer build, the same replay checks for leaks and undefined behaviour.
#include "FuzzEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class CorpusReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(CorpusReplay, EveryFileGoesThroughTheEntryWithoutHarm) {
    const std::string target = GetParam();
    fuzz::Entry entry = fuzz::entryNamed(target);
    ASSERT_NE(entry, nullptr);
    fs::path dir = fs::path(FLORIMBO_FUZZ_CORPUS) / target;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    EXPECT_GE(files.size(), 3u) << "a seed corpus of a few files";
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        std::ifstream in(f, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        entry(bytes.data(), bytes.size());
    }
    // The empty input and a lone byte are the first things any fuzzer tries.
    const uint8_t one = 0xff;
    entry(nullptr, 0);
    entry(&one, 1);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::Values("plist", "png", "settings", "script"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// The reproducers of the faults fixed in the readers are in the corpora, so they are replayed above.
TEST(CorpusReplayFiles, TheReproducersAreInTheCorpora) {
    const std::set<std::string> reproducers[] = {
        {"particle_out_of_range.plist", "particle_emitter_type_1e30.plist", "particle_lifespan_1e-30.plist",
         "particle_grown_huge.plist"},
        {"png_cut_in_half.png", "png_claims_16384_square.png"},
        {"settings_cut_off.xml"},
        {"script_counts_out_of_range.txt"}};
    const char* targets[] = {"plist", "png", "settings", "script"};
    for (int i = 0; i < 4; ++i)
        for (const std::string& name : reproducers[i])
            EXPECT_TRUE(fs::is_regular_file(fs::path(FLORIMBO_FUZZ_CORPUS) / targets[i] / name)) << name;
}

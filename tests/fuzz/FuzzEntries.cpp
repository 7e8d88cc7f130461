// FuzzEntries: one reader of outside data per entry, quiet and self-contained.
#include "FuzzEntries.h"

#include "FreshFolder.h"

#include "app/automation/ScriptRunner.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/media/Files.h"
#include "engine/media/ParticleDescription.h"
#include "engine/media/PropertyList.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/storage/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fuzz {

namespace {

// Quiet logs that do not grow for the life of a long fuzzing run; what the last input made and nobody
// kept goes, as it does at the end of each of the game's frames.
void quiet() {
    fl::Log::setEcho(false);
    fl::Log::clear();
    fl::AutoreleasePool::instance().drain();
}

// At the end of each entry, the same frame's end.
struct FrameEnd {
    ~FrameEnd() { fl::AutoreleasePool::instance().drain(); }
};

// A folder of this process's own for the files an entry must write, removed at exit.
const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path made = fl_test::makeFreshFolder("fuzz");
        static struct Remover {
            std::filesystem::path p;
            ~Remover() {
                std::error_code ec;
                if (!p.empty()) std::filesystem::remove_all(p, ec);
            }
        } remover{made};
        return made;
    }();
    return dir;
}

} // namespace

void propertyList(const uint8_t* data, std::size_t size) {
    quiet();
    FrameEnd frameEnd;
    fl::PlistValue root;
    std::string why;
    if (!fl::PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), root, why)) return;
    // The picture is looked up in an empty folder, so only the embedded image is read.
    fl::Files::setAssetDirectory(scratch().string());
    fl::ParticleDescription d;
    fl::ParticleDescription::fromPlist(root, "fuzz.plist", d, why);
    d.emissionRate();
    fl::TextureCache::instance().removeAllTextures();
}

void png(const uint8_t* data, std::size_t size) {
    quiet();
    FrameEnd frameEnd;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string why;
    fl::Texture::decodePngMemory(std::vector<uint8_t>(data, data + size), w, h, rgba, why);
}

void settings(const uint8_t* data, std::size_t size) {
    quiet();
    FrameEnd frameEnd;
    std::filesystem::path dir = scratch() / "settings";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    std::ofstream(dir / "settings.xml", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    fl::Settings store;
    store.open(dir.string());
    store.getFloat("Scale_Ratio");
    store.setBool("Ad_Gravity_Bottom", true);
    store.flush();
}

void script(const uint8_t* data, std::size_t size) {
    quiet();
    FrameEnd frameEnd;
    static fl::HeadlessDriver driver({1024, 768}); // no game is running: only the reader is under test
    automation::ScriptRunner runner(driver);
    std::ostringstream out, errors;
    runner.setOutput(&out);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Files named by the script would land anywhere: write them into the scratch folder only.
        std::istringstream words(line);
        std::string cmd, arg;
        words >> cmd >> arg;
        if ((cmd == "dump" || cmd == "shot") && arg != "-") line = cmd + " " + (scratch() / "out").string();
        // A bad line is reported and the rest still read (the program would stop there): more to fuzz.
        if (runner.runLine(line, ++lineNo, errors) == automation::ScriptRunner::Result::Quit) break;
    }
    driver.cancelAll();
}

Entry entryNamed(const std::string& target) {
    if (target == "plist") return propertyList;
    if (target == "png") return png;
    if (target == "settings") return settings;
    if (target == "script") return script;
    return nullptr;
}

} // namespace fuzz

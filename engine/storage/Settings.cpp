// Settings store: load and atomic flush of settings.xml.
#include "engine/storage/Settings.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>
#include <unistd.h>

namespace fl {

Settings& Settings::instance() {
    static Settings s;
    return s;
}

std::string Settings::filePath() const { return (std::filesystem::path(dir_) / "settings.xml").string(); }

void Settings::open(const std::string& writableDirectory) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    dir_ = writableDirectory;
    values_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(filePath(), ec)) {
        Log::write("settings: no \"%s\" yet; starting from defaults", filePath().c_str());
        return;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_file(filePath().c_str());
    pugi::xml_node root = doc.child("settings");
    if (!ok || !root) {
        Log::write("settings: cannot read \"%s\": %s; starting from defaults", filePath().c_str(),
                   ok ? "no <settings> element" : ok.description());
        return;
    }
    for (pugi::xml_node n : root.children()) {
        std::string key = n.attribute("key").as_string();
        if (key.empty()) continue;
        std::string kind = n.name();
        if (kind == "float") values_[key] = n.text().as_float();
        else if (kind == "bool") values_[key] = n.text().as_bool();
        else if (kind == "int") values_[key] = n.text().as_int();
        else if (kind == "string") values_[key] = std::string(n.text().as_string());
    }
}

float Settings::getFloat(const std::string& key, float fallback) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return fallback;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return fallback;
}

int Settings::getInt(const std::string& key, int fallback) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Settings::setFloat(const std::string& key, float value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    values_[key] = value;
}
void Settings::setBool(const std::string& key, bool value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    values_[key] = value;
}
void Settings::setInt(const std::string& key, int value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    values_[key] = value;
}
void Settings::setString(const std::string& key, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    values_[key] = value;
}

bool Settings::flush() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (dir_.empty()) return false; // no writable directory chosen: values stay in memory only
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("settings");
    for (const auto& [key, value] : values_) {
        const char* kind = std::visit(
            [](auto&& v) -> const char* {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) return "float";
                else if constexpr (std::is_same_v<T, bool>) return "bool";
                else if constexpr (std::is_same_v<T, int>) return "int";
                else return "string";
            },
            value);
        pugi::xml_node n = root.append_child(kind);
        n.append_attribute("key") = key.c_str();
        std::visit(
            [&](auto&& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) n.text().set(v.c_str());
                else n.text().set(v);
            },
            value);
    }
    std::string path = filePath();
    std::string tmp = path + ".tmp";
    if (!doc.save_file(tmp.c_str())) {
        Log::write("settings: cannot write \"%s\": %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::write("settings: cannot replace \"%s\": %s", path.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace fl

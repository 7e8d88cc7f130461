// Settings: the key-value store the game keeps across runs (float, bool, int, string).
// Values live in memory; flush() writes them atomically (temporary file, fsync, then rename) to
// "settings.xml" in the writable directory. A missing file gives defaults and one log line. A file that
// cannot be read (damaged, cut off, unreadable, not a regular file) is never overwritten: it is renamed
// to "settings.xml.bad" beside it, one log line says so, and the store starts from defaults (if it
// cannot be moved, flush refuses to replace it). Depends on base (log) and pugixml.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace fl {

class Settings {
public:
    /// The process-wide store.
    static Settings& instance();

    /// Chooses the writable directory and loads what was stored there. Creates the directory on flush.
    void open(const std::string& writableDirectory);
    const std::string& writableDirectory() const { return dir_; }
    std::string filePath() const;

    float getFloat(const std::string& key, float fallback = 0.0f) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    void setFloat(const std::string& key, float value);
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    /// Writes every value to the file; false (and one log line) if it could not.
    bool flush();
    /// Forgets every value in memory (tests).
    void clear() { values_.clear(); }

    using Value = std::variant<float, bool, int, std::string>;
    const std::map<std::string, Value>& values() const { return values_; }

private:
    std::string dir_;
    std::map<std::string, Value> values_;
    bool keep_ = false; // the file on disk could not be read nor moved aside: never replace it
    // The host may write a value from its own thread (the video-advert callbacks).
    mutable std::recursive_mutex mutex_;
};

} // namespace fl

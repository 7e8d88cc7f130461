// The entry points the fuzz targets and the corpus replay test share: each takes any bytes, runs one
// of the game's readers of outside data on them, and must never crash, leak or hang.
//   plist: the property-list reader, then the particle-description reader on what it parsed;
//   png: PNG decoding from memory; settings: the settings store opening a file of those bytes;
//   script: the automation script reader, line by line, on a headless driver with no game.
// Depends on engine (media, storage, runtime) and app/automation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

void propertyList(const uint8_t* data, std::size_t size);
void png(const uint8_t* data, std::size_t size);
void settings(const uint8_t* data, std::size_t size);
void script(const uint8_t* data, std::size_t size);

/// The entry of a target by its name ("plist", "png", "settings", "script"); null if unknown.
using Entry = void (*)(const uint8_t*, std::size_t);
Entry entryNamed(const std::string& target);

} // namespace fuzz

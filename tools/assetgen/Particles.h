// assetgen: writes a particle description for one manifest row.
#pragma once

#include "Recipe.h"

#include <string>

namespace assetgen {

// Fills out with the plist text; false with err set for an unknown recipe or a row without a texture.
bool particlePlist(const Row& row, std::string& out, std::string& err);

} // namespace assetgen

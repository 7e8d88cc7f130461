// Position units from the director's window size.
#include "app/ScreenUnits.h"

#include "engine/runtime/Director.h"

namespace screen_units {
float posX() { return fl::Director::instance().winSize().width * 0.0009765625f; }
float posY() { return fl::Director::instance().winSize().height / 768.0f; }
float designScale() { return (posX() + posY()) / 2.0f; }
} // namespace screen_units

/*
 * Checks that a sprite made from a missing file still exists, with zero width.
 */
#include "engine/scene/Sprite.h"
#include <gtest/gtest.h>
TEST(Smoke, SpriteOfMissingFileIsEmpty) {
    fl::Sprite* s = fl::Sprite::create("nope.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->contentSize().width, 0);
}

// Every engine test ends the way a frame ends: whatever a test made autoreleased and nobody kept is
// let go when the test is over, as the frame's end would have, so a sanitizer run reports only the
// objects that really lost their owner. Registered before the tests start.
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

class DrainPoolAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { fl::AutoreleasePool::instance().drain(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return true;
}();

} // namespace

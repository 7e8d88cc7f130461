// ZAVArray and ZAVString: contents, the null-terminated object lists, and who owns which reference.
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVString.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A Ref that tells when it is freed.
class Probe : public fl::Ref {
public:
    // The counter is held by pointer and bumped in the destructor, so it must outlive the probe. A
    // test keeps it as a local int and frees or drains its probes before leaving.
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_;
};

// The autorelease pool and the log are shared by the whole process, so each test starts with both
// emptied. Otherwise a reference pooled by an earlier test, or a line it logged, could change the
// counts and searches here.
class ZAVArrayStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Draining comes before the log is cleared, so lines written while leftovers are freed are
        // wiped too.
        fl::AutoreleasePool::instance().drain();
        fl::Log::setEcho(false);
        fl::Log::clear();
    }
    void TearDown() override { fl::AutoreleasePool::instance().drain(); }
    static std::size_t pooled() { return fl::AutoreleasePool::instance().size(); }
    static void drain() { fl::AutoreleasePool::instance().drain(); }
};

TEST_F(ZAVArrayStringTest, StringIsOwnedByItsCallerNotThePool) {
    // Pool sizes are compared with a reading taken just before the call, not with a fixed number.
    std::size_t before = pooled();
    ZAVString* s = ZAVString::string("seed1.png");
    EXPECT_EQ(pooled(), before);
    EXPECT_EQ(s->referenceCount(), 1);
    // Had the string been in the pool, this drain would have dropped its single reference and
    // freed it. The count of 1 is therefore the caller's, who has to release it.
    drain();
    EXPECT_EQ(s->referenceCount(), 1);
    EXPECT_STREQ(s->fetchstring(), "seed1.png");
    s->applystring("seed2.png");
    EXPECT_STREQ(s->fetchstring(), "seed2.png");
    s->release();

    // A null text gives a real, empty string object, which still has to be released like the
    // others.
    ZAVString* fromNull = ZAVString::string(static_cast<const char*>(nullptr));
    EXPECT_STREQ(fromNull->fetchstring(), "");
    fromNull->release();
}

TEST_F(ZAVArrayStringTest, StringWithFormatIsAutoreleased) {
    std::size_t before = pooled();
    ZAVString* s = ZAVString::stringWithFormat("germs_blast_%d.png", 3);
    EXPECT_STREQ(s->fetchstring(), "germs_blast_3.png");
    EXPECT_EQ(pooled(), before + 1);
    // The retain raises the count to 2, so the drain brings it to 1 instead of freeing the string.
    // Without it, reading s after the drain would touch freed memory.
    s->retain();
    drain();
    EXPECT_EQ(s->referenceCount(), 1); // only our own reference is left
    s->release();

    // These strings are not kept in a variable: the pool holds them until the next drain, so the
    // characters stay valid while they are compared.
    EXPECT_STREQ(ZAVString::stringWithFormat("%s_%02d_%.1f", "Blue_Bird", 7, 0.5)->fetchstring(),
                 "Blue_Bird_07_0.5");
    EXPECT_STREQ(ZAVString::stringWithFormat("plain.png")->fetchstring(), "plain.png");
    EXPECT_STREQ(ZAVString::stringWithFormat("%s", "")->fetchstring(), "");
    // Longer than any fixed buffer a formatter might use.
    std::string longText(5000, 'g');
    EXPECT_EQ(std::string(ZAVString::stringWithFormat("%s.png", longText.c_str())->fetchstring()),
              longText + ".png");
}

TEST_F(ZAVArrayStringTest, SetObjectsStopsAtTheFirstNull) {
    // With a null in first place there is no array at all: the result is null, not an empty array,
    // whatever follows it.
    EXPECT_EQ(ZAVArray::setObjects(nullptr), nullptr);
    EXPECT_EQ(ZAVArray::setObjects(nullptr, ZAVString::stringWithFormat("a")), nullptr);

    ZAVString* a = ZAVString::stringWithFormat("a.png");
    ZAVString* b = ZAVString::stringWithFormat("b.png");
    ZAVString* c = ZAVString::stringWithFormat("c.png");
    // Read after the three strings have joined the pool, so the increase of 1 is the array alone.
    std::size_t before = pooled();
    ZAVArray* two = ZAVArray::setObjects(a, b, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(pooled(), before + 1); // autoreleased
    ASSERT_EQ(two->fetchObjectCount(), 2u);
    EXPECT_EQ(two->fetchObject(0), a);
    EXPECT_EQ(two->fetchObject(1), b);
    EXPECT_EQ(a->referenceCount(), 2); // the pool's and the array's

    // The list ends at the null between a and c. c's count staying at 1, the pool's reference,
    // shows that the array did not retain it.
    ZAVArray* cut = ZAVArray::setObjects(a, nullptr, c, nullptr);
    ASSERT_EQ(cut->fetchObjectCount(), 1u);
    EXPECT_EQ(cut->fetchObject(0), a);
    EXPECT_EQ(c->referenceCount(), 1);

    // A list with no closing null ends after its last argument.
    ZAVArray* one = ZAVArray::setObjects(c);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->fetchObjectCount(), 1u);
}

TEST_F(ZAVArrayStringTest, TheArrayRetainsItsObjectsAndReleasesThemWhenItGoes) {
    int deaths = 0;
    auto* first = new Probe(&deaths);
    auto* second = new Probe(&deaths);
    auto* array = new ZAVArray();
    EXPECT_EQ(array->fetchObjectCount(), 0u);
    array->setObject(first);
    array->setObject(second);
    EXPECT_EQ(first->referenceCount(), 2);
    // Each probe goes from 2 to 1, which leaves the array as the owner. The two pointers may be
    // used from here on just as long as the array lives.
    first->release();
    second->release();
    EXPECT_EQ(deaths, 0);
    ASSERT_EQ(array->fetchObjectCount(), 2u);
    EXPECT_EQ(array->fetchObject(1), second);

    array->release();
    EXPECT_EQ(deaths, 2);

    // Arrays made by setObjects go with the pool.
    ZAVArray::setObjects(new Probe(&deaths), nullptr)
        ->fetchObject(0)
        ->release(); // leave the array as sole owner
    // The probe began with the reference from new plus the array's. One was given back, and the
    // array itself waits in the pool, so the third death comes with the drain.
    EXPECT_EQ(deaths, 2);
    drain();
    EXPECT_EQ(deaths, 3);
}

TEST_F(ZAVArrayStringTest, BadIndexAndNullObjectAreRefusedWithAnAssertion) {
    auto* array = new ZAVArray();
    array->setObject(nullptr);
    EXPECT_EQ(array->fetchObjectCount(), 0u);
    EXPECT_TRUE(fl::Log::contains("Assert failed: ZAVArray::setObject: the object is null"));

    ZAVString* s = ZAVString::stringWithFormat("x");
    array->setObject(s);
    // With one object stored, index 1 equals the count and is the first one out of range. The call
    // logs and returns null, and the array stays usable, as index 0 shows.
    EXPECT_EQ(array->fetchObject(1), nullptr);
    EXPECT_TRUE(fl::Log::contains("Assert failed: ZAVArray::fetchObject: index out of range"));
    EXPECT_EQ(array->fetchObject(0), s);
    array->release();
}

} // namespace

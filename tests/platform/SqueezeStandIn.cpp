// The squeeze as these tests see it: the real one needs a director and a running scene, so the
// platform tests link this stand-in, which only records what the host callback handed over.
#include "PlatformTestSupport.h"
#include "platform/core/demoClass.h"

std::vector<std::string>& platform_test::squeezeCalls() {
    static std::vector<std::string> calls;
    return calls;
}

void demoClass::hostScaleCallback(const char* text) {
    platform_test::squeezeCalls().push_back(text ? text : "(null)");
}

void demoClass::ScaleMyView_Global() {}

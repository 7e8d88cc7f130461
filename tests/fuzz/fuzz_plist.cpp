// libFuzzer target: the plist entry (see FuzzEntries.h). Built only with -DFLORIMBO_FUZZ=ON under clang.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::entryNamed("plist")(data, size);
    return 0;
}

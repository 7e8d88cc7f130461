// DelayTime.
#include "engine/action/Delay.h"

namespace fl {

// Makes a timed action with an empty update(), leaving only its duration.
DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

} // namespace fl

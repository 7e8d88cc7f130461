// GoogleAnalytics requests: forwarded to the installed host.
#include "platform/core/GoogleAnalytics.h"

#include "platform/core/Host.h"

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    platform::host().setTrackerWithTrackingId(id);
}

void GoogleAnalytics::sendScreen(const std::string& name) {
    platform::host().sendScreen(name);
}

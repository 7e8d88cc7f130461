// GoogleAnalytics: the analytics requests (tracker set-up and screen reports), sent through the host.
#pragma once

#include <string>

class GoogleAnalytics {
public:
    /// Sets the tracker's property id; made once at start-up.
    static void setTrackerWithTrackingId(const std::string& id);
    /// Reports one screen view ("Florimbo_" followed by the scene class name).
    static void sendScreen(const std::string& name);
};

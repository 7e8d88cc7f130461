// LineHost: the host-log line of each request, then the forward to the wrapped host.
#include "platform/core/LineHost.h"

namespace platform {

// Writes requests and callbacks as text through line(), which a subclass such as DesktopHost
// directs to its output, then passes the same call to next_. The line comes first, so it is
// written before the wrapped host acts. next_ may be null, in which case the call ends after its
// line.
std::string LineHost::callbackLine(const std::string& name, const std::string& argument) {
    return argument.empty() ? "callback " + name : "callback " + name + " " + argument;
}

void LineHost::showMore() {
    line("showMore");
    if (next_) next_->showMore();
}

void LineHost::hideMore() {
    line("hideMore");
    if (next_) next_->hideMore();
}

void LineHost::mainScreen(bool allowed) {
    line(allowed ? "mainScreenTrue" : "mainScreenFalse");
    if (next_) next_->mainScreen(allowed);
}

void LineHost::getInstance() {
    line("getInstance");
    if (next_) next_->getInstance();
}

void LineHost::showInterstitialAd() {
    line("showInterstitialAd");
    if (next_) next_->showInterstitialAd();
}

void LineHost::saveImage(const std::string& fileName) {
    // The logged word differs from the method name here, as it does for the banner calls and
    // callMultilang.
    line("SaveImageAndroidJNI " + fileName);
    if (next_) next_->saveImage(fileName);
}

void LineHost::setTrackerWithTrackingId(const std::string& id) {
    line("setTrackerWithTrackingId " + id);
    if (next_) next_->setTrackerWithTrackingId(id);
}

void LineHost::sendScreen(const std::string& name) {
    line("sendScreen " + name);
    if (next_) next_->sendScreen(name);
}

void LineHost::showBanner() {
    line("adshow");
    if (next_) next_->showBanner();
}

void LineHost::hideBanner() {
    line("adhide");
    if (next_) next_->hideBanner();
}

void LineHost::callMultilang(const std::string& code) {
    line("call_multilang " + code);
    if (next_) next_->callMultilang(code);
}

void LineHost::showAdColonyVideoAd() {
    line("showAdColonyVideoAd");
    if (next_) next_->showAdColonyVideoAd();
}

// The one call that writes no line: without a wrapped host it does nothing unless a subclass
// overrides it.
void LineHost::showMessageBox(const std::string& title, const std::string& text) {
    if (next_) next_->showMessageBox(title, text);
}

void LineHost::noteCallback(const std::string& name, const std::string& argument) {
    // An empty argument leaves no trailing space: name "a" gives "callback a", and with argument
    // "b" it gives "callback a b".
    line(callbackLine(name, argument));
    if (next_) next_->noteCallback(name, argument);
}

} // namespace platform

// The process-wide host: a silent one until the front end installs a real host.
#include "platform/core/Host.h"

#include <utility>

namespace platform {
namespace {

// Takes every request and does nothing: what the game runs beside before (or without) a real host.
class SilentHost final : public Host {
public:
    void showMore() override {}
    void hideMore() override {}
    void mainScreen(bool) override {}
    void getInstance() override {}
    void showInterstitialAd() override {}
    void saveImage(const std::string&) override {}
    void setTrackerWithTrackingId(const std::string&) override {}
    void sendScreen(const std::string&) override {}
    void showBanner() override {}
    void hideBanner() override {}
    void callMultilang(const std::string&) override {}
    void showAdColonyVideoAd() override {}
    void showMessageBox(const std::string&, const std::string&) override {}
    void noteCallback(const std::string&, const std::string&) override {}
};

std::shared_ptr<Host>& current() {
    static std::shared_ptr<Host> installed = std::make_shared<SilentHost>();
    return installed;
}

} // namespace

Host& host() {
    return *current();
}

void setHost(std::shared_ptr<Host> host) {
    // Keep the old host alive until the new one is in place: a request made while it is being
    // destroyed still finds a host.
    std::shared_ptr<Host> previous = std::move(current());
    current() = host ? std::move(host) : std::make_shared<SilentHost>();
}

} // namespace platform

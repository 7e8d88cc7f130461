// LineHost: the common base of the hosts that keep the host log. It turns every request and every
// noted callback into one line ("showMore", "sendScreen Florimbo_HelloWorld",
// "callback ScaleMyView 89", ...), hands the line to the subclass, then forwards the call to the
// wrapped host, if there is one. Message boxes are forwarded but make no line.
#pragma once

#include "platform/core/Host.h"

#include <memory>
#include <string>

namespace platform {

class LineHost : public Host {
public:
    /// The line a noted callback makes: "callback NAME" or "callback NAME ARG".
    static std::string callbackLine(const std::string& name, const std::string& argument);

    void showMore() override;
    void hideMore() override;
    void mainScreen(bool allowed) override;
    void getInstance() override;
    void showInterstitialAd() override;
    void saveImage(const std::string& fileName) override;
    void setTrackerWithTrackingId(const std::string& id) override;
    void sendScreen(const std::string& name) override;
    void showBanner() override;
    void hideBanner() override;
    void callMultilang(const std::string& code) override;
    void showAdColonyVideoAd() override;
    void showMessageBox(const std::string& title, const std::string& text) override;
    void noteCallback(const std::string& name, const std::string& argument) override;

    /// The host every call is forwarded to after its line (may be null).
    const std::shared_ptr<Host>& next() const { return next_; }

protected:
    explicit LineHost(std::shared_ptr<Host> next) : next_(std::move(next)) {}
    /// Receives each line, without a line break, before the call is forwarded.
    virtual void line(const std::string& text) = 0;

private:
    std::shared_ptr<Host> next_;
};

} // namespace platform

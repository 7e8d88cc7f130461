// AlertView: building the box, its entrance and the button taps.
#include "toolkit/AlertView.h"

#include "engine/runtime/Director.h"
#include "toolkit/ZAVActions.h"

namespace {
// Builds a modal-style message box from sprites, labels and a two-button menu, animates it in, and
// on a tap calls the caller's function and removes the box. The backdrop and body hang on the
// layer, while the texts and buttons hang on the body and so scale with it. Both button callbacks
// go through close(), which queues the call and then the clean-up as one sequence. The font name
// is shared by all boxes and read during init, so it has to be set before create().
std::string& fontSetting() {
    static std::string name = "Marker Felt";
    return name;
}
// Turns a null text into an empty one, since building a std::string from null is undefined.
const char* text(const char* s) {
    return s ? s : "";
}
} // namespace

void AlertView::setFontName(const std::string& name) {
    fontSetting() = name;
}
const std::string& AlertView::fontName() {
    return fontSetting();
}

// Returns null if init fails. Otherwise the box is autoreleased, so the caller has to add it to a
// parent or retain it before the pool drains.
AlertView* AlertView::create(const char* title, const char* message, const char* button1, const char* button2,
                             fl::Ref* target, fl::SEL_CallFuncO button1Function,
                             fl::SEL_CallFuncO button2Function) {
    auto* alert = new AlertView();
    if (!alert->init(title, message, button1, button2, target, button1Function, button2Function)) {
        delete alert;
        return nullptr;
    }
    alert->autorelease();
    return alert;
}

AlertView::~AlertView() = default;

bool AlertView::init(const char* title, const char* message, const char* button1, const char* button2,
                     fl::Ref* target, fl::SEL_CallFuncO button1Function, fl::SEL_CallFuncO button2Function) {
    if (!fl::Layer::init()) return false;
    target_ = target;
    function1_ = button1Function;
    function2_ = button2Function;
    setTouchEnabled(true);
    const fl::Size win = fl::Director::instance().winSize();
    setPosition(win.width / 2, win.height / 2);
    const std::string& font = fontName();

    backdrop_ = fl::Sprite::create("alertbg.png");
    backdrop_->setPosition(0, 0);
    backdrop_->setColor({255, 0, 0});
    // Starts fully transparent; the fade at the end of init brings it to 225 within 0.1 s.
    backdrop_->setOpacity(0);
    addChild(backdrop_, kBackdropZ);

    body_ = fl::Sprite::create("alert_body.png");
    body_->setPosition(0, 0);
    addChild(body_, kBodyZ);
    const fl::Size bodySize = body_->contentSize();

    button1_ = fl::MenuItemImage::create("alert_button1.png", "alert_button1.png", this,
                                         menu_selector(AlertView::button1Callback));
    button2_ = fl::MenuItemImage::create("alert_button1.png", "alert_button1.png", this,
                                         menu_selector(AlertView::button2Callback));
    buttons_ = fl::Menu::createWithItems({button1_, button2_});
    buttons_->alignItemsHorizontallyWithPadding(7);
    const fl::Size buttonSize = button1_->contentSize();
    // Half the button height plus 16 leaves a 16-point gap below the row: for a button 40 high the
    // centre is at 36 and the lower edge at 16.
    buttons_->setPosition(bodySize.width / 2, buttonSize.height / 2 + 16);
    body_->addChild(buttons_);

    title_ = fl::Label::create(text(title), font, 25);
    title_->setPosition(bodySize.width / 2, bodySize.height - 40);
    body_->addChild(title_);

    // The text wraps at 20 points less than the body's width, which leaves 10 on either side.
    message_ = fl::Label::create(text(message), font, 20, fl::Size(bodySize.width - 20, 0),
                                 fl::TextAlignment::Center);
    message_->setPosition(bodySize.width / 2, bodySize.height - 100);
    body_->addChild(message_);

    label1_ = fl::Label::create(text(button1), font, 20);
    label1_->setColor({0, 0, 0});
    label1_->setPosition(buttonSize.width / 2, buttonSize.height / 2 + 6);
    button1_->addChild(label1_);

    label2_ = fl::Label::create(text(button2), font, 20);
    label2_->setColor({0, 0, 0});
    label2_->setPosition(button2_->contentSize().width / 2, button2_->contentSize().height / 2 + 6);
    button2_->addChild(label2_);

    backdrop_->runAction(ZAVFadeTo::applyFade(0.1f, 225));
    // A pop-in of 0.3 s in all: up to 1.1, down to 0.9, then to the exact size. The null pointer
    // ends the list.
    body_->runAction(ZAVSequence::applySequence(ZAVScaleTo::applyScale(0.15f, 1.1f),
                                                ZAVScaleTo::applyScale(0.1f, 0.9f),
                                                ZAVScaleTo::applyScale(0.05f, 1.0f), nullptr));
    return true;
}

void AlertView::close(fl::SEL_CallFuncO function) {
    // Two taps before the box is gone (both buttons, or two fingers) must not call twice.
    if (closing_) return;
    closing_ = true;
    // The function receives target_ as its argument, not the tapped button. Without a target or
    // function, blank takes its place, so the sequence keeps its two steps. The casts give both
    // branches one type.
    fl::FiniteTimeAction* call =
        target_ && function
            ? static_cast<fl::FiniteTimeAction*>(ZAVCallFuncO::create(target_, function, target_))
            : static_cast<fl::FiniteTimeAction*>(
                  ZAVCallFunc::create(this, callfunc_selector(AlertView::blank)));
    // The order matters: the caller's function runs while the box is still in place, and only then
    // is the box removed.
    runAction(ZAVSequence::applySequence(
        call, ZAVCallFunc::create(this, callfunc_selector(AlertView::cleanUpCallback)), nullptr));
}

void AlertView::button1Callback(fl::Ref* sender) {
    close(function1_);
}

void AlertView::button2Callback(fl::Ref* sender) {
    close(function2_);
}

// Runs as the last step of the sequence. If the parent held the last lasting reference, the box
// may be destroyed by this, so no member should be used after the removal.
void AlertView::cleanUpCallback() {
    removeFromParent(true);
}

// ZAVProgressTimerMulti: the state table and the picture switch; ZAVProgressBar.
#include "toolkit/ZAVProgressTimerMulti.h"

#include "toolkit/ZAVNodeAccessors.h"

// Keeps one sprite per state, retained in addState and released in the destructor, and shows the
// one whose range holds the percentage. The shown state's range is cached, so setPercentage
// searches the table only when the value leaves it. addProgressBar adds its single state before it
// sets the percentage, so the range is known by then.
ZAVProgressTimerMulti* ZAVProgressTimerMulti::create() {
    auto* timer = new ZAVProgressTimerMulti();
    timer->autorelease();
    return timer;
}

ZAVProgressTimerMulti::~ZAVProgressTimerMulti() {
    for (ProgressStates& s : states_)
        s.sprite->release();
}

void ZAVProgressTimerMulti::addState(float from, float to, const std::string& fileName, float opacity) {
    fl::Sprite* sprite = fl::Sprite::create(fileName);
    sprite->setOpacity(ZAVLowByte(static_cast<double>(opacity)));
    sprite->retain();
    states_.push_back({sprite, from, to});
    if (states_.size() == 1) {
        current_ = 0;
        from_ = from;
        to_ = to;
        setSprite(fl::Sprite::create(fileName));
    }
}

void ZAVProgressTimerMulti::setPercentage(float percentage) {
    // A value inside the current range keeps its picture even where ranges overlap: with states
    // 0-50 and 40-100, 45 shows the first on the way up and the second on the way down from 60. A
    // value that no state holds leaves the picture as it was.
    if (percentage < from_ || percentage > to_) {
        for (std::size_t key = 0; key < states_.size(); ++key) {
            const ProgressStates& s = states_[key];
            if (s.from <= percentage && percentage <= s.to) {
                current_ = static_cast<int>(key);
                from_ = s.from;
                to_ = s.to;
                setSprite(s.sprite);
            }
        }
    }
    fl::ProgressTimer::setPercentage(percentage);
}

ZAVProgressTimerMulti* ZAVProgressBar::addProgressBar(const std::string& fileName, float from, float to,
                                                      float percentage, fl::Vec2 position) {
    auto* bar = new ZAVProgressTimerMulti();
    bar->setPosition(position);
    bar->addState(from, to, fileName, 255);
    bar->setType(fl::ProgressTimer::Type::Bar);
    bar->setRotation(90);
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint({1, 1});
    bar->setPercentage(percentage);
    return bar;
}

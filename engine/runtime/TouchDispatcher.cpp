// TouchDispatcher.
#include "engine/runtime/TouchDispatcher.h"

#include "engine/runtime/Director.h"

#include <algorithm>

namespace fl {

// Converts touch points through the Director and routes touches to handlers. dispatch() decides
// which touch plays and passes it to deliver(), which offers it to targeted handlers and then
// hands what is left to the standard ones. While deliver() runs, new handlers wait in the pending
// lists and removed ones are only marked; compact() merges and erases when the outermost delivery
// ends. Delegates are held as plain pointers, so they must be removed before they die.
Vec2 Touch::location() const { return Director::instance().convertToGL(view_); }
Vec2 Touch::previousLocation() const { return Director::instance().convertToGL(previousView_); }

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows) {
    if (!d || isRegistered(d)) return;
    if (dispatching_) {
        // Adding to targeted_ now could move or reorder the entries deliver() is indexing. The
        // order number is taken here, so ties still follow registration order after the merge.
        pendingTargeted_.push_back({d, priority, swallows, ++counter_, {}});
        return;
    }
    targeted_.push_back({d, priority, swallows, ++counter_, {}});
    // Lower priority comes first, then the earlier registration: handlers added with priorities 0,
    // -1, 0 run as second, first, third.
    std::stable_sort(targeted_.begin(), targeted_.end(), [](const Targeted& a, const Targeted& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* d, int priority) {
    if (!d || isRegistered(d)) return;
    if (dispatching_) {
        pendingStandard_.push_back({d, priority, ++counter_});
        return;
    }
    standard_.push_back({d, priority, ++counter_});
    std::stable_sort(standard_.begin(), standard_.end(), [](const Standard& a, const Standard& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
}

// Compares addresses, so the caller must pass the same base-class pointer it registered. Marked
// entries do not count, which lets a handler leave and join again within one event.
bool TouchDispatcher::isRegistered(const void* d) const {
    for (const auto& t : pendingTargeted_)
        if (!t.removed && static_cast<const void*>(t.delegate) == d) return true;
    for (const auto& s : pendingStandard_)
        if (!s.removed && static_cast<const void*>(s.delegate) == d) return true;
    for (const auto& t : targeted_)
        if (!t.removed && static_cast<const void*>(t.delegate) == d) return true;
    for (const auto& s : standard_)
        if (!s.removed && static_cast<const void*>(s.delegate) == d) return true;
    return false;
}

// Marks the delegate in all four lists, so one that registered and left during the same event
// never becomes active.
void TouchDispatcher::removeDelegate(const void* d) {
    for (auto& t : pendingTargeted_)
        if (static_cast<const void*>(t.delegate) == d) t.removed = true;
    for (auto& s : pendingStandard_)
        if (static_cast<const void*>(s.delegate) == d) s.removed = true;
    for (auto& t : targeted_)
        if (static_cast<const void*>(t.delegate) == d) t.removed = true;
    for (auto& s : standard_)
        if (static_cast<const void*>(s.delegate) == d) s.removed = true;
    if (!dispatching_) compact();
}

void TouchDispatcher::removeAll() {
    // Drops the playing touch without a cancel call to the handlers.
    setPlaying(nullptr);
    pendingTargeted_.clear();
    pendingStandard_.clear();
    // Active entries are marked rather than cleared, because deliver() may be walking them. The
    // pending lists are not walked there and can be emptied at once.
    for (auto& t : targeted_) t.removed = true;
    for (auto& s : standard_) s.removed = true;
    if (!dispatching_) compact();
}

void TouchDispatcher::compact() {
    // Newcomers join first and marked entries are erased last. Both steps shift indices, so this
    // must run only when no delivery is under way.
    auto targeted = std::move(pendingTargeted_);
    auto standard = std::move(pendingStandard_);
    pendingTargeted_.clear();
    pendingStandard_.clear();
    for (auto& t : targeted)
        if (!t.removed) {
            targeted_.push_back(t);
            std::stable_sort(targeted_.begin(), targeted_.end(), [](const Targeted& a, const Targeted& b) {
                return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
            });
        }
    for (auto& s : standard)
        if (!s.removed) {
            standard_.push_back(s);
            std::stable_sort(standard_.begin(), standard_.end(), [](const Standard& a, const Standard& b) {
                return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
            });
        }
    targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(), [](const Targeted& t) { return t.removed; }),
                    targeted_.end());
    standard_.erase(std::remove_if(standard_.begin(), standard_.end(), [](const Standard& s) { return s.removed; }),
                    standard_.end());
}

void TouchDispatcher::setPlaying(Touch* t) {
    // Retain comes before release, so setting the touch that already plays cannot free it.
    if (t) t->retain();
    if (playing_) playing_->release();
    playing_ = t;
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    if (phase == Phase::Began) {
        if (!enabled_) return; // a finger that comes down while events are off never plays
        if (Touch* held = playing_) {
            // setPlaying(nullptr) drops the dispatcher's reference, so this one keeps the touch
            // alive while handlers hear the cancel.
            held->retain();
            setPlaying(nullptr);
            deliver(Phase::Cancelled, {held});
            held->release();
            if (!enabled_) return; // its touch-up started a change of screen
        }
        Touch* next = touches.front(); // several fingers at once: the first one plays
        setPlaying(next);
        deliver(Phase::Began, {next});
        return;
    }
    // With finger 1 held, finger 2 going down cancels 1 and plays. Later moves and the touch-up of
    // finger 1 stop here because playing_ is now finger 2.
    if (!playing_ || std::find(touches.begin(), touches.end(), playing_) == touches.end()) return;
    Touch* t = playing_;
    t->retain();
    // Let go before the handlers run, and even while events are off, so the next finger down finds
    // nothing held.
    if (phase != Phase::Moved) setPlaying(nullptr);
    if (enabled_) deliver(phase, {t});
    t->release();
}

void TouchDispatcher::deliver(Phase phase, const std::vector<Touch*>& touches) {
    // A count rather than a flag, since a handler may cause another dispatch inside this one. The
    // lists must stay unmerged until the outermost call is done.
    ++dispatching_;
    std::vector<Touch*> remaining = touches;
    // Keeps the touches alive through all handlers, even if one of them causes the owner to
    // release its reference.
    for (Touch* t : touches) t->retain();
    // Handlers registered during this event join from the next one.
    std::size_t targetedCount = targeted_.size();
    for (std::size_t i = 0; i < targetedCount && !remaining.empty(); ++i) {
        // Walks a copy because swallowing erases from remaining inside the loop.
        for (Touch* touch : std::vector<Touch*>(remaining)) {
            // A handler removed by an earlier callback, or by its own, gets nothing more from this
            // event.
            if (targeted_[i].removed) break;
            bool claimedNow = false;
            auto& claimed = targeted_[i].claimed;
            auto found = std::find(claimed.begin(), claimed.end(), touch);
            if (phase == Phase::Began) {
                // The claim is recorded only if the handler is still registered after its own
                // callback, which may have removed it.
                if (targeted_[i].delegate->touchBegan(touch) && !targeted_[i].removed) {
                    targeted_[i].claimed.push_back(touch);
                    claimedNow = true;
                }
            } else if (found != claimed.end()) {
                claimedNow = true;
                if (phase == Phase::Moved) {
                    targeted_[i].delegate->touchMoved(touch);
                } else {
                    // The claim ends before the callback, so a dispatch started inside it does not
                    // find this touch still claimed.
                    targeted_[i].claimed.erase(std::find(targeted_[i].claimed.begin(), targeted_[i].claimed.end(), touch));
                    if (phase == Phase::Ended) targeted_[i].delegate->touchEnded(touch);
                    else targeted_[i].delegate->touchCancelled(touch);
                }
            }
            // Decided anew in each phase: a swallowing handler that claimed the touch at Began
            // also takes its moves and its end, so later handlers hear none of them. A claim
            // without swallowing lets the touch travel on.
            if (claimedNow && targeted_[i].swallows)
                remaining.erase(std::find(remaining.begin(), remaining.end(), touch));
        }
    }
    // Standard handlers make no claims; they hear each phase of a touch that no targeted handler
    // swallowed.
    if (!remaining.empty()) {
        std::size_t standardCount = standard_.size();
        for (std::size_t i = 0; i < standardCount; ++i) {
            // Checked on each round, since an earlier handler may have removed this one during the
            // same event.
            if (standard_[i].removed) continue;
            StandardTouchDelegate* d = standard_[i].delegate;
            switch (phase) {
            case Phase::Began: d->touchesBegan(remaining); break;
            case Phase::Moved: d->touchesMoved(remaining); break;
            case Phase::Ended: d->touchesEnded(remaining); break;
            case Phase::Cancelled: d->touchesCancelled(remaining); break;
            }
        }
    }
    for (Touch* t : touches) t->release();
    if (--dispatching_ == 0) compact();
}

} // namespace fl

// ZAVScroll: a paged scroller. A row (or column) of page items in one ZAVScrollingMenu that the
// finger drags, that carries on a flick, and that springs back to its first or last page when it is
// dragged past either end. Each page can show a lock icon ("Icon-Small.png"); the icon only marks
// the page and does not disable it. The scroller watches single touches at priority -150 without
// swallowing them, so the menu below still gets its taps.
// Depends on engine/scene/Layer, engine/action, ZAVScrollingMenu, ZAVButtonImage and ZAVArray.
#pragma once

#include "engine/scene/Layer.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVScrollingMenu.h"

#include <vector>

/// The way the pages are laid out.
enum SlideDirection {
    SlideVertical = 0,   // a column, first page at the top
    SlideHorizontal = 1, // a row, first page at the left
};

class ZAVScroll : public fl::Layer {
public:
    static constexpr int kTouchPriority = -150;
    static constexpr int kLockZOrder = 10;
    /// Points a drag step must exceed for the row to carry on moving after the finger lifts.
    static constexpr float kFlickStep = 10;

    /// An autoreleased scroller of the menu items of `pages` (other objects are left out), `gap`
    /// points apart; `point` fixes the row's y (the column's x) and the band of touches that drag
    /// it; `direction` is a SlideDirection (with any other value the menu is made but not shown).
    static ZAVScroll* create(ZAVArray* pages, int gap, fl::Vec2 point, int direction);
    ~ZAVScroll() override;
    bool init(ZAVArray* pages, int gap, fl::Vec2 point, int direction);

    /// Moves the menu to its far limit (last page at the right / bottom) in 0.1 s, bouncing.
    void moveToNextPage();
    /// Moves the menu to its near limit (first page at the left / top) in 0.1 s, bouncing.
    void moveToPreviousPage();
    /// Shows the lock icons of pages from to to, inclusive; both must lie in 0 to count - 1.
    void addLock(int from, int to);
    /// Hides one lock icon / every lock icon.
    void removeLock(int page);
    void removeLocks();
    /// True: the menu takes no touches and drags are ignored; false: both come back.
    void touchOff(bool off);
    /// Hides or shows the pages.
    void applyHidden(bool hidden);
    int fetchCount() const { return static_cast<int>(locks_.size()); }

    // --- inspection --------------------------------------------------------------------------------
    ZAVScrollingMenu* menu() const { return menu_; }
    /// The lock icon of a page (null out of range).
    fl::MenuItem* lockIcon(int page) const;
    float halfLength() const { return half_; }
    /// The menu's x (row) or y (column) with the first page at its edge / the last page at its edge.
    float nearLimit() const;
    float farLimit() const;

    bool touchBegan(fl::Touch* touch) override;
    void touchMoved(fl::Touch* touch) override;
    void touchEnded(fl::Touch* touch) override;
    void touchCancelled(fl::Touch* touch) override;

private:
    bool horizontal() const { return direction_ == SlideHorizontal; }
    bool laidOut() const { return direction_ == SlideHorizontal || direction_ == SlideVertical; }
    /// Whether a touch point lies in the band around the scroller's line.
    bool inBand(fl::Vec2 p) const;
    void moveMenuTo(float along, float duration, bool bounce);

    ZAVScrollingMenu* menu_ = nullptr; // a child once laid out; retained either way
    std::vector<fl::MenuItem*> locks_; // children of their pages
    float gap_ = 0;
    fl::Vec2 point_;
    int direction_ = SlideHorizontal;
    fl::Size page_; // window points
    float half_ = 0;
    fl::Vec2 last_, step_;
    bool touchOff_ = false;
};

// ParentalGate: before a picture leaves the game, a grown-up must answer a sum a small child cannot
// solve by chance ("7 x 14"), typed on the keyboard and confirmed with Enter. It is drawn by the host
// over the game (its own digits, no fonts needed); Escape or a wrong answer closes it without sharing
// (the window then keeps it closed for a while after a wrong answer).
#pragma once

#include <SDL.h>
#include <functional>
#include <string>

namespace desktop {

class ParentalGate {
public:
    ParentalGate(int a, int b, std::function<void()> proceed);
    /// Keys while the gate is open; returns false once it has closed.
    bool handleKey(SDL_Keycode key);
    /// Draws the gate over the whole output.
    void draw(SDL_Renderer* r, int width, int height) const;
    bool open() const { return open_; }
    const std::string& typed() const { return typed_; }
    int answer() const { return a_ * b_; }
    int first() const { return a_; }
    int second() const { return b_; }
    /// True once Enter closed it with a wrong (or empty) answer.
    bool answeredWrong() const { return wrong_; }
    /// True once Enter closed it with the right answer.
    bool answeredRight() const { return right_; }

private:
    int a_, b_;
    std::string typed_;
    std::function<void()> proceed_;
    bool open_ = true;
    bool wrong_ = false, right_ = false;
};

} // namespace desktop

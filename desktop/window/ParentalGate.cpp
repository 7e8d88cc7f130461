// ParentalGate: the sum, the typed answer, and seven-segment digits drawn with rectangles.
#include "desktop/window/ParentalGate.h"

#include "engine/base/Log.h"

namespace desktop {

namespace {
// Segments a b c d e f g (top, top right, bottom right, bottom, bottom left, top left, middle).
const unsigned char kDigits[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// Draws in the renderer's current colour, in a cell h / 2 wide. Strokes are h / 10 thick but at
// least 2 pixels, so small sizes stay visible. A character with no branch here draws nothing.
void drawGlyph(SDL_Renderer* r, char c, int x, int y, int h) {
    int w = h / 2, t = std::max(2, h / 10);
    auto bar = [&](int x0, int y0, int bw, int bh) {
        SDL_Rect rect{x0, y0, bw, bh};
        SDL_RenderFillRect(r, &rect);
    };
    if (c >= '0' && c <= '9') {
        unsigned char s = kDigits[c - '0'];
        int half = h / 2;
        if (s & 0x01) bar(x, y, w, t);
        if (s & 0x02) bar(x + w - t, y, t, half);
        if (s & 0x04) bar(x + w - t, y + half, t, half);
        if (s & 0x08) bar(x, y + h - t, w, t);
        if (s & 0x10) bar(x, y + half, t, half);
        if (s & 0x20) bar(x, y, t, half);
        if (s & 0x40) bar(x, y + half - t / 2, w, t);
    } else if (c == 'x') { // a small cross made of squares
        for (int i = 0; i < 5; ++i) {
            // With h = 100 the squares step from (0, 25) to (40, 65) while the mirrored ones run
            // from (40, 25) to (0, 65), crossing at (20, 45).
            bar(x + i * w / 5, y + h / 4 + i * h / 10, t, t);
            bar(x + w - t - i * w / 5, y + h / 4 + i * h / 10, t, t);
        }
    } else if (c == '=') {
        bar(x, y + h / 3, w, t);
        bar(x, y + 2 * h / 3 - t, w, t);
    } else if (c == '?') {
        bar(x, y, w, t);
        bar(x + w - t, y, t, h / 2);
        bar(x + w / 2 - t / 2, y + h / 2 - t, w / 2, t);
        bar(x + w / 2 - t / 2, y + h / 2, t, h / 5);
        bar(x + w / 2 - t / 2, y + h - t, t, t);
    }
}

void drawText(SDL_Renderer* r, const std::string& text, int centreX, int y, int h) {
    int advance = h / 2 + h / 5;
    // With h = 100 each character advances 70 pixels, so three of them start 105 left of the
    // centre.
    int x = centreX - int(text.size()) * advance / 2;
    for (char c : text) {
        if (c != ' ') drawGlyph(r, c, x, y, h);
        x += advance;
    }
}
} // namespace

ParentalGate::ParentalGate(int a, int b, std::function<void()> proceed) : a_(a), b_(b), proceed_(std::move(proceed)) {}

bool ParentalGate::handleKey(SDL_Keycode key) {
    if (!open_) return false;
    // Three digits at most, which also keeps the number well within int for std::stoi. Keypad 0
    // has its own branch below because its key code follows keypad 9.
    if (key >= SDLK_0 && key <= SDLK_9 && typed_.size() < 3) typed_ += char('0' + (key - SDLK_0));
    else if (key >= SDLK_KP_1 && key <= SDLK_KP_9 && typed_.size() < 3) typed_ += char('1' + (key - SDLK_KP_1));
    else if (key == SDLK_KP_0 && typed_.size() < 3) typed_ += '0';
    else if (key == SDLK_BACKSPACE && !typed_.empty()) typed_.pop_back();
    else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        fl::Log::write("host: sharing cancelled at the grown-up check");
        // Neither wrong_ nor right_ is set, so cancelling leaves the session's lockout as it was.
        open_ = false;
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        open_ = false;
        // The empty check must come first, since std::stoi throws on an empty string. Leading
        // zeros count as typed: "098" matches 98.
        if (!typed_.empty() && std::stoi(typed_) == answer()) {
            right_ = true;
            if (proceed_) proceed_();
        } else {
            wrong_ = true;
            fl::Log::write("host: wrong answer at the grown-up check; nothing was shared");
        }
    }
    return open_;
}

void ParentalGate::draw(SDL_Renderer* r, int width, int height) const {
    if (!open_) return;
    // Without blending the alpha of 210 would be ignored and the game would vanish behind the
    // backdrop.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 20, 30, 40, 210);
    SDL_Rect all{0, 0, width, height};
    SDL_RenderFillRect(r, &all);
    // In a 900 x 600 output the box is 600 x 300 at (150, 150) with glyphs 75 high. The sum starts
    // 37 below the box's top and the answer 168 below, so the rows do not overlap.
    int boxW = width * 2 / 3, boxH = height / 2;
    SDL_Rect box{(width - boxW) / 2, (height - boxH) / 2, boxW, boxH};
    SDL_SetRenderDrawColor(r, 250, 246, 230, 255);
    SDL_RenderFillRect(r, &box);
    int glyph = boxH / 4;
    SDL_SetRenderDrawColor(r, 40, 60, 90, 255);
    drawText(r, std::to_string(a_) + " x " + std::to_string(b_) + " =", width / 2, box.y + boxH / 8, glyph);
    SDL_SetRenderDrawColor(r, 30, 120, 60, 255);
    drawText(r, typed_.empty() ? std::string("?") : typed_, width / 2, box.y + boxH / 2 + boxH / 16, glyph);
}

} // namespace desktop

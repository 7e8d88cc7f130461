// Dump: a small JSON writer over the node tree.
#include "app/automation/Dump.h"

#include "app/GameState.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/Settings.h"
#include "engine/transition/TransitionScene.h"

#include <cmath>
#include <cstdio>

namespace automation {
namespace {

// Turns the running game into JSON text. Json appends to one string and tracks commas and
// indentation through fresh_ and depth_, so callers only have to follow each key with one value
// and match each begin with its end. writeNode walks a node and its children recursively through
// the same Json, and dumpState writes the time, the game state and the settings ahead of that
// tree. shownScene chooses the scene for both the screen name and the tree, so the two agree
// during a transition.
class Json {
public:
    explicit Json(bool compact) : compact_(compact) {}
    std::string out;

    // The name is written without escaping, so pass only plain literals with no quotes or
    // backslashes.
    void key(const char* k) {
        comma();
        newline();
        out += '"';
        out += k;
        out += compact_ ? "\":" : "\": ";
        fresh_ = true;
    }
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void number(double v) {
        element();
        // JSON has no form for infinity or NaN, so both are written as 0.
        if (!std::isfinite(v)) v = 0;
        if (v == 0) v = 0; // no "-0"
        char b[40];
        // Values within 1e-9 of a whole number print without a fraction, so 3.0 gives 3 and 0.5
        // gives 0.5. The 1e15 bound keeps llround inside the range of long long. Other values keep
        // six significant digits: 1234.5678 becomes 1234.57.
        if (std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 1e15) std::snprintf(b, sizeof b, "%lld", (long long)std::llround(v));
        else std::snprintf(b, sizeof b, "%.6g", v);
        out += b;
    }
    void boolean(bool v) {
        element();
        out += v ? "true" : "false";
    }
    void null() {
        element();
        out += "null";
    }
    void string(const std::string& s) {
        element();
        out += '"';
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += char(c);
            } else if (c < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", c);
                out += b;
            } else {
                out += char(c);
            }
        }
        out += '"';
    }

private:
    bool compact_;
    int depth_ = 0;
    bool fresh_ = true; // nothing written yet at this level (or right after a key)
    // Recognises a pending key by the last character written. This works because finished values
    // end in a quote, digit, letter or bracket, and indentation is followed at once by more text.
    bool afterKey() const { return !out.empty() && (out.back() == ':' || out.back() == ' '); }
    void comma() {
        if (!fresh_) out += compact_ ? "," : ",";
        fresh_ = false;
    }
    void newline() {
        if (compact_) return;
        out += '\n';
        out.append(depth_ * 2, ' ');
    }
    // A value after a key stays on the key's line and needs no comma, since key has already
    // written it. An array element or the root value has no key, so it places its own comma and
    // line break.
    void element() {
        if (afterKey()) {
            fresh_ = false;
            return;
        }
        comma();
        newline();
    }
    void open(char c) {
        element();
        out += c;
        ++depth_;
        fresh_ = true;
    }
    void close(char c) {
        // The depth drops first so that the bracket lines up with the line that opened it. An
        // empty container gets no line break and stays as [] or {}.
        --depth_;
        if (!fresh_) newline();
        out += c;
        fresh_ = false;
    }
};

const char* typeOf(const fl::Node* n) { return n->typeName(); }

void writeNode(Json& j, const fl::Node* n) {
    j.beginObject();
    j.key("type");
    j.string(typeOf(n));
    std::string cls = n->className();
    if (!cls.empty()) {
        j.key("class");
        j.string(cls);
    }
    if (auto* s = dynamic_cast<const fl::Sprite*>(n)) {
        j.key("image");
        j.string(s->imageName());
    } else if (auto* m = dynamic_cast<const fl::MenuItemSprite*>(n)) {
        std::string image;
        if (m->normalImage())
            image = m->normalImage()->imageName();
        else if (auto* named = dynamic_cast<const fl::MenuItemImage*>(n))
            image = named->normalImageName();
        j.key("image");
        j.string(image);
    }
    if (auto* p = dynamic_cast<const fl::ParticleSystem*>(n)) {
        j.key("plist");
        j.string(p->plistFile());
    }
    j.key("x");
    j.number(n->position().x);
    j.key("y");
    j.number(n->position().y);
    j.key("sx");
    j.number(n->scaleX());
    j.key("sy");
    j.number(n->scaleY());
    j.key("rot");
    j.number(n->rotation());
    j.key("ax");
    j.number(n->anchorPoint().x);
    j.key("ay");
    j.number(n->anchorPoint().y);
    j.key("z");
    j.number(n->zOrder());
    j.key("tag");
    j.number(n->tag());
    j.key("visible");
    j.boolean(n->isVisible());
    j.key("opacity");
    j.number(n->opacity());
    j.key("color");
    j.beginArray();
    j.number(n->color().r);
    j.number(n->color().g);
    j.number(n->color().b);
    j.endArray();
    // Every node has the mirroring fields; only sprites can be mirrored.
    auto* sprite = dynamic_cast<const fl::Sprite*>(n);
    j.key("flipX");
    j.boolean(sprite && sprite->isFlipX());
    j.key("flipY");
    j.boolean(sprite && sprite->isFlipY());
    if (auto* m = dynamic_cast<const fl::MenuItem*>(n)) {
        j.key("enabled");
        j.boolean(m->isEnabled());
    } else if (auto* menu = dynamic_cast<const fl::Menu*>(n)) {
        j.key("enabled");
        j.boolean(menu->isEnabled());
    }
    j.key("actions");
    j.number(n->numberOfRunningActions());
    fl::Size cs = n->contentSize();
    // Unlike x and y, which are relative to the parent, this box is in world space and so includes
    // the scaling and position of every ancestor.
    fl::Rect box = n->nodeToWorldTransform().applyToRect(fl::Rect(0, 0, cs.width, cs.height));
    j.key("box");
    j.beginArray();
    j.number(box.minX());
    j.number(box.minY());
    j.number(box.size.width);
    j.number(box.size.height);
    j.endArray();
    j.key("children");
    j.beginArray();
    // Sorting first makes the array follow drawing order. The cast is needed because sorting
    // reorders the live node's own child list, even though the dump otherwise only reads.
    const_cast<fl::Node*>(n)->sortChildren();
    for (const fl::Node* c : n->children()) writeNode(j, c);
    j.endArray();
    j.endObject();
}

// During a transition the running scene is the transition itself, so the incoming scene is
// returned instead. Before any scene runs, the one waiting to start is used; the result is null if
// there is none.
const fl::Node* shownScene() {
    fl::Director& d = fl::Director::instance();
    const fl::Scene* s = d.runningScene();
    if (auto* t = dynamic_cast<const fl::TransitionScene*>(s)) return t->inScene();
    if (!s && d.nextScene()) return d.nextScene();
    return s;
}

} // namespace

std::string runningScreenName() {
    const fl::Node* s = shownScene();
    if (!s) return {};
    // The scene itself is skipped; the first child with a class name is taken as the screen's
    // layer.
    for (const fl::Node* c : s->children()) {
        std::string cls = c->className();
        if (!cls.empty()) return cls;
    }
    return {};
}

std::string dumpNode(const fl::Node* node, bool compact) {
    Json j(compact);
    if (node) writeNode(j, node);
    else j.null();
    return j.out;
}

std::string dumpState(bool compact) {
    fl::Director& d = fl::Director::instance();
    Json j(compact);
    j.beginObject();
    j.key("time");
    j.number(std::round(d.totalTime() * 1e6) / 1e6);
    j.key("frame");
    j.number(double(d.totalFrames()));
    j.key("scene");
    j.string(runningScreenName());
    j.key("transition");
    if (auto* t = dynamic_cast<const fl::TransitionScene*>(d.runningScene())) j.string(t->kindName());
    else j.null();
    j.key("scaleY");
    // Read from the running scene itself, not from shownScene, so during a transition this is the
    // transition's own scale. With no scene it is 1.
    j.number(d.runningScene() ? d.runningScene()->scaleY() : 1.0);
    j.key("state");
    j.beginObject();
    j.key("music");
    j.number(music);
    j.key("type");
    j.number(type);
    j.key("Flower_Type");
    j.number(Flower_Type);
    j.key("Fruit_Type");
    j.number(Fruit_Type);
    j.key("Veg_Type");
    j.number(Veg_Type);
    j.endObject();
    j.key("settings");
    j.beginObject();
    fl::Settings& s = fl::Settings::instance();
    j.key("Scale_Ratio");
    // The fallbacks equal the values written at launch, so a store without these keys dumps the
    // same as a fresh start.
    j.number(s.getFloat("Scale_Ratio", 1.0f));
    j.key("Ad_Gravity_Bottom");
    j.boolean(s.getBool("Ad_Gravity_Bottom", false));
    j.endObject();
    j.key("root");
    const fl::Node* root = shownScene();
    if (root) writeNode(j, root);
    else j.null();
    j.endObject();
    return j.out;
}

} // namespace automation

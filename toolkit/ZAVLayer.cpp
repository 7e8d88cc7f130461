// ZAVLayer: creation of plain and colour layers.
#include "toolkit/ZAVLayer.h"

// The plain form: a layer with the default look of an engine plain layer (white, full opacity)
// that draws no fill of its own.
class ZAVLayer::Plain final : public ZAVLayer {
public:
    void draw(fl::DrawList&, const fl::AffineTransform&, uint8_t) const override {}
    const char* typeName() const override { return "Layer"; }
};

ZAVLayer* ZAVLayer::layerAdd(fl::Node* parent) {
    auto* layer = new Plain();
    if (!layer->fl::Layer::init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    parent->addChild(layer);
    return layer;
}

ZAVLayer* ZAVLayer::addColored(fl::Node* parent, fl::Color4B color, float width, float height) {
    auto* layer = new ZAVLayer();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    parent->addChild(layer);
    return layer;
}

ZAVLayer* ZAVLayer::layerAdd(fl::Node* parent, int red, int green, int blue, int alpha) {
    fl::Size window = fl::Director::instance().winSize();
    return addColored(parent, {ZAVLowByte(red), ZAVLowByte(green), ZAVLowByte(blue), ZAVLowByte(alpha)},
                      window.width, window.height);
}

ZAVLayer* ZAVLayer::layerAdd(fl::Node* parent, int red, int green, int blue, int alpha, float width,
                             float height) {
    return addColored(parent, {ZAVLowByte(red), ZAVLowByte(green), ZAVLowByte(blue), ZAVLowByte(alpha)},
                      width, height);
}

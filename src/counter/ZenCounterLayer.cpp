#include "counter/ZenCounterLayer.h"

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerGradient.h"

ZenCounterLayer* ZenCounterLayer::create() { return engine::createAndInit<ZenCounterLayer>(); }

bool ZenCounterLayer::init() {
    if (!Layer::init()) return false;
    setName("zenCounter");
    addChild(engine::LayerGradient::create(engine::Color4B(214, 230, 206, 255), engine::Color4B(150, 190, 140, 255)),
             -1);
    const engine::Size size = getContentSize();
    engine::Label* label = engine::Label::createWithTTF("Calm counter", "ChalkboardSE-Regular.ttf", 40);
    label->setName("zenLabel");
    label->setTextColor(engine::Color4B(79, 23, 29, 255));
    label->setPosition(size.width / 2, size.height / 2);
    addChild(label);
    return true;
}

// A pizza's place on the prep table.
#include "kitchen/ZuzuzSpot.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "kitchen/Zuzuz.h"

ZuzuzSpot* ZuzuzSpot::create() { return engine::createAndInit<ZuzuzSpot>(); }

bool ZuzuzSpot::init() {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("kitchen_pizzaspot");
    return frame && initWithSpriteFrame(frame);
}

ZuzuzSpot::~ZuzuzSpot() { clear(); }

void ZuzuzSpot::placeZuzuz(Zuzuz* pizza) {
    if (!pizza) return;
    pizza->retain();  // before clearing: the old spot may hold the last other reference
    if (pizza->spot) pizza->spot->clear();
    clear();
    zuzuz = pizza;
    pizza->spot = this;
    occupied = true;
}

void ZuzuzSpot::clear() {
    occupied = false;
    if (!zuzuz) return;
    Zuzuz* pizza = zuzuz;
    zuzuz = nullptr;
    if (pizza->spot == this) pizza->spot = nullptr;
    pizza->release();
}

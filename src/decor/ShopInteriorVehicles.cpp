// Customers who come by vehicle: a delivery rider on a scooter (or in the delivery car), Duzader in his van
// and Vediru in the powered pizza car. The vehicle drives in along the street behind the window, its
// passenger rises into the line when it stops, and it drives off when that customer has been served.
#include <algorithm>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "decor/DecorItemFrames.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

// How one kind of vehicle looks and drives; x positions and the stop line are shares of the street picture.
struct ShopInteriorController::VehicleLook {
    std::string body;
    std::vector<std::string> wheels;  // the looping animation while it moves
    float stopX = 0.5f;
    float leaveX = 0.95f;
    float inSeconds = 1.0f;
    float outSeconds = 1.5f;
    int z = 1;
    bool scooter = false;
};

namespace shop_vehicles_detail {

constexpr float kStartX = 0.2f;
constexpr float kStreetLine = 0.683f;
constexpr int kWheelsTag = 42;
constexpr float kWheelDelay = 0.1f;
// The van's and the car's wheels stop turning this long after they set off.
constexpr float kWheelsStopAfter = 0.9375f;
constexpr float kRiseSeconds = 0.75f;
constexpr float kScooterRiseDelay = 0.4f;
constexpr const char* kLeavingName = "leaving";

std::vector<std::string> numberedNames(const std::string& base, bool twoDigits) {
    std::vector<std::string> names;
    for (int n = 1; n <= 3; ++n) names.push_back(base + (twoDigits ? "0" : "") + std::to_string(n));
    return names;
}

ShopInteriorController::VehicleLook duvireLook(const std::string& colourCode, bool scooter) {
    ShopInteriorController::VehicleLook look;
    look.body = scooter ? "duvire/scooter_0" : "duvire/car_1";
    look.wheels = numberedNames(scooter ? "duvire/scooter_" + colourCode + "_" : "duvire/car_", false);
    look.scooter = scooter;
    return look;
}

ShopInteriorController::VehicleLook vanLook() {
    ShopInteriorController::VehicleLook look;
    look.body = "duzader_van_01";
    look.wheels = numberedNames("duzader_van_", true);
    look.stopX = 0.76f;
    look.leaveX = 1.35f;
    look.inSeconds = 1.25f;
    look.z = 3;
    return look;
}

ShopInteriorController::VehicleLook poweredCarLook() {
    ShopInteriorController::VehicleLook look;
    look.body = "Powered_Zuzuz_Car_1";
    look.wheels = numberedNames("Powered_Zuzuz_Car_", false);
    look.leaveX = 1.35f;
    look.inSeconds = 1.25f;
    look.outSeconds = 2.5f;
    look.z = 2;
    return look;
}

// The looping wheels on the body; null when the sheets hold none of its pictures.
engine::Sprite* addWheels(engine::Node* body, const ShopInteriorController::VehicleLook& look) {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : look.wheels)
        if (engine::SpriteFrame* frame = decor_item::frameNamed(name)) frames.push_back(frame);
    if (frames.empty()) return nullptr;
    engine::Sprite* wheels = engine::Sprite::createWithSpriteFrame(frames.front());
    wheels->setAnchorPoint(engine::Vec2::ZERO);
    wheels->setTag(kWheelsTag);
    body->addChild(wheels);
    wheels->runAction(engine::RepeatForever::create(decor_item::playFrames(frames, kWheelDelay)));
    return wheels;
}

bool isDuzaderFarewell(const std::string& visit) {
    return visit == "duzader_succeed" || visit == "duzader_wintermint_succeed" || visit == "duzader_fail";
}

}  // namespace shop_vehicles_detail

namespace svd = shop_vehicles_detail;

void ShopInteriorController::raisePassenger(Character* passenger, float delay) {
    // The figure may have left the line while its vehicle drove in; the line does not keep it alive.
    if (!passenger || std::find(_customerQueue.begin(), _customerQueue.end(), passenger) == _customerQueue.end())
        return;
    passenger->playEnterAnimation(
        [passenger] {
            passenger->startIdleAnimation();
            passenger->replayCurrentDialogue(false);
        },
        delay, svd::kRiseSeconds);
}

engine::Sprite* ShopInteriorController::driveInVehicle(const VehicleLook& look, Character* passenger) {
    const engine::Size street = _background->getContentSize();
    engine::Sprite* body = engine::Sprite::createWithSpriteFrameName(look.body);
    body->setAnchorPoint(engine::Vec2(1, 0));
    body->setPosition(svd::kStartX * street.width, svd::kStreetLine * street.height);
    addChild(body, look.z);
    engine::Sprite* wheels = svd::addWheels(body, look);
    auto* arrive = engine::CallFunc::create([this, wheels, passenger, scooter = look.scooter] {
        if (scooter && wheels) wheels->runAction(engine::FadeOut::create(0.2f));
        raisePassenger(passenger, scooter ? svd::kScooterRiseDelay : 0.0f);
    });
    const engine::Vec2 stop(look.stopX * street.width, svd::kStreetLine * street.height);
    body->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(look.inSeconds, stop)),
                                 engine::EaseSineIn::create(engine::ScaleTo::create(0.3f, 1.0f)), arrive, nullptr),
        engine::EaseSineIn::create(engine::ScaleTo::create(look.inSeconds, 0.9f, 1.05f)), nullptr));
    if (!look.scooter && wheels)
        body->runAction(engine::Sequence::create(engine::DelayTime::create(svd::kWheelsStopAfter),
                                                 engine::CallFunc::create([wheels] { wheels->stopAllActions(); }),
                                                 nullptr));
    return body;
}

void ShopInteriorController::driveOutVehicle(engine::Node*& slot, const VehicleLook& look) {
    engine::Node* vehicle = slot;
    if (!vehicle || vehicle->getName() == svd::kLeavingName) return;
    vehicle->setName(svd::kLeavingName);
    if (look.scooter) {
        if (engine::Node* wheels = vehicle->getChildByTag(svd::kWheelsTag))
            wheels->runAction(engine::FadeIn::create(0.2f));
        // The rider's scooter is gone for the line at once: the next rider may come while it drives off.
        slot = nullptr;
    }
    const engine::Size street = _background->getContentSize();
    auto* wheelsAgain = engine::CallFunc::create([vehicle, look, scooter = look.scooter] {
        if (scooter) return;
        if (engine::Node* old = vehicle->getChildByTag(svd::kWheelsTag)) old->removeFromParent();
        svd::addWheels(vehicle, look);
    });
    auto* forget = engine::CallFunc::create([&slot, vehicle] {
        if (slot == vehicle) slot = nullptr;
    });
    vehicle->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.4f), wheelsAgain,
        engine::EaseSineIn::create(
            engine::MoveTo::create(look.outSeconds, engine::Vec2(look.leaveX * street.width, vehicle->getPositionY()))),
        forget, engine::RemoveSelf::create(), nullptr));
}

// ---- the delivery rider -------------------------------------------------------------------------------------------

void ShopInteriorController::driveInDuvireScooter(const std::string& colourCode, bool scooter) {
    // The rider stands at the front of the line, lowered until the scooter stops. When no scooter can come
    // (one still stands in the street) the rider rises at once rather than stay hidden.
    Character* rider = _customerQueue.empty() ? nullptr : _customerQueue.front();
    if (!_background || _duvireVehicle) {
        raisePassenger(rider, 0);
        return;
    }
    _duvireVehicle = driveInVehicle(svd::duvireLook(colourCode, scooter), rider);
    _duvireVehicleIsScooter = scooter;
}

void ShopInteriorController::driveOutDuvireVehicle() {
    driveOutVehicle(_duvireVehicle, svd::duvireLook("", _duvireVehicleIsScooter));
}

// ---- Duzader's van ----------------------------------------------------------------------------------------------

void ShopInteriorController::driveInDuzaderVan() {
    // Duzader has just joined the end of the line; with his van already outside he simply rises.
    Character* duzader = _customerQueue.empty() ? nullptr : _customerQueue.back();
    if (!_background || _duzaderVan) {
        raisePassenger(duzader, 0);
        return;
    }
    _duzaderVan = driveInVehicle(svd::vanLook(), duzader);
}

void ShopInteriorController::placeParkedDuzaderVan() {
    if (!_background || _duzaderVan) return;
    const VehicleLook look = svd::vanLook();
    const engine::Size street = _background->getContentSize();
    engine::Sprite* van = engine::Sprite::createWithSpriteFrameName(look.body);
    van->setAnchorPoint(engine::Vec2(1, 0));
    van->setPosition(look.stopX * street.width, svd::kStreetLine * street.height);
    addChild(van, look.z);
    _duzaderVan = van;
}

void ShopInteriorController::driveOutDuzaderVan() { driveOutVehicle(_duzaderVan, svd::vanLook()); }

// ---- Vediru's powered car -----------------------------------------------------------------------------------------

void ShopInteriorController::drivePoweredZuzuzCarIn() {
    Character* vediru = _customerQueue.empty() ? nullptr : _customerQueue.back();
    if (!_background || _poweredZuzuzCar) {
        raisePassenger(vediru, 0);
        return;
    }
    _poweredZuzuzCar = driveInVehicle(svd::poweredCarLook(), vediru);
}

void ShopInteriorController::driveOutPoweredZuzuzCar() { driveOutVehicle(_poweredZuzuzCar, svd::poweredCarLook()); }

#pragma once
// The factor the shop's prices are scaled by: what a pizza sells for and the money a day gives and costs.
// 1 for the whole run in the game; tests set another to see where the scaling applies.
#include "engine/base/Singleton.h"

class PriceFactor : public engine::Singleton<PriceFactor> {
public:
    float value() const { return value_; }
    void set(float value) { value_ = value; }

private:
    friend class engine::Singleton<PriceFactor>;
    PriceFactor() = default;
    float value_ = 1.0f;
};

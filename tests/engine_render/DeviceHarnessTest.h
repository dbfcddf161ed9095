#pragma once

#include "engine/render/Texture2D.h"
#include "engine/testing/HarnessTest.h"

// A harness test whose textures go to a device of the test's own, which it can watch.
template <class Device>
class DeviceHarnessTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        engine::Texture2D::setDevice(&device_);
    }
    void TearDown() override {
        engine::Texture2D::setDevice(nullptr);
        HarnessTest::TearDown();
    }

    Device device_;
};

#pragma once
// Whether the graphics chip is one the scenes spare their clipping nodes (judged by the driver's names).
#include <string>

// The chip the current renderer reports; false without a renderer.
bool isLowEndGpu();
bool isLowEndGpuNamed(const std::string& vendor, const std::string& renderer);

#pragma once
// Headers nearly every test file reads, compiled once per link set (see the tests section of CMakeLists.txt).
// Only stable headers belong here: GoogleTest and the standard library. Project headers change too often.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

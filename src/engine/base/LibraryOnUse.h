#pragma once

#include <dlfcn.h>

namespace engine::library_on_use {

// A library opened on first use (dlopen) rather than at launch hands out its functions by name: one looked up
// into its typed pointer, false when the library lacks it.
template <typename Function>
bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace engine::library_on_use

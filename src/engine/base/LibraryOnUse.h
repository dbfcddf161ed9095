#pragma once

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace engine::library_on_use {

// Opens the library `file` for the rest of the run; when it cannot, says why in the log ("<owner>: <what> could not
// be opened: ...") and answers null.
inline void* open(const char* file, const char* owner, const char* what) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) log("%s: %s could not be opened: %s", owner, what, dlerror());
    return library;
}

// A library opened on first use (dlopen) rather than at launch hands out its functions by name: one looked up
// into its typed pointer, false when the library lacks it.
template <typename Function>
bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace engine::library_on_use

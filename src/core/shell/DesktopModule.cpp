#include "core/shell/DesktopModule.h"

#include <dlfcn.h>

namespace pebble {

namespace {

std::string LastLoadError()
{
    const char* error = ::dlerror();
    return error != nullptr ? error : "the module could not be loaded";
}

} // namespace

DesktopEntry* LoadDesktopEntry(const std::filesystem::path& module, std::string& error)
{
    // RTLD_NOW: a library the module lacks is reported here, not at some later call.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        error = LastLoadError();
        return nullptr;
    }
    void* entry = ::dlsym(handle, DesktopEntryName);
    if (entry == nullptr) {
        error = LastLoadError();
        ::dlclose(handle);
        return nullptr;
    }
    return reinterpret_cast<DesktopEntry*>(entry);
}

} // namespace pebble

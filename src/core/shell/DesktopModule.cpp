/*
 * Opens a shared module with dlopen and finds one exported function by name. LoadDesktopEntry is
 * that lookup fixed to the tray module's entry name and signature; other callers cast the void
 * pointer themselves.
 */
#include "core/shell/DesktopModule.h"

#include <dlfcn.h>

namespace pebble {

namespace {

std::string LastLoadError()
{
    const char* error = ::dlerror();
    // dlerror can return null, so the fixed sentence keeps error from being left empty.
    return error != nullptr ? error : "the module could not be loaded";
}

} // namespace

void* LoadModuleEntry(const std::filesystem::path& module, const char* entryName, std::string& error)
{
    // RTLD_NOW: a library the module lacks is reported here, not at some later call.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        error = LastLoadError();
        return nullptr;
    }
    void* entry = ::dlsym(handle, entryName);
    if (entry == nullptr) {
        error = LastLoadError();
        ::dlclose(handle);
        return nullptr;
    }
    return entry;
}

DesktopEntry* LoadDesktopEntry(const std::filesystem::path& module, std::string& error)
{
    return reinterpret_cast<DesktopEntry*>(LoadModuleEntry(module, DesktopEntryName, error));
}

} // namespace pebble

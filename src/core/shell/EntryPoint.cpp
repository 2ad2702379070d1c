#include <cstdio>
#include <string>

#include "core/shell/DesktopModule.h"
#include "core/shell/ProgramFolder.h"

int main(int argc, char* argv[])
{
    const std::filesystem::path folder = pebble::ProgramFolder();
    std::string error;
    pebble::DesktopEntry* runDesktop = pebble::LoadDesktopEntry(folder / pebble::DesktopModuleName, error);
    if (runDesktop == nullptr) {
        std::fprintf(stderr, "pebbleJOURNAL: cannot start the tray program: %s\n", error.c_str());
        return 1;
    }
    return runDesktop(argc, argv, folder.c_str());
}

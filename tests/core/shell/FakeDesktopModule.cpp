#include <fstream>
#include <string>

// Stands in for the tray program's module: says in the data folder how it was called.
extern "C" __attribute__((visibility("default"))) int PebbleRunDesktop(int argc, char** argv, const char* dataFolder)
{
    std::ofstream(std::string(dataFolder) + "/called") << argc << ' ' << argv[0];
    return 7;
}

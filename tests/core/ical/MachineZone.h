#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace pebble::testing {

// The machine's zone set through TZ for as long as it lives, then put back.
class MachineZone {
public:
    explicit MachineZone(const char* zone)
    {
        if (const char* was = std::getenv("TZ"))
            was_ = was;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~MachineZone()
    {
        if (was_)
            setenv("TZ", was_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    MachineZone(const MachineZone&) = delete;
    MachineZone& operator=(const MachineZone&) = delete;

private:
    std::optional<std::string> was_;
};

} // namespace pebble::testing

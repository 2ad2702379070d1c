#pragma once

#include <cstdio>
#include <cstdlib>

// A property the fuzzed code broke: libFuzzer keeps the input as a crash.
inline void Require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

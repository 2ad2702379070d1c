#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace pebble::testing {

// Someone else writing a data file while the program runs.

// A new file written beside it and renamed over it, as an editor's atomic
// save or a sync client does: another inode under the name.
inline void ReplaceByRename(const std::filesystem::path& file, const std::string& bytes)
{
    const std::filesystem::path written = file.parent_path() / "written elsewhere";
    std::ofstream(written, std::ios::binary) << bytes;
    std::filesystem::rename(written, file);
}

// Written into the same file, one second after its last write. With bytes as
// long as before, only the time tells.
inline void WriteInPlaceOneSecondLater(const std::filesystem::path& file, const std::string& bytes)
{
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const timespec times[2] = { { 0, UTIME_OMIT }, { before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec } };
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

} // namespace pebble::testing

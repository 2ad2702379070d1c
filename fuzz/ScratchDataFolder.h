#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "core/common/MessageBoxes.h"

// A data folder for the whole run, in memory where /dev/shm is there so that
// the saves' syncs cost nothing, emptied before each input.
class ScratchDataFolder {
public:
    ScratchDataFolder()
    {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "pebble-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's and creates the folder; the run cannot go on without it.
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern;
    }
    ~ScratchDataFolder()
    {
        std::error_code ignored;
        // The error_code form never throws, so the destructor cannot end the run.
        std::filesystem::remove_all(path_, ignored);
    }
    // Copies are deleted so that exactly one object removes the folder.
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void Empty() const
    {
        // Removes what the folder holds but keeps the folder itself.
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            std::filesystem::remove_all(entry.path());
    }
    void Write(std::string_view name, std::string_view bytes) const
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load reads it.
        std::ofstream(path_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Read(std::string_view name) const
    {
        std::ifstream in(path_ / name, std::ios::binary);
        // A file that does not exist reads as empty.
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

private:
    std::filesystem::path path_;
};

// Counts the boxes the store shows and answers them at once.
class CountingMessageBoxes : public pebble::MessageBoxes {
public:
    pebble::MessageAnswer Show(std::string_view, std::string_view, pebble::MessageButtons, pebble::MessageIcon) override
    {
        ++shown;
        return pebble::MessageAnswer::Ok;
    }
    int shown = 0;
};

#pragma once

#include <filesystem>
#include <string>

namespace pebble::testing {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Whole-file helpers, bytes exactly as given.
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    // A file of a terabyte that costs no disk: one hole. Reading it whole
    // would ask for more memory than any machine has.
    void WriteHuge(const std::string& name) const;

private:
    std::filesystem::path path_;
};

} // namespace pebble::testing

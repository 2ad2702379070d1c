/*
 * Creates a uniquely named folder under the system temporary folder, writes and reads whole files
 * in it, and removes it with everything inside when destroyed.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pebble::testing {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pebble-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string itself, so pattern then holds the created folder's
    // name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void TempFolder::WriteHuge(const std::string& name) const
{
    Write(name, "");
    // 1 << 40 bytes is 1,099,511,627,776, a terabyte, left as a hole.
    std::filesystem::resize_file(path_ / name, std::uintmax_t { 1 } << 40);
}

std::string TempFolder::Read(const std::string& name) const
{
    std::ifstream in(path_ / name, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace pebble::testing

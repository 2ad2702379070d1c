/*
 * Tests when a file must be loaded again and what a file's fingerprint captures. MustLoadAgain
 * compares the fingerprint known from the last load or save with the present one. FingerprintOf
 * reads, for a path, whether the file exists, its device, inode and size, and its modification and
 * change times in nanoseconds, following links to their final target.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

#include "core/store/FileFingerprint.h"
#include "support/TempFolder.h"

namespace pebble::testing {
namespace {

namespace fs = std::filesystem;

const FileFingerprint known { true, 1, 100, 76, 5'000'000'001, 5'000'000'002 };

// A copy of known with one field changed by the given function.
FileFingerprint With(void (*change)(FileFingerprint&))
{
    FileFingerprint changed = known;
    change(changed);
    return changed;
}

// Any difference between two existing files means a reload, and so does a file that appeared.
// Nothing known yet, or a file that went away, means no reload.
TEST(MustLoadAgain, WhenAnyPartOfAFileThatIsThereDiffers)
{
    struct Case {
        const char* what;
        std::optional<FileFingerprint> known;
        FileFingerprint now;
        bool loadAgain;
    };
    const Case cases[] = {
        { "the same file", known, known, false },
        { "nothing known before the first load or save", std::nullopt, known, false },
        { "the file went away", known, FileFingerprint {}, false },
        { "the file appeared", FileFingerprint {}, known, true },
        { "another device", known, With([](FileFingerprint& f) { ++f.device; }), true },
        { "another inode", known, With([](FileFingerprint& f) { ++f.inode; }), true },
        { "another size", known, With([](FileFingerprint& f) { ++f.size; }), true },
        { "written a nanosecond later", known, With([](FileFingerprint& f) { ++f.modifiedNs; }), true },
        { "only the change time moved", known, With([](FileFingerprint& f) { ++f.changedNs; }), true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MustLoadAgain(c.known, c.now), c.loadAgain) << c.what;
}

class FingerprintOfFile : public ::testing::Test {
protected:
    fs::path File() const { return folder / "Appointments.txt"; }

    TempFolder folder;
};

void SetModifiedTime(const fs::path& file, std::int64_t modifiedNs)
{
    // UTIME_OMIT leaves the access time as it is. The modification time is split into seconds and
    // nanoseconds, so 5'000'000'001 becomes 5 s and 1 ns.
    const timespec times[2] = { { 0, UTIME_OMIT }, { modifiedNs / 1'000'000'000, modifiedNs % 1'000'000'000 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST_F(FingerprintOfFile, NothingIsThereForAMissingFile)
{
    EXPECT_FALSE(FingerprintOf(File()).exists);
    // A path whose folder is missing reports the same as a missing file.
    EXPECT_FALSE(FingerprintOf(folder / "no folder" / "Appointments.txt").exists);
}

// Writes by someone else that leave the size and the modification time as
// they were: a sync client's download keeps the times, and so do copies.
TEST_F(FingerprintOfFile, AWriteThatKeepsSizeAndTimeStillShows)
{
    struct Case {
        const char* what;
        void (*write)(const TempFolder&, std::int64_t modifiedNs);
    };
    const Case cases[] = {
        { "a copy renamed over it (another inode)",
            [](const TempFolder& folder, std::int64_t modifiedNs) {
                folder.Write("copy", "two line\r\n");
                SetModifiedTime(folder / "copy", modifiedNs);
                fs::rename(folder / "copy", folder / "Appointments.txt");
            } },
        { "a write in place (only the change time shows it)",
            [](const TempFolder& folder, std::int64_t modifiedNs) {
                folder.Write("Appointments.txt", "two line\r\n");
                SetModifiedTime(folder / "Appointments.txt", modifiedNs);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "one line" and "two line" are the same size, and the old modification time is set back,
        // so only the inode or the change time can differ.
        folder.Write("Appointments.txt", "one line\r\n");
        const FileFingerprint before = FingerprintOf(File());
        // File times come from a clock that moves in steps of a few milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        c.write(folder, before.modifiedNs);
        const FileFingerprint after = FingerprintOf(File());
        EXPECT_EQ(after.size, before.size);
        EXPECT_EQ(after.modifiedNs, before.modifiedNs);
        EXPECT_NE(after, before);
    }
}

TEST_F(FingerprintOfFile, ALinkStandsForItsFinalTarget)
{
    // Appointments.txt links to synced/latest, which links to journal.txt relative to its own
    // folder.
    fs::create_directory(folder / "synced");
    folder.Write("synced/journal.txt", "one line\r\n");
    fs::create_symlink("journal.txt", folder / "synced" / "latest");
    fs::create_symlink("synced/latest", File());
    EXPECT_EQ(FingerprintOf(File()), FingerprintOf(folder / "synced" / "journal.txt"));
    EXPECT_TRUE(FingerprintOf(File()).exists);
}

} // namespace
} // namespace pebble::testing

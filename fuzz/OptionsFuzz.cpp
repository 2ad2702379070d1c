// Options.txt loaded, then saved: what the save writes loads without a box
// to the same settings and is written again byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Require.h"
#include "ScratchDataFolder.h"
#include "core/state/JournalState.h"
#include "core/store/DataFileNames.h"
#include "core/store/DataFiles.h"

using namespace pebble;

// Loads arbitrary bytes as Options.txt and saves them, then loads and saves the result once more.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made once for the run; the folder is emptied before each input, so nothing left by the last
    // one is read.
    static const ScratchDataFolder folder;
    folder.Empty();
    folder.Write(OptionsFileName, std::string_view(reinterpret_cast<const char*>(data), size));

    CountingMessageBoxes boxes;
    JournalState state;
    DataFiles first(folder.Path(), boxes);
    first.LoadOptions(state);
    first.SaveOptions(state);
    // The box count runs on across both rounds, so the second load is compared with this total.
    const int firstRoundBoxes = boxes.shown;
    const std::string saved = folder.Read(OptionsFileName);

    JournalState again;
    DataFiles files(folder.Path(), boxes);
    files.LoadOptions(again);
    Require(boxes.shown == firstRoundBoxes, "saved options load without an error");
    // Only these two settings are compared.
    Require(again.MessageBoxReminders == state.MessageBoxReminders && again.StartOfWeek == state.StartOfWeek,
        "saved options load as the settings they were saved from");
    files.SaveOptions(again);
    Require(folder.Read(OptionsFileName) == saved, "saved options are saved again unchanged");
    return 0;
}

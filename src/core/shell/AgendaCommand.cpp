/*
 * Builds the output of `--agenda`. It loads the one day from the data folder and prints its
 * appointment lines, unescaped and with CRs removed. Each load problem goes to the error output,
 * and any problem makes the status 1.
 */
#include "core/shell/AgendaCommand.h"

#include "core/shell/BalloonText.h"
#include "core/store/DayAgenda.h"
#include "core/store/OneDayLoad.h"

namespace pebble {

CommandOutput AgendaCommand(const std::filesystem::path& folder, Date day)
{
    const OneDayLoad load = LoadOneDay(folder, day);
    CommandOutput output;
    // When no data file could be read, the standard output stays empty, not even a line feed.
    if (load.anyFileRead)
        output.standardOutput = NotificationBody(DayAppointmentsText(load.day, day), false) + '\n';
    for (const std::string& problem : load.problems)
        output.errorOutput += "pebbleJOURNAL: " + problem + '\n';
    // A problem makes the status 1 even when the agenda itself was printed.
    output.status = load.problems.empty() ? 0 : 1;
    return output;
}

} // namespace pebble

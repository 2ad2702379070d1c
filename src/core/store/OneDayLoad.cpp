#include "core/store/OneDayLoad.h"

#include "core/common/Error.h"
#include "core/store/AppointmentFileLine.h"
#include "core/store/AppointmentTable.h"
#include "core/store/DataFileNames.h"
#include "core/store/TextLines.h"
#include "core/store/WholeFiles.h"

namespace pebble {

namespace {

// A missing side file is the usual case; a missing Appointments.txt is not.
enum class IfMissing { Report, Skip };

class DayReader {
public:
    DayReader(OneDayLoad& load, Date day)
        : load_(load)
        , day_(day)
    {
    }

    // The file's records, up to its first line that cannot be read.
    void TakeFile(const std::filesystem::path& file, IfMissing ifMissing)
    {
        std::string bytes;
        try {
            bytes = ReadWholeFile(file);
        } catch (const Error& error) {
            const bool missing = error.Kind() == ErrorNumber::FileNotFound || error.Kind() == ErrorNumber::PathNotFound;
            if (!missing || ifMissing == IfMissing::Report)
                load_.problems.push_back("cannot read " + file.string() + ": " + error.Description());
            return;
        }
        load_.anyFileRead = true;
        TextLines lines(bytes);
        for (int lineNumber = 1; !lines.AtEnd(); ++lineNumber) {
            try {
                TakeLine(lines.Next());
            } catch (const Error& error) {
                load_.problems.push_back("line " + std::to_string(lineNumber) + " of " + file.string()
                    + " cannot be read (" + error.Description() + "); the appointments from there on are left out");
                return;
            }
        }
    }

private:
    // Reads the line as the load does, raising its errors, and keeps the
    // record only when it falls on the day. Almost every line has the written
    // form, whose start is read at its fixed places without building a record.
    void TakeLine(std::string_view line)
    {
        JournalState& table = load_.day;
        const std::int16_t before = table.AppointmentCount;
        if (WrittenLine written; ReadWrittenLine(line, written)) {
            if (SameDay(written.start, day_))
                AppendWrittenFileLine(table, line);
        } else {
            AppendAnyFileLine(table, line);
            if (!SameDay(table.AppointmentTable[static_cast<std::size_t>(before)].StartDateAndTime, day_))
                table.AppointmentCount = before;
        }
        // The whole table's limit, not the day's: the load stops at the
        // line that would be the 32768th record.
        if (loaded_ == MaxAppointmentCount) {
            table.AppointmentCount = before;
            throw Error(ErrorNumber::Overflow);
        }
        ++loaded_;
    }

    OneDayLoad& load_;
    Date day_;
    int loaded_ = 0;
};

} // namespace

OneDayLoad LoadOneDay(const std::filesystem::path& folder, Date day)
{
    OneDayLoad load;
    DayReader reader(load, day);
    reader.TakeFile(folder / AppointmentsFileName, IfMissing::Report);
    reader.TakeFile(folder / SideFileName, IfMissing::Skip);
    return load;
}

} // namespace pebble

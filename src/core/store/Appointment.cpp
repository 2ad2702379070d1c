/*
 * Fills an appointment record from its texts and reads its reminder flags by position.
 */
#include "core/store/Appointment.h"

#include "core/common/DateReader.h"
#include "core/common/TimeReader.h"

namespace pebble {

void Appointment::Initialize(std::string_view myDesc, std::string_view myPlace, std::string_view myStartTime,
    std::string_view myStartDate, Boolean myRemind0, Boolean myRemind1, Boolean myRemind2, Boolean myRemind3,
    Boolean myRemind4)
{
    Description = myDesc;
    Place = myPlace;
    // The date is read first and the time added to it as seconds, so "10:30" adds 37800 seconds.
    StartDateAndTime = ReadDate(myStartDate);
    const TimeOfDay time = ReadTime(myStartTime);
    StartDateAndTime = StartDateAndTime.AddSeconds(3600 * time.hour + 60 * time.minute + time.second);
    Remind0 = myRemind0;
    Remind1 = myRemind1;
    Remind2 = myRemind2;
    Remind3 = myRemind3;
    Remind4 = myRemind4;
    Deleted = False;
}

Boolean Appointment::Remind(int index) const
{
    // The index must be 0 to 4, the order of ReminderFlags.
    const std::array<Boolean, 5> flags { Remind0, Remind1, Remind2, Remind3, Remind4 };
    return flags[index];
}

} // namespace pebble

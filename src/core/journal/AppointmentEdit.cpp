/*
 * Builds the edited copy of one appointment: any field the edit leaves empty keeps the record's
 * value, the start always shifts by the edit's move, and the copy is always marked not deleted.
 */
#include "core/journal/AppointmentEdit.h"

namespace pebble {

Appointment Edited(const Appointment& record, const AppointmentEdit& edit)
{
    Appointment edited = record;
    if (edit.Description)
        edited.Description = *edit.Description;
    if (edit.Place)
        edited.Place = *edit.Place;
    if (edit.Reminders) {
        edited.Remind0 = (*edit.Reminders)[0];
        edited.Remind1 = (*edit.Reminders)[1];
        edited.Remind2 = (*edit.Reminders)[2];
        edited.Remind3 = (*edit.Reminders)[3];
        edited.Remind4 = (*edit.Reminders)[4];
    }
    edited.StartDateAndTime = record.StartDateAndTime.AddSeconds(edit.MoveSeconds);
    edited.Deleted = False;
    return edited;
}

} // namespace pebble

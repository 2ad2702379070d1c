/*
 * Lists one day's appointments: DayAppointmentSlots finds the slots whose start falls on the day
 * and orders their indexes by start time, and DayAppointmentsText turns that order into text,
 * while AppointmentLine formats a single slot.
 */
#include "core/store/DayAgenda.h"

#include <vector>

#include "core/common/DateText.h"
#include "core/store/SelectionSort.h"

namespace pebble {

std::vector<std::size_t> DayAppointmentSlots(const JournalState& state, Date day)
{
    std::vector<std::size_t> dayIndexList;
    const auto count = static_cast<std::size_t>(state.AppointmentCount);
    for (std::size_t index = 0; index < count; ++index) {
        // Only the first AppointmentCount slots are scanned, as slots past it may be stale ones
        // kept for reuse.
        if (SameDay(state.AppointmentTable[index].StartDateAndTime, day))
            dayIndexList.push_back(index);
    }
    // The list grows with the day, so a day of any size is listed whole.
    SelectionSort(dayIndexList, [&table = state.AppointmentTable](std::size_t a, std::size_t b) {
        return table[a].StartDateAndTime < table[b].StartDateAndTime;
    });
    return dayIndexList;
}

std::string DayAppointmentsText(const JournalState& state, Date day)
{
    std::string text;
    for (const std::size_t index : DayAppointmentSlots(state, day)) {
        const Appointment& record = state.AppointmentTable[index];
        // The separator goes before every line but the first, so the text never ends in CR LF.
        if (!text.empty())
            text += "\r\n";
        text += Time24Text(record.StartDateAndTime);
        text += ' ';
        text += record.Description;
        if (!record.Place.empty()) {
            text += " @ ";
            text += record.Place;
        }
    }
    // Every listed line holds at least a time, so an empty text can only mean that no slot
    // matched.
    return text.empty() ? NoAppointmentsText : text;
}

std::string AppointmentLine(const JournalState& state, std::int16_t index)
{
    const Appointment& record = state.AppointmentTable[static_cast<std::size_t>(index)];
    std::string line = record.Description;
    if (!record.Place.empty()) {
        line += " @ ";
        line += record.Place;
    }
    line += " (";
    line += Time24Text(record.StartDateAndTime);
    line += ')';
    return line;
}

} // namespace pebble

/*
 * Serves the delete dialog's list from the journal state. Refresh resets the model and counts the
 * rows again, while data builds each row's text only when asked, from AppointmentLine for the slot
 * and the start date in the system locale's short form.
 */
#include "app/editing/DeleteListModel.h"

#include <QDate>

#include "app/common/QtText.h"
#include "core/store/DayAgenda.h"

namespace pebble {

DeleteListModel::DeleteListModel(const JournalState& state, QObject* parent)
    : QAbstractListModel(parent)
    , state_(state)
    , rows_(state.AppointmentCount)
{
}

void DeleteListModel::Refresh()
{
    beginResetModel();
    rows_ = state_.AppointmentCount;
    endResetModel();
}

int DeleteListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant DeleteListModel::data(const QModelIndex& index, int role) const
{
    // A row past the table's present count, possible after the table shrank and before Refresh,
    // gives no text.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= state_.AppointmentCount)
        return {};
    const auto slot = static_cast<std::int16_t>(index.row());
    const CivilDay start = state_.AppointmentTable[static_cast<std::size_t>(slot)].StartDateAndTime.Civil();
    return ToQString(AppointmentLine(state_, slot)) + QLatin1Char(' ')
        + locale_.toString(QDate(start.year, start.month, start.day), QLocale::ShortFormat);
}

} // namespace pebble

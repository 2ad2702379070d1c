#pragma once

#include <QAbstractListModel>
#include <QLocale>

#include "core/state/JournalState.h"

namespace pebble {

// The delete dialog's rows: row i is table slot i, "AppointmentLine" + a blank
// + the start date in the system's short date form. The rows are counted once,
// when the list is filled; each row's text is made only when the view asks
// for it, so a full table of 32767 appointments opens at once.
class DeleteListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit DeleteListModel(const JournalState& state, QObject* parent = nullptr);

    // The table changed: its rows counted again.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const JournalState& state_;
    int rows_;
    QLocale locale_ = QLocale::system();
};

} // namespace pebble

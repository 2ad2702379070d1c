#pragma once

#include <memory>
#include <vector>

#include <QAbstractListModel>

#include "core/common/Date.h"
#include "core/find/AppointmentFinder.h"
#include "core/state/JournalState.h"

namespace pebble {

// The find window's rows: the table's appointments that the query finds, in
// date order, one line each (see FindRowText), past ones dimmed. The table
// is indexed once, when the model is made and again at Reindex; a query only
// compares. Each row's text is made when the view asks for it.
class FindListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    FindListModel(const JournalState& state, Date now, QObject* parent = nullptr);

    // The table changed: indexed again, and the query found again in it.
    void Reindex(Date now);
    void SetQuery(const QString& query);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The table slot a row shows.
    int SlotOf(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The row of the next appointment to come, -1 when there are no rows.
    int NextToCome() const;

private:
    void Find();

    const JournalState& state_;
    Date now_;
    std::unique_ptr<AppointmentFinder> finder_;
    std::string query_;
    std::vector<int> rows_;
};

} // namespace pebble

/*
 * Supplies the find window's list rows, each a table slot the finder matched, in the order the
 * finder returns them. The constructor and Reindex build a fresh AppointmentFinder over the shared
 * state; SetQuery only matches again. Both wrap the change in a model reset so that views reread
 * every row.
 */
#include "app/find/FindListModel.h"

#include <QApplication>
#include <QPalette>

#include "app/common/QtText.h"
#include "core/find/FindRowText.h"

namespace pebble {

FindListModel::FindListModel(const JournalState& state, Date now, QObject* parent)
    : QAbstractListModel(parent)
    , state_(state)
    , now_(now)
    , finder_(std::make_unique<AppointmentFinder>(state))
{
    Find();
}

void FindListModel::Reindex(Date now)
{
    beginResetModel();
    now_ = now;
    // Made anew because the old finder indexed the table as it was then.
    finder_ = std::make_unique<AppointmentFinder>(state_);
    Find();
    endResetModel();
}

void FindListModel::SetQuery(const QString& query)
{
    beginResetModel();
    query_ = query.toStdString();
    Find();
    endResetModel();
}

void FindListModel::Find()
{
    rows_ = finder_->Matches(query_);
}

int FindListModel::NextToCome() const
{
    return finder_->NextToCome(rows_, now_);
}

int FindListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant FindListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int slot = SlotOf(index.row());
    // A slot at or past AppointmentCount shows nothing rather than reading outside the table's
    // used part.
    if (slot >= state_.AppointmentCount)
        return {};
    // now_ changes only at Reindex, so the dimming reflects the time of the last reindex.
    const bool past = finder_->Start(slot) < now_;
    switch (role) {
    case Qt::DisplayRole:
        return ToQString(FindRowText(state_.AppointmentTable[static_cast<std::size_t>(slot)]));
    case Qt::ForegroundRole:
        if (past)
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::AccessibleDescriptionRole:
        // What the dimming shows, said.
        if (past)
            return QStringLiteral("Past");
        return {};
    default:
        return {};
    }
}

} // namespace pebble

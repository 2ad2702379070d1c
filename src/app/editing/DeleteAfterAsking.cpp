#include "app/editing/DeleteAfterAsking.h"

#include <optional>
#include <string>

#include <QPointer>

#include "app/editing/SeriesQuestion.h"
#include "app/owner/HiddenFrm.h"
#include "core/editing/DeletionQuestion.h"
#include "core/editing/EditingBoxes.h"

namespace pebble {

namespace {

// The rows holding these identities now; those gone are left out. A row the
// journal has no identity for yet stays where it was.
std::vector<int> RowsNow(
    const HiddenFrm& owner, const std::vector<int>& rows, const std::vector<std::string>& identities)
{
    std::vector<int> now;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = identities[i].empty() ? rows[i] : owner.Journal().RowOf(identities[i]);
        if (row >= 0)
            now.push_back(row);
    }
    return now;
}

} // namespace

bool DeleteAfterAsking(HiddenFrm& owner, const std::vector<int>& rows, QWidget* parent)
{
    if (rows.empty())
        return false;
    // The questions run the event loop, where a load may move the rows: the
    // chosen are found again by their identity after each.
    std::vector<std::string> identities;
    for (const int row : rows)
        identities.push_back(owner.Journal().IdentityOf(row));
    SeriesScope scope = SeriesScope::OnlyThis;
    if (rows.size() == 1 && owner.InSeries(rows.front())) {
        const QPointer<QWidget> parentAlive(parent);
        const std::optional<SeriesScope> answer = SeriesQuestion(SeriesQuestion::Purpose::Delete, parent).Ask();
        if (!answer || (parent != nullptr && parentAlive == nullptr))
            return false;
        scope = *answer;
    }
    std::vector<int> chosen = RowsNow(owner, rows, identities);
    if (chosen.empty())
        return false;
    const std::vector<int> taken = chosen.size() == 1 ? owner.RowsInScope(chosen.front(), scope) : chosen;
    const std::string question = DeletionQuestion(owner.State(), taken);
    const DeletionNotice notice = DeletionNoticeOf(owner.State(), taken);
    if (owner.Boxes().Show(question, EditingBoxTitle, MessageButtons::YesNo, MessageIcon::None) != MessageAnswer::Yes)
        return false;
    owner.LoadAppointmentsIfChanged();
    chosen = RowsNow(owner, rows, identities);
    if (chosen.empty() || !owner.DeleteAppointments(chosen, scope))
        return false;
    owner.Tray().ShowUndoable(notice.title, notice.text);
    return true;
}

} // namespace pebble

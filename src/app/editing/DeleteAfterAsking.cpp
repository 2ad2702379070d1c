#include "app/editing/DeleteAfterAsking.h"

#include <optional>

#include <QPointer>

#include "app/editing/SeriesQuestion.h"
#include "app/owner/HiddenFrm.h"
#include "core/editing/DeletionQuestion.h"
#include "core/editing/EditingBoxes.h"

namespace pebble {

bool DeleteAfterAsking(HiddenFrm& owner, const std::vector<int>& rows, QWidget* parent)
{
    if (rows.empty())
        return false;
    SeriesScope scope = SeriesScope::OnlyThis;
    if (rows.size() == 1 && owner.InSeries(rows.front())) {
        const QPointer<QWidget> parentAlive(parent);
        const std::optional<SeriesScope> answer = SeriesQuestion(SeriesQuestion::Purpose::Delete, parent).Ask();
        if (!answer || (parent != nullptr && parentAlive == nullptr))
            return false;
        scope = *answer;
    }
    const std::vector<int> taken = rows.size() == 1 ? owner.RowsInScope(rows.front(), scope) : rows;
    const std::string question = DeletionQuestion(owner.State(), taken);
    const DeletionNotice notice = DeletionNoticeOf(owner.State(), taken);
    if (owner.Boxes().Show(question, EditingBoxTitle, MessageButtons::YesNo, MessageIcon::None) != MessageAnswer::Yes)
        return false;
    if (!owner.DeleteAppointments(rows, scope))
        return false;
    owner.Tray().ShowUndoable(notice.title, notice.text);
    return true;
}

} // namespace pebble

#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "core/common/Clock.h"
#include "core/common/MessageBoxes.h"
#include "core/journal/AppointmentEdit.h"
#include "core/journal/JournalFile.h"
#include "core/journal/SeriesScope.h"
#include "core/journal/TrashedAppointment.h"
#include "core/reminders/ReminderPasses.h"
#include "core/shell/TrayArea.h"
#include "core/store/DataFiles.h"
#include "core/store/TableChange.h"
#include "core/state/JournalState.h"
#include "core/synced/ConflictCopies.h"

namespace pebble {

class AppointmentsFileWatch;
class TraySync;

// The invisible owner window: loaded at start-up and never shown, it owns the
// tray icon, the data files and the one-minute reminder timer for the whole
// run. The reminders remember their last pass and what is still to come in
// their state file, which is this computer's alone (see LocalRunFiles); what
// fell due while the program was not running is listed once, just after
// start-up. Closing it (the
// window system's unload) runs Form_Unload once.
// Quit closes down first and then closes this window; a window that outlives
// Quit then stays open, and the run ends when the last of them has closed.
// Any other close ends the run at once.
//
// It watches Appointments.txt for others' writes and loads it again when it
// changed; the windows follow their appointments by identity across such a
// load (TableChanged). Every change of the table first loads a changed file
// (LoadAppointmentsIfChanged), then changes the table, then saves it.
// Every appointment has an identity and every series the recurrence dialog
// made is remembered (see ChangeJournal); each addition, change, deletion,
// restore and import is a step that Undo takes back and Redo makes again,
// and what is deleted stays in the trash for 30 days.
// A sync engine's conflict copy appearing beside the file is told of once
// (see ConflictCopies), at start-up and whenever the folder changes. With
// sync set up it syncs with the CalDAV calendar (see TraySync), and the tip
// says when it last synced or why it could not.
//
// The windows are handed this owner and know nothing above it; the shell,
// which opens the windows, hangs the tray's clicks on its signals.
class HiddenFrm final : public QWidget {
    Q_OBJECT

public:
    // clockMinute is how long a minute of the clock lasts; tests shorten it,
    // with a clock of their own, to watch the reminder timer at work.
    HiddenFrm(JournalState& state, const Clock& clock, MessageBoxes& messageBoxes, TrayArea& tray,
        std::filesystem::path folder, const std::filesystem::path& stateFile,
        std::chrono::milliseconds clockMinute = std::chrono::minutes(1));

    // Runs Form_Load the first time; the window stays hidden.
    void Load();
    bool IsUnloaded() const { return lifecycle_ == Lifecycle::Unloaded; }

    // The shut-down work: both files written, timer stopped, icon removed.
    // Harmless to run more than once.
    void CloseDown();

    // A window that stays open after Quit (the long view) and keeps the run
    // going until it is destroyed.
    void KeepRunningWhileOpen(QWidget& window);

    void LoadAppointments();
    // LoadAppointments when the file changed on disk since our last load or
    // save; true when it loaded.
    bool LoadAppointmentsIfChanged();
    // True when the table, which holds `change` already, is on disk
    // afterwards (see DataFiles).
    bool SaveAppointments(const TableChange& change = {});
    void LoadOptions();
    void SaveOptions();

    // The appointment in `row` has others in its series: a recorded series of
    // more than one member, or, for one with no record, other appointments
    // "all like this" (same description, place, time of day and reminders).
    bool InSeries(int row) const;
    // The rows `scope` takes from `row`'s series, `row` among them, in date
    // order; just {row} for OnlyThis.
    std::vector<int> RowsInScope(int row, SeriesScope scope) const;
    // Loads a changed file first, then changes those rows in one save and one
    // undo step. False when the appointment is gone, the edit cannot be
    // stored or the save failed (the box saying so was shown by then).
    bool ChangeAppointments(int row, SeriesScope scope, const AppointmentEdit& edit);
    // Deletes what `scope` takes from each row, in one save and one undo
    // step; the deleted go to the trash.
    bool DeleteAppointments(const std::vector<int>& rows, SeriesScope scope);
    // Take back / do again the most recent step; the text is one plain
    // sentence saying what was done, or why nothing was.
    std::string Undo();
    std::string Redo();
    // The trash, most recently deleted first, kept 30 days; restoring is an
    // ordinary write and one undo step.
    std::vector<TrashedAppointment> Trash() const;
    bool RestoreFromTrash(const std::vector<std::size_t>& indices);
    // Adds the iCalendar file's appointments the table does not hold yet:
    // loads a changed file first, then saves once, as one undo step. A box
    // says what was added, with the notes; a file that cannot be read or is
    // no iCalendar changes nothing, which a warning box says. True when it
    // added and saved.
    bool ImportCalendarFile(const std::string& file);
    const ChangeJournal& Journal() const { return journal_.Journal(); }
    // SaveAppointments, then SaveOptions, which leaves Options.txt alone
    // unless LoadOptions read it or found it missing.
    void SaveDataFiles();

    QTimer& ReminderTimer() { return reminderTimer_; }
    ReminderPasses& Reminders() { return reminderPasses_; }

    // The tray's menu, asked for by a window from the keyboard, to pop up at
    // `at`: with an XEmbed tray no key reaches the icon. The shell shows it.
    void PopUpTaskMenu(const QPoint& at) { emit TaskMenuWanted(at); }

    // What the program's windows share; each window is handed the owner.
    JournalState& State() { return state_; }
    const Clock& Time() const { return clock_; }
    MessageBoxes& Boxes() { return messageBoxes_; }
    TrayArea& Tray() { return tray_; }

signals:
    // The run is over: this window is unloaded and no window outliving Quit
    // is open any more. Emitted once.
    void Unloaded();
    // The table was loaded from the file again: what shows it, shows it anew.
    void AppointmentsLoaded();
    // Form_Load added the tray icon: the shell puts its clicks through to the
    // windows. Emitted right after the icon was added.
    void TrayIconAdded();
    // The last step of every CloseDown, after the icon was removed: the shell
    // takes its clicks off again.
    void TrayIconRemoved();
    // A window asked for the tray's menu at `at` on the screen.
    void TaskMenuWanted(const QPoint& at);
    // After any change of the table: the operations above, additions, loads
    // of an outside edit.
    void TableChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Lifecycle { NotLoaded, Loaded, Unloaded };

    void Form_Load();
    void Form_Unload();
    void ReminderTimer_Timer();
    void AppointmentsFile_Change();
    void CheckConflictCopies();
    void EndRun();
    // The tray icon's tip names what comes next today, and the last sync.
    void ShowWhatComesNext();
    std::string TipText(Date now) const;
    // With sync set up, syncs from now on.
    void StartSyncing();
    // The files' load and the journal's match of it.
    void Loaded();
    // The rows holding the identities of `rows` once a changed file is loaded;
    // -1 for one gone meanwhile.
    std::vector<int> RowsAfterLoad(const std::vector<int>& rows);
    // Saves a change the journal made on the table, with its journal.
    bool SaveJournalled(const TableChange& change);
    // Undo or Redo of the journal, saved.
    std::string TakeStep(std::optional<TableChange> (ChangeJournal::*take)(JournalState&, std::string&));

    JournalState& state_;
    const Clock& clock_;
    MessageBoxes& messageBoxes_;
    TrayArea& tray_;
    DataFiles files_;
    JournalFile journal_;
    AppointmentsFileWatch* appointmentsWatch_;
    TraySync* sync_ = nullptr;
    QTimer reminderTimer_;
    std::chrono::milliseconds clockMinute_;
    ReminderPasses reminderPasses_;
    ConflictCopies conflictCopies_;
    Lifecycle lifecycle_ = Lifecycle::NotLoaded;
    bool closedDownBeforeUnload_ = false;
    int windowsOutlivingQuit_ = 0;
    bool runEnded_ = false;
    // The context of the windows' ends: destroyed before the QWidget part
    // takes the children, a window going then, or later, is not counted.
    QObject windowEnds_;
};

} // namespace pebble

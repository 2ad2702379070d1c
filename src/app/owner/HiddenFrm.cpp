#include "app/owner/HiddenFrm.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "app/owner/TraySync.h"
#include "app/store/AppointmentsFileWatch.h"
#include "core/reminders/MissedReminders.h"
#include "core/reminders/NextMinuteDelay.h"
#include "core/reminders/ReminderTick.h"
#include "core/shell/TrayTipText.h"
#include "core/sync/SyncSettings.h"
#include "core/editing/EditingBoxes.h"
#include "core/journal/JournalledSave.h"
#include "core/shell/ImportCommand.h"

namespace pebble {

HiddenFrm::HiddenFrm(JournalState& state, const Clock& clock, MessageBoxes& messageBoxes, TrayArea& tray,
    std::filesystem::path folder, const std::filesystem::path& stateFile, std::chrono::milliseconds clockMinute)
    : state_(state)
    , clock_(clock)
    , messageBoxes_(messageBoxes)
    , tray_(tray)
    , files_(folder, messageBoxes)
    , journal_(folder)
    , appointmentsWatch_(new AppointmentsFileWatch(files_.AppointmentsFile(), this))
    , clockMinute_(clockMinute)
    , reminderPasses_(stateFile)
    , conflictCopies_(files_.AppointmentsFile(), stateFile)
{
    // Each reminder belongs to one clock minute, so every pass is armed for
    // just after the next minute begins; a fixed period would drift across
    // the minutes, and a coarse timer may fire seconds early.
    reminderTimer_.setSingleShot(true);
    reminderTimer_.setTimerType(Qt::PreciseTimer);
    connect(&reminderTimer_, &QTimer::timeout, this, &HiddenFrm::ReminderTimer_Timer);
    connect(this, &HiddenFrm::TableChanged, this, &HiddenFrm::ShowWhatComesNext);
    connect(appointmentsWatch_, &AppointmentsFileWatch::MayHaveChanged, this, &HiddenFrm::AppointmentsFile_Change);
}

void HiddenFrm::Load()
{
    if (lifecycle_ != Lifecycle::NotLoaded)
        return;
    lifecycle_ = Lifecycle::Loaded;
    Form_Load();
}

void HiddenFrm::Form_Load()
{
    if (tray_.AddTrayIcon() == 1)
        emit TrayIconAdded();
    // Watched from before the load, so that a write during its error box counts.
    appointmentsWatch_->Start();
    LoadAppointments();
    // A load's error box runs the event loop, and the program may have been
    // told to end meanwhile; CloseDown has run then, and nothing more may start.
    if (IsUnloaded())
        return;
    LoadOptions();
    if (IsUnloaded())
        return;
    const LocalTime now = clock_.NowWithOffset();
    std::vector<DueReminder> missed = reminderPasses_.Start(state_, now);
    reminderTimer_.start(DelayToNextMinute(now.local, clockMinute_));
    // From the event loop, after the start-up announcement: a box must not
    // hold up the start.
    if (!missed.empty()) {
        QMetaObject::invokeMethod(
            this,
            [this, missed = std::move(missed)] {
                if (reminderPasses_.Running())
                    ShowMissedReminders(state_, missed, messageBoxes_, tray_);
                else
                    reminderPasses_.KeepUnshown(missed);
            },
            Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(this, &HiddenFrm::CheckConflictCopies, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &HiddenFrm::StartSyncing, Qt::QueuedConnection);
}

void HiddenFrm::CloseDown()
{
    if (lifecycle_ == Lifecycle::Loaded)
        closedDownBeforeUnload_ = true;
    // A window outliving Quit may still save; each save looks at the file itself.
    appointmentsWatch_->Stop();
    SaveDataFiles();
    reminderPasses_.Stop();
    reminderTimer_.stop();
    // A sync cut short here is taken up by the next one.
    delete sync_;
    sync_ = nullptr;
    tray_.RemoveTrayIcon();
    emit TrayIconRemoved();
}

void HiddenFrm::Form_Unload()
{
    CloseDown();
}

void HiddenFrm::KeepRunningWhileOpen(QWidget& window)
{
    ++windowsOutlivingQuit_;
    connect(&window, &QObject::destroyed, &windowEnds_, [this] {
        --windowsOutlivingQuit_;
        if (IsUnloaded() && windowsOutlivingQuit_ == 0)
            EndRun();
    });
}

void HiddenFrm::AppointmentsFile_Change()
{
    LoadAppointmentsIfChanged();
    CheckConflictCopies();
}

void HiddenFrm::CheckConflictCopies()
{
    // Not before the start is done, nor after the run's end.
    if (reminderPasses_.Running())
        conflictCopies_.Check(state_, messageBoxes_, tray_);
}

void HiddenFrm::ReminderTimer_Timer()
{
    if (!reminderPasses_.Running())
        return;
    // Armed again before the pass: a reminder box holds the pass until the
    // user answers it, and the minutes meanwhile must still get their passes.
    const LocalTime now = clock_.NowWithOffset();
    reminderTimer_.start(DelayToNextMinute(now.local, clockMinute_));
    tray_.SetTip(TipText(now.local));
    ReminderTick(state_, reminderPasses_, clock_, messageBoxes_, tray_);
}

void HiddenFrm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (lifecycle_ == Lifecycle::NotLoaded)
        return;
    if (lifecycle_ == Lifecycle::Loaded) {
        lifecycle_ = Lifecycle::Unloaded;
        Form_Unload();
        if (closedDownBeforeUnload_ && windowsOutlivingQuit_ > 0) {
            // Unloaded, but kept from the window system's close, which would
            // destroy its window: a later close, as a signal brings, must
            // still arrive here to end the run.
            event->ignore();
            return;
        }
    }
    EndRun();
}

void HiddenFrm::EndRun()
{
    if (runEnded_)
        return;
    runEnded_ = true;
    emit Unloaded();
}

void HiddenFrm::Loaded()
{
    journal_.Loaded(state_, clock_.Now());
    emit AppointmentsLoaded();
    emit TableChanged();
}

void HiddenFrm::LoadAppointments()
{
    files_.LoadAppointments(state_);
    Loaded();
}

bool HiddenFrm::LoadAppointmentsIfChanged()
{
    if (!files_.LoadAppointmentsIfChanged(state_))
        return false;
    Loaded();
    return true;
}

bool HiddenFrm::SaveAppointments(const TableChange& change)
{
    // The add and delete dialogs' changes are steps too.
    if (!change.appended.empty() || !change.deleted.empty()) {
        journal_.Journal().Record(state_, change, clock_.Now());
        const bool saved = SaveJournalled(change);
        // A failed save takes its deletions back in the table (an addition
        // stays there for the next save), so the step must go too.
        if (!saved && !change.deleted.empty()) {
            journal_.Journal().TakeBackLast(state_);
            journal_.Write(clock_.Now());
        }
        return saved;
    }
    const std::uint64_t loadsBefore = files_.LoadCount();
    const bool saved = files_.SaveAppointments(state_, change);
    if (files_.LoadCount() != loadsBefore) {
        journal_.Loaded(state_, clock_.Now());
        emit AppointmentsLoaded();
        emit TableChanged();
    } else {
        // A caller may have changed the table itself before saving it.
        ShowWhatComesNext();
    }
    return saved;
}

void HiddenFrm::ShowWhatComesNext()
{
    tray_.SetTip(TipText(clock_.Now()));
}

std::string HiddenFrm::TipText(Date now) const
{
    std::string tip = TrayTipText(state_, now);
    if (sync_ && !sync_->TipLine().empty())
        tip += "\n" + sync_->TipLine();
    return tip;
}

void HiddenFrm::StartSyncing()
{
    // Not after the run's end, nor twice.
    if (!reminderPasses_.Running() || sync_)
        return;
    const std::filesystem::path folder = files_.AppointmentsFile().parent_path();
    const std::optional<SyncSettings> settings = LoadSyncSettings(folder);
    if (!settings)
        return;
    // The program of this installation, which the tray module was loaded into.
    sync_ = new TraySync(QCoreApplication::applicationFilePath().toStdString(), folder, settings->intervalMinutes,
        clock_, tray_, this);
    connect(this, &HiddenFrm::TableChanged, sync_, &TraySync::TableChanged);
    connect(sync_, &TraySync::Synced, this, [this] {
        LoadAppointmentsIfChanged();
        ShowWhatComesNext();
    });
    sync_->Start();
}

bool HiddenFrm::SaveJournalled(const TableChange& change)
{
    const JournalledSaveResult result = pebble::SaveJournalled(files_, journal_, state_, change, clock_.Now());
    if (result.loaded)
        emit AppointmentsLoaded();
    emit TableChanged();
    return result.saved;
}

bool HiddenFrm::InSeries(int row) const
{
    return journal_.Journal().InSeries(state_, row);
}

std::vector<int> HiddenFrm::RowsInScope(int row, SeriesScope scope) const
{
    return journal_.Journal().RowsInScope(state_, row, scope);
}

std::vector<int> HiddenFrm::RowsAfterLoad(const std::vector<int>& rows)
{
    std::vector<std::string> ids;
    for (const int row : rows)
        ids.push_back(journal_.Journal().IdentityOf(row));
    if (!LoadAppointmentsIfChanged())
        return rows;
    std::vector<int> now;
    for (const std::string& id : ids)
        now.push_back(journal_.Journal().RowOf(id));
    return now;
}

bool HiddenFrm::ChangeAppointments(int row, SeriesScope scope, const AppointmentEdit& edit)
{
    row = RowsAfterLoad({ row }).front();
    if (row < 0 || row >= state_.AppointmentCount)
        return false;
    std::string refusal;
    const std::optional<TableChange> change = journal_.Journal().Change(state_, row, scope, edit, clock_.Now(), refusal);
    if (!change) {
        messageBoxes_.Show(refusal, EditingBoxTitle, MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    if (change->appended.empty())
        return true;
    return SaveJournalled(*change);
}

bool HiddenFrm::DeleteAppointments(const std::vector<int>& rows, SeriesScope scope)
{
    std::vector<int> now = RowsAfterLoad(rows);
    std::erase(now, -1);
    const TableChange change = journal_.Journal().Delete(state_, now, scope, clock_.Now());
    if (change.deleted.empty())
        return false;
    return SaveJournalled(change);
}

std::string HiddenFrm::Undo()
{
    return TakeStep(&ChangeJournal::Undo);
}

std::string HiddenFrm::Redo()
{
    return TakeStep(&ChangeJournal::Redo);
}

std::string HiddenFrm::TakeStep(std::optional<TableChange> (ChangeJournal::*take)(JournalState&, std::string&))
{
    LoadAppointmentsIfChanged();
    std::string said;
    if (const std::optional<TableChange> change = (journal_.Journal().*take)(state_, said))
        SaveJournalled(*change);
    else
        journal_.Write(clock_.Now());
    return said;
}

std::vector<TrashedAppointment> HiddenFrm::Trash() const
{
    return journal_.Journal().Trash();
}

bool HiddenFrm::RestoreFromTrash(const std::vector<std::size_t>& indices)
{
    LoadAppointmentsIfChanged();
    const TableChange change = journal_.Journal().Restore(state_, indices, clock_.Now());
    if (change.appended.empty())
        return false;
    return SaveJournalled(change);
}

bool HiddenFrm::ImportCalendarFile(const std::string& file)
{
    const CalendarFileRead read = ReadCalendarFile(file, clock_.Now());
    if (read.error) {
        messageBoxes_.Show(*read.error, EditingBoxTitle, MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    LoadAppointmentsIfChanged();
    const int before = state_.AppointmentCount;
    const ImportOutcome outcome = AddImportedEvents(state_, read);
    bool saved = false;
    if (outcome.appointmentsAdded > 0) {
        const TableChange change = AppendedSince(state_, before);
        journal_.Journal().RecordImport(state_, change, clock_.Now());
        saved = SaveJournalled(change);
    }
    messageBoxes_.Show(ImportReport(outcome), EditingBoxTitle, MessageButtons::Ok, MessageIcon::Information);
    return saved;
}

void HiddenFrm::LoadOptions()
{
    files_.LoadOptions(state_);
}

void HiddenFrm::SaveOptions()
{
    files_.SaveOptions(state_);
}

void HiddenFrm::SaveDataFiles()
{
    SaveAppointments();
    SaveOptions();
}

} // namespace pebble

#pragma once

#include <filesystem>
#include <functional>

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include "core/common/Clock.h"
#include "core/common/Notifier.h"
#include "core/sync/SyncSchedule.h"

namespace pebble {

// The tray program's syncing, with sync set up: at start, a few seconds
// after each change of the table, every `interval` minutes, when the wall
// clock jumps (the machine woke, or its clock was set) and when the network
// comes back. Each sync is
// `pebbleJOURNAL --sync` of this installation in a child process of its own,
// without a shell, so that a slow or dead server never holds up a window, a
// reminder or a box. What the sync writes reaches the table as an outside
// edit does.
class TraySync final : public QObject {
    Q_OBJECT

public:
    TraySync(std::filesystem::path program, std::filesystem::path folder, int intervalMinutes, const Clock& clock,
        Notifier& notifier, QObject* parent = nullptr);
    ~TraySync() override;

    void Start();
    // The table changed: a sync follows a few seconds later, once the
    // changes have settled.
    void TableChanged();

    // The tray tip's line of the last sync; empty before the first ended.
    std::string TipLine() const { return schedule_.TipLine(); }

signals:
    // A sync ended: the tip's line may have changed, and the file with it.
    void Synced();

private:
    void Run();
    void Finished(int exitCode, QProcess::ExitStatus status);
    void CheckClock();

    std::filesystem::path program_;
    std::filesystem::path folder_;
    const Clock& clock_;
    Notifier& notifier_;
    SyncSchedule schedule_;
    QProcess process_;
    QTimer settle_;
    QTimer interval_;
    QTimer clockCheck_;
    QElapsedTimer sinceCheck_;
    Date wallAtCheck_;
};

} // namespace pebble

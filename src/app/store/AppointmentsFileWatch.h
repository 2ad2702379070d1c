#pragma once

#include <filesystem>

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace pebble {

// Says when Appointments.txt may have changed on disk; whether it did, and
// whether it was our own save, is for the store's fingerprint to tell. The
// file is watched, and the folders that hold its name and its final target:
// a save by rename, or an editor's atomic replace, takes away the very file
// watched, so the watch is set again after every change. Changes that come
// close together (an editor writes in several steps) are told once, a short
// while after the last of them.
class AppointmentsFileWatch final : public QObject {
    Q_OBJECT

public:
    explicit AppointmentsFileWatch(std::filesystem::path file, QObject* parent = nullptr);

    void Start();
    void Stop();

signals:
    void MayHaveChanged();

private:
    void Watch();
    void Settled();

    std::filesystem::path file_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

} // namespace pebble

#include "app/store/AppointmentsFileWatch.h"

#include <chrono>

#include "core/common/Error.h"
#include "core/store/WholeFiles.h"

namespace pebble {

namespace {

// Long enough for an editor's steps of one save, short enough to feel live.
constexpr std::chrono::milliseconds settleTime(250);

QString PathText(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

} // namespace

AppointmentsFileWatch::AppointmentsFileWatch(std::filesystem::path file, QObject* parent)
    : QObject(parent)
    , file_(std::move(file))
{
    settle_.setSingleShot(true);
    settle_.setInterval(settleTime);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&settle_, &QTimer::timeout, this, &AppointmentsFileWatch::Settled);
}

void AppointmentsFileWatch::Start()
{
    Watch();
}

void AppointmentsFileWatch::Stop()
{
    settle_.stop();
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
}

void AppointmentsFileWatch::Settled()
{
    Watch();
    emit MayHaveChanged();
}

// Watches the file afresh, since its name may stand for another file by
// now, and each folder that is there and not watched yet: one made again,
// or the new folder of a link's target.
void AppointmentsFileWatch::Watch()
{
    std::filesystem::path target = file_;
    try {
        target = FinalTarget(file_);
    } catch (const Error&) {
        // A loop of links: the name and its folder are still watched.
    }
    const QString file = PathText(file_);
    if (watcher_.files().contains(file))
        watcher_.removePath(file);
    QStringList wanted;
    for (const std::filesystem::path& path : { file_, file_.parent_path(), target.parent_path() }) {
        const QString text = PathText(path);
        std::error_code error;
        if (std::filesystem::exists(path, error) && !wanted.contains(text) && !watcher_.directories().contains(text))
            wanted.append(text);
    }
    if (!wanted.isEmpty())
        watcher_.addPaths(wanted);
}

} // namespace pebble

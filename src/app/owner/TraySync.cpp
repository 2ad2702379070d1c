/*
 * Decides when to run the sync as a separate child process, and reads how it ended. A single-shot
 * settle timer restarted by each table change, a repeating interval timer, a 30-second wall-clock
 * check and the network's return all lead to Run, which starts the child only when the schedule
 * wants it. Finished turns the exit into an error text or none, gives it to the schedule, shows
 * any balloon the schedule returns, emits Synced, and runs again when the schedule asks. Only the
 * settle timer works before Start.
 */
#include "app/owner/TraySync.h"

#include <QNetworkInformation>
#include <QRegularExpression>
#include <QStringList>

namespace pebble {

namespace {

// A change often comes with more (a series, an import, a dialog's several
// saves); the sync waits for them.
constexpr int SettleMilliseconds = 3000;
// How often the wall clock is compared against the time that actually passed.
constexpr int ClockCheckMilliseconds = 30000;

} // namespace

TraySync::TraySync(std::filesystem::path program, std::filesystem::path folder, int intervalMinutes,
    const Clock& clock, Notifier& notifier, QObject* parent)
    : QObject(parent)
    , program_(std::move(program))
    , folder_(std::move(folder))
    , clock_(clock)
    , notifier_(notifier)
{
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMilliseconds);
    // Minutes to milliseconds, so 15 gives 900000; the timer repeats once Start starts it.
    interval_.setInterval(intervalMinutes * 60 * 1000);
    clockCheck_.setInterval(ClockCheckMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &TraySync::Run);
    connect(&interval_, &QTimer::timeout, this, &TraySync::Run);
    connect(&clockCheck_, &QTimer::timeout, this, &TraySync::CheckClock);
    connect(&process_, &QProcess::finished, this, &TraySync::Finished);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A child that never started emits no finished, so it goes through Finished as a crash,
        // which gives "the sync could not run".
        if (error == QProcess::FailedToStart)
            Finished(-1, QProcess::CrashExit);
    });
    process_.setProcessChannelMode(QProcess::SeparateChannels);
}

TraySync::~TraySync()
{
    // A sync cut short is taken up by the next one.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

void TraySync::Start()
{
    interval_.start();
    // The baseline for CheckClock is taken here, before its timer first fires.
    sinceCheck_.start();
    wallAtCheck_ = clock_.Now();
    clockCheck_.start();
    // Where the desktop tells of the network (NetworkManager, GLib), its
    // return is a moment to sync; elsewhere the interval finds it.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                if (reachability == QNetworkInformation::Reachability::Online)
                    Run();
            });
    }
    Run();
}

void TraySync::TableChanged()
{
    // Restarting a running single-shot timer pushes it back: with changes 1 s apart it keeps
    // waiting, and one Run follows 3 s after the last change.
    settle_.start();
}

void TraySync::Run()
{
    if (!schedule_.Wanted())
        return;
    process_.start(QString::fromStdString(program_.string()),
        { QStringLiteral("--data-dir"), QString::fromStdString(folder_.string()), QStringLiteral("--sync") });
}

void TraySync::Finished(int exitCode, QProcess::ExitStatus status)
{
    QString why;
    if (status == QProcess::NormalExit && exitCode != 0) {
        const QStringList lines = QString::fromUtf8(process_.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        // For example, stderr ending in "pebbleJOURNAL: sync: server refused" gives "server
        // refused"; with no stderr, exit status 2 gives "the sync ended with status 2".
        why = lines.isEmpty() ? QStringLiteral("the sync ended with status %1").arg(exitCode) : lines.last();
        why.remove(QRegularExpression(QStringLiteral("^pebbleJOURNAL: (sync: )?")));
    } else if (status != QProcess::NormalExit) {
        why = QStringLiteral("the sync could not run");
    }
    // Output is read and dropped so that it does not stay buffered in the process object.
    process_.readAllStandardOutput();
    // An empty why means only a normal exit with status 0, which counts as success.
    if (const std::optional<std::string> told = schedule_.Ended(why.isEmpty(), why.toStdString(), clock_.Now()))
        notifier_.ShowBalloon(BalloonInfoIcon, "pebbleJOURNAL", *told);
    emit Synced();
    if (schedule_.Again())
        Run();
}

void TraySync::CheckClock()
{
    const Date now = clock_.Now();
    // restart returns the milliseconds since the last check, about 30000 on a regular tick, handed
    // over as seconds next to the two wall times.
    const bool jumped = ClockJumped(wallAtCheck_, now, sinceCheck_.restart() / 1000);
    wallAtCheck_ = now;
    if (jumped)
        Run();
}

} // namespace pebble

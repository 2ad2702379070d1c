#pragma once

#include <functional>

#include <QObject>

#include "app/owner/HiddenFrm.h"
#include "app/shell/QtMessageBoxes.h"
#include "app/shell/TerminationSignals.h"

namespace pebble {

// How the program ends without losing what the user entered:
// - SIGTERM, SIGINT or SIGHUP unload HiddenFrm, whose CloseDown writes both
//   files;
// - the session manager's request to save writes both files, and the
//   application's quit at the session's end unloads HiddenFrm;
// - when the display connection breaks (the X server went with the session),
//   Qt ends the process at once; the files are then written on the way out;
// - once HiddenFrm is unloaded, open message boxes are closed, no new one can
//   hold the program, and the event loops are told to end.
// Nobody may be there to answer a box in the first three cases, so there no
// box is shown from the start: open ones are closed at once, and the file
// routines' errors go to the error output instead.
// One instance at a time.
class ProgramLifetime final : public QObject {
public:
    ProgramLifetime(HiddenFrm& hiddenFrm, QtMessageBoxes& messageBoxes, std::function<void()> endEventLoops);
    ~ProgramLifetime() override;
    ProgramLifetime(const ProgramLifetime&) = delete;
    ProgramLifetime& operator=(const ProgramLifetime&) = delete;

private:
    void UnloadUnattended();
    static void SaveOnExit();

    HiddenFrm& hiddenFrm_;
    QtMessageBoxes& messageBoxes_;
    TerminationSignals terminationSignals_;
};

} // namespace pebble

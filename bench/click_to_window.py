#!/usr/bin/python3
"""Times, from outside the program, a left click on its tray icon until its
calendar window is mapped on the X server.

Usage: click_to_window.py ICON_X ICON_Y COUNT
Clicks COUNT times at the icon's point, each time waiting for the MapNotify on
the root window of the calendar or of the window manager's frame around it,
then asks the calendar to close (WM_DELETE_WINDOW,
as a window manager's close box does) and lets the program rest half a second.
Prints each time in milliseconds, one a line.
"""
import sys
import time

from Xlib import X, display
from Xlib.ext import xtest
from Xlib.protocol import event

TITLE = "pebbleJOURNAL"


def next_event_of(d, kinds, deadline):
    while time.monotonic() < deadline:
        if d.pending_events():
            e = d.next_event()
            if e.type in kinds:
                return e
        else:
            time.sleep(0.0002)
    raise SystemExit("no calendar within the time allowed")


def calendar_in(window, depth=2):
    """The calendar: the window itself or, under a window manager, inside the
    frame that was mapped."""
    try:
        if window.get_wm_name() == TITLE:
            return window
        if depth > 0:
            for child in window.query_tree().children:
                found = calendar_in(child, depth - 1)
                if found is not None:
                    return found
    except Exception:  # noqa: BLE001 - a window gone meanwhile
        pass
    return None


def close(d, window):
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    window.send_event(event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    d.flush()


def main():
    x, y, count = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    d = display.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    for _ in range(count):
        xtest.fake_input(d, X.MotionNotify, x=x, y=y)
        d.sync()
        time.sleep(0.2)
        while d.pending_events():
            d.next_event()
        start = time.monotonic()
        xtest.fake_input(d, X.ButtonPress, 1)
        xtest.fake_input(d, X.ButtonRelease, 1)
        d.flush()
        while True:
            mapped = next_event_of(d, (X.MapNotify,), start + 5)
            end = time.monotonic()
            calendar = calendar_in(mapped.window)
            if calendar is not None:
                break
        print(f"{(end - start) * 1000:.2f}", flush=True)
        xtest.fake_input(d, X.MotionNotify, x=x - 300, y=y - 300)
        close(d, calendar)
        next_event_of(d, (X.UnmapNotify, X.DestroyNotify), time.monotonic() + 5)
        time.sleep(0.5)
    return 0


if __name__ == "__main__":
    sys.exit(main())

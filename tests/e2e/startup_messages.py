#!/usr/bin/python3
"""Startup notification on the X server, as a launcher sees it.

"time" prints the server's time now, which a launcher writes into the startup
id it hands the program. "watch" prints "watching" once it listens, then every
startup-notification message sent to the root window ("remove: ID=..."), one a
line, as the launcher's busy feedback waits for them.
"""
import sys

from Xlib import X, display


def server_time(d):
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
    window.change_property(d.intern_atom("PEBBLE_TIME"), d.intern_atom("STRING"), 8, b"now")
    d.flush()
    while True:
        event = d.next_event()
        if event.type == X.PropertyNotify:
            return event.time


def watch(d):
    begin = d.intern_atom("_NET_STARTUP_INFO_BEGIN")
    more = d.intern_atom("_NET_STARTUP_INFO")
    d.screen().root.change_attributes(event_mask=X.PropertyChangeMask)
    d.sync()
    print("watching", flush=True)
    pieces = {}  # by the sending window, the message so far
    while True:
        event = d.next_event()
        if event.type != X.ClientMessage or event.client_type not in (begin, more):
            continue
        window = event.window.id
        if event.client_type == begin:
            pieces[window] = b""
        elif window not in pieces:
            continue
        data = bytes(event.data[1])
        pieces[window] += data.split(b"\0")[0]
        if b"\0" in data:
            print(pieces.pop(window).decode("utf-8", "replace"), flush=True)


def main():
    d = display.Display()
    if sys.argv[1:] == ["time"]:
        print(server_time(d))
    elif sys.argv[1:] == ["watch"]:
        watch(d)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())

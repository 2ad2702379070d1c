#!/usr/bin/python3
"""Asks an X window to close, as a window manager's close box does: sends it
WM_DELETE_WINDOW. The end-to-end desktop has no window manager.

Usage: close_window.py WINDOW_ID
"""
import sys

from Xlib import X, display
from Xlib.protocol import event


def main():
    screen = display.Display()
    window = screen.create_resource_object("window", int(sys.argv[1]))
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")
    window.send_event(event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    screen.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())

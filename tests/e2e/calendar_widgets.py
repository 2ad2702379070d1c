#!/usr/bin/python3
"""Reads the calendar window of the running pebbleJOURNAL over AT-SPI.

Prints one line of JSON: the month and the year the calendar shows, and for
every day button on the screen its caption, its tooltip and its centre in
screen pixels. Prints nothing and exits with 1 while no calendar is showing.
"""
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def calendar_window():
    desktop = Atspi.get_desktop(0)
    for application in children(desktop):
        if application.get_name() != "pebbleJOURNAL":
            continue
        for window in children(application):
            if window.get_name() == "pebbleJOURNAL" and showing(window):
                return window
    return None


def main():
    window = calendar_window()
    if window is None:
        return 1
    shown = {"buttons": {}}
    for control in children(window):
        role = control.get_role()
        if role == Atspi.Role.COMBO_BOX:
            shown["month"] = control.get_name()
        elif role == Atspi.Role.TEXT:
            shown["year"] = Atspi.Text.get_text(control, 0, Atspi.Text.get_character_count(control))
        elif role == Atspi.Role.PUSH_BUTTON and showing(control):
            box = control.get_extents(Atspi.CoordType.SCREEN)
            shown["buttons"][control.get_name()] = {
                "tooltip": control.get_description(),
                "x": box.x + box.width // 2,
                "y": box.y + box.height // 2,
            }
    print(json.dumps(shown))
    return 0


if __name__ == "__main__":
    sys.exit(main())

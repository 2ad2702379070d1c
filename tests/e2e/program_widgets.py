#!/usr/bin/python3
"""Reads the windows of the running pebbleJOURNAL over AT-SPI.

Prints one line of JSON: for every window of the program on the screen, its
title and role and every control inside it that is showing, depth first, with
its role, name, tooltip, text, checked and focusable states and centre in
screen pixels.
With a title as argument, prints that window alone, and exits with 1 while
no such window is showing.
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


def text_of(accessible):
    try:
        return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))
    except Exception:  # noqa: BLE001 - a control without text
        return None


def described(accessible):
    box = accessible.get_extents(Atspi.CoordType.SCREEN)
    return {
        "role": accessible.get_role_name(),
        "name": accessible.get_name(),
        "tooltip": accessible.get_description(),
        "text": text_of(accessible),
        "checked": accessible.get_state_set().contains(Atspi.StateType.CHECKED),
        "focusable": accessible.get_state_set().contains(Atspi.StateType.FOCUSABLE),
        "x": box.x + box.width // 2,
        "y": box.y + box.height // 2,
    }


def controls(accessible):
    found = []
    for child in children(accessible):
        if showing(child):
            found.append(described(child))
            found.extend(controls(child))
    return found


def program_windows():
    desktop = Atspi.get_desktop(0)
    for application in children(desktop):
        if application.get_name() != "pebbleJOURNAL":
            continue
        for window in children(application):
            if showing(window):
                yield {"title": window.get_name(), "role": window.get_role_name(), "controls": controls(window)}


def main():
    windows = list(program_windows())
    if len(sys.argv) > 1:
        windows = [window for window in windows if window["title"] == sys.argv[1]]
        if not windows:
            return 1
        print(json.dumps(windows[0]))
        return 0
    print(json.dumps(windows))
    return 0


if __name__ == "__main__":
    sys.exit(main())

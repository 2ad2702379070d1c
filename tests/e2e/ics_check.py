"""Reads an iCalendar file with python3-icalendar, an implementation of its
own, and checks that it holds exactly the appointments of an
Appointments.txt, one event each in the file's order: summary, place, start
(floating), an end equal to the start, and one display alarm per reminder.

Usage: ics_check.py CALENDAR APPOINTMENTS
"""
import datetime
import sys

import icalendar
from icalendar.parser import Contentlines

TRIGGERS = [datetime.timedelta(minutes=-5), datetime.timedelta(minutes=-15), datetime.timedelta(minutes=-30),
            datetime.timedelta(hours=-1), datetime.timedelta(0)]


def stored_appointments(path):
    with open(path, encoding="cp1252", newline="") as file:
        text = file.read()
    appointments = []
    for line in text.split("\r\n")[:-1]:
        pieces = line[17:].split(" @ ")
        start = datetime.datetime.strptime(line[:16], "%H:%M %d/%m/%Y")
        flags = tuple(flag == "True" for flag in pieces[2:])
        appointments.append((start, pieces[0], pieces[1], flags))
    return appointments


def raw_texts(data):
    """SUMMARY and LOCATION of each event as written, un-escaped once: Debian's
    python3-icalendar 4.0.3 un-escapes a component's TEXT values twice."""
    events, depth = [], []
    for line in Contentlines.from_ical(data.decode("utf-8")):
        if not line:
            continue
        name, _, value = line.parts()
        if name == "BEGIN":
            depth.append(value)
            if value == "VEVENT":
                events.append({"LOCATION": ""})
        elif name == "END":
            depth.pop()
        elif depth[-1:] == ["VEVENT"] and name in ("SUMMARY", "LOCATION"):
            events[-1][name] = value
    return events


def exported_appointments(path):
    with open(path, "rb") as file:
        data = file.read()
    assert b"\n" not in data.replace(b"\r\n", b""), "a line does not end in CR LF"
    assert all(len(line) <= 75 for line in data.split(b"\r\n")), "a line is longer than 75 octets"
    calendar = icalendar.Calendar.from_ical(data)
    assert calendar["VERSION"] == "2.0" and calendar.get("PRODID"), "VERSION or PRODID missing"
    events = calendar.walk("VEVENT")
    texts = raw_texts(data)
    assert len(events) == len(texts)
    uids = set()
    appointments = []
    for event, text in zip(events, texts):
        uids.add(str(event["UID"]))
        assert isinstance(event["DTSTAMP"].dt, datetime.datetime) and event["DTSTAMP"].dt.tzinfo is not None
        start = event["DTSTART"].dt
        assert start.tzinfo is None, f"start {start} is not floating"
        assert event["DTEND"].dt == start, "the end is not the start"
        flags = [False] * 5
        for alarm in event.walk("VALARM"):
            assert alarm["ACTION"] == "DISPLAY"
            index = TRIGGERS.index(alarm["TRIGGER"].dt)
            assert not flags[index], "an alarm is given twice"
            flags[index] = True
        appointments.append((start, text["SUMMARY"], text["LOCATION"], tuple(flags)))
    assert len(uids) == len(events), "two events share a UID"
    return appointments


def main():
    expected = stored_appointments(sys.argv[2])
    found = exported_appointments(sys.argv[1])
    for number, (want, got) in enumerate(zip(expected, found), 1):
        if want != got:
            sys.exit(f"appointment {number}: expected {want}, the calendar holds {got}")
    if len(expected) != len(found):
        sys.exit(f"expected {len(expected)} appointments, the calendar holds {len(found)}")
    print(len(found))


main()

"""Recurring events as other calendars write them, imported by the program
and checked against python3-dateutil's rrulestr, an implementation of its
own: each case is one event written by python3-icalendar (a rule with its
parts, EXDATE, RDATE, zones, an override), imported into an empty folder on
a machine whose zone is Europe/Berlin, and the starts in Appointments.txt
must be exactly the occurrences dateutil expands, in this machine's time.

Usage: ics_rules_test.py PROGRAM
"""
import datetime
import os
import subprocess
import sys
import tempfile

import icalendar
import pytz
from dateutil.rrule import rrulestr

MACHINE_ZONE = "Europe/Berlin"
TODAY = datetime.datetime.now(pytz.timezone(MACHINE_ZONE)).replace(tzinfo=None)
# An endless rule is taken from one year before today to two years after it.
WINDOW = (datetime.datetime(TODAY.year - 1, TODAY.month, TODAY.day) if not (TODAY.month == 2 and TODAY.day == 29)
          else datetime.datetime(TODAY.year - 1, 2, 28),
          datetime.datetime(TODAY.year + 2, TODAY.month, min(TODAY.day, 28 if TODAY.month == 2 else 31)))

# name, DTSTART (naive: floating; or with a zone), RRULE, EXDATEs, RDATEs
CASES = [
    ("daily count", "20240110T090000", "FREQ=DAILY;COUNT=5", [], []),
    ("every third day until", "20240110T090000", "FREQ=DAILY;INTERVAL=3;UNTIL=20240301T090000", [], []),
    ("weekdays of the week", "20240101T080000", "FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=10", [], []),
    ("fortnightly, weeks from Sunday", "19970805T090000", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU", [], []),
    ("fortnightly, weeks from Monday", "19970805T090000", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO", [], []),
    ("the 31st skips short months", "20240131T093000", "FREQ=MONTHLY;COUNT=7", [], []),
    ("the 31st by BYMONTHDAY", "20240131T093000", "FREQ=MONTHLY;BYMONTHDAY=31;UNTIL=20250101T000000", [], []),
    ("last day of the month", "20240131T170000", "FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=6", [], []),
    ("last Friday", "20240126T120000", "FREQ=MONTHLY;BYDAY=-1FR;COUNT=6", [], []),
    ("last workday", "20240131T160000", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1;COUNT=8", [], []),
    ("second Tuesday and second-last Thursday, bimonthly", "20240109T100000",
     "FREQ=MONTHLY;INTERVAL=2;BYDAY=2TU,-2TH;COUNT=8", [], []),
    ("Friday the 13th", "20240913T200000", "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13;COUNT=4", [], []),
    ("29 February", "20240229T090000", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29;COUNT=3", [], []),
    ("29 February without BY parts", "20240229T090000", "FREQ=YEARLY;COUNT=3", [], []),
    ("Monday of week 20", "20240513T090000", "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO;COUNT=4", [], []),
    ("first and last week, weeks from Sunday", "20240101T090000",
     "FREQ=YEARLY;BYWEEKNO=1,-1;BYDAY=MO,SU;WKST=SU;COUNT=8", [], []),
    ("week 53", "20151231T090000", "FREQ=YEARLY;BYWEEKNO=53;BYDAY=TH;COUNT=3", [], []),
    ("days of the year", "20240101T090000", "FREQ=YEARLY;BYYEARDAY=1,100,-1;COUNT=7", [], []),
    ("twentieth Monday", "19970519T090000", "FREQ=YEARLY;BYDAY=20MO;COUNT=3", [], []),
    ("Thursdays of March", "19970313T090000", "FREQ=YEARLY;BYMONTH=3;BYDAY=TH;COUNT=6", [], []),
    ("first and last Sunday of two months", "20240107T090000",
     "FREQ=YEARLY;BYMONTH=1,7;BYDAY=1SU,-1SU;COUNT=6", [], []),
    ("twice a day, on the half hours", "20240110T090000", "FREQ=DAILY;BYHOUR=9,17;BYMINUTE=0,30;COUNT=9", [], []),
    ("every five hours", "20240110T080000", "FREQ=HOURLY;INTERVAL=5;UNTIL=20240112T080000", [], []),
    ("every 45 minutes in office hours", "20240110T090000",
     "FREQ=MINUTELY;INTERVAL=45;BYHOUR=9,10,11;COUNT=6", [], []),
    ("exceptions and extra dates", "20240110T090000", "FREQ=DAILY;COUNT=5",
     ["20240111T090000", "20240113T090000"], ["20240120T140000"]),
    ("endless weekly", "20200102T190000", "FREQ=WEEKLY;BYDAY=TH", [], []),
    ("endless yearly from long ago", "19800517T000000", "FREQ=YEARLY", [], []),
    ("New York across both changes to summer time", ("America/New_York", "20240301T090000"),
     "FREQ=WEEKLY;COUNT=6", [], []),
    ("Tokyo, with UNTIL in UTC", ("Asia/Tokyo", "20241030T080000"), "FREQ=DAILY;UNTIL=20241102T230000Z", [], []),
]


def start_of(value):
    if isinstance(value, tuple):
        return pytz.timezone(value[0]).localize(datetime.datetime.strptime(value[1], "%Y%m%dT%H%M%S"))
    return datetime.datetime.strptime(value, "%Y%m%dT%H%M%S")


def on_machine(moment):
    if moment.tzinfo is None:
        return moment
    return moment.astimezone(pytz.timezone(MACHINE_ZONE)).replace(tzinfo=None)


def expected(case):
    _, start, rule, exdates, rdates = case
    dtstart = start_of(start)
    zone = dtstart.tzinfo
    text = rule
    if zone is not None:
        # dateutil expands in the start's own zone, by wall time, as RFC 5545 asks.
        naive = dtstart.replace(tzinfo=None)
        until = None
        if "UNTIL=" in rule and rule.endswith("Z"):
            until = rule.split("UNTIL=")[1]
            local_until = pytz.utc.localize(datetime.datetime.strptime(until, "%Y%m%dT%H%M%SZ")).astimezone(zone)
            text = rule.replace(until, local_until.strftime("%Y%m%dT%H%M%S"))
        walls = list(rrulestr(text, dtstart=naive))
        occurrences = [zone.localize(wall) for wall in walls]
    elif "COUNT" in rule or "UNTIL" in rule:
        occurrences = list(rrulestr(text, dtstart=dtstart))
    else:
        occurrences = rrulestr(text, dtstart=dtstart).between(WINDOW[0], WINDOW[1], inc=True)
        occurrences = [o for o in occurrences if o < WINDOW[1]]
    occurrences = [o for o in occurrences if o.replace(tzinfo=None) not in [start_of(e) for e in exdates]]
    occurrences += [start_of(r) for r in rdates]
    return sorted(on_machine(o).strftime("%H:%M %d/%m/%Y") for o in occurrences)


def calendar_of(case):
    name, start, rule, exdates, rdates = case
    calendar = icalendar.Calendar()
    calendar.add("prodid", "-//rules test//EN")
    calendar.add("version", "2.0")
    event = icalendar.Event()
    event.add("uid", "rule@test")
    event.add("dtstamp", pytz.utc.localize(datetime.datetime(2024, 1, 1)))
    event.add("dtstart", start_of(start))
    event.add("summary", name)
    # As written: python3-icalendar 4.0.3 cannot read a BYDAY position of two digits.
    event["RRULE"] = icalendar.prop.vInline(rule)
    if exdates:
        event.add("exdate", [start_of(e) for e in exdates])
    for rdate in rdates:
        event.add("rdate", start_of(rdate))
    calendar.add_component(event)
    return calendar.to_ical()


def imported(program, data):
    with tempfile.TemporaryDirectory() as folder:
        result = subprocess.run([program, "--import-ics", "-", "--data-dir", folder], input=data,
                                capture_output=True, env=dict(os.environ, TZ=MACHINE_ZONE), timeout=60)
        if result.returncode != 0:
            raise AssertionError(f"status {result.returncode}: {result.stderr.decode()}")
        with open(os.path.join(folder, "Appointments.txt"), encoding="cp1252", newline="") as file:
            lines = file.read().split("\r\n")[:-1]
    return sorted(line[:16] for line in lines)


def main():
    failures = 0
    for case in CASES:
        want = expected(case)
        try:
            got = imported(sys.argv[1], calendar_of(case))
        except AssertionError as error:
            got = str(error)
        if got != want:
            failures += 1
            print(f"FAIL {case[0]}: expected {want}, imported {got}")
    if failures:
        sys.exit(1)
    print(f"PASS: {len(CASES)} rules")


main()

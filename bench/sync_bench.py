#!/usr/bin/python3
"""--sync against a Radicale of its own, each figure beside the server's own
time for the same requests made by curl. Run by hand:

    tests/support/with_radicale.sh /usr/bin/python3 bench/sync_bench.py PROGRAM [COUNT]

COUNT appointments (1000 when not given): the first sync, a sync with
nothing to do, and one with one appointment changed outside (its old event
deleted, the new one stored). With COUNT 32767 the first sync is the one of
a full table; its peak memory is given too."""

import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

program = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
url, user, password = os.environ["RADICALE_URL"], os.environ["RADICALE_USER"], os.environ["RADICALE_PASSWORD"]
calendar = f"{url}{user}/bench/"
folder = tempfile.mkdtemp(prefix="pebble-sync-bench-")
auth = ["-u", f"{user}:{password}"]


def curl(*arguments):
    subprocess.run(["curl", "-sf", "-o", "/dev/null", *auth, *arguments], check=True)


def timed(command):
    start = time.perf_counter()
    result = subprocess.run(command, capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"{command}: {result.stderr}")
    return elapsed, result.stdout.strip()


def line(n):
    return f"{9 + n % 10:02d}:00 {1 + n % 28:02d}/{1 + n // 28 % 12:02d}/{2027 + n // 336} Bench {n} @ Room @ False @ True @ False @ False @ False"


def write_lines(lines):
    with open(f"{folder}/Appointments.txt", "w", encoding="cp1252", newline="") as f:
        f.write("".join(l + "\r\n" for l in lines))


try:
    curl("-X", "MKCALENDAR", calendar)
    lines = [line(n) for n in range(count)]
    write_lines(lines)
    subprocess.run([program, "--data-dir", folder, "--sync-setup", calendar, "--user", user, "--password-command",
                    "printf '%s\\n' \"$RADICALE_PASSWORD\""], check=True, capture_output=True)
    sync = [program, "--data-dir", folder, "--sync"]
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    first, said = timed(sync)
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    print(f"first sync of {count}: {first:.2f} s, peak memory {max(peak, before) / 1024:.0f} MiB ({said})")

    report = ('<?xml version="1.0"?><D:sync-collection xmlns:D="DAV:"><D:sync-token>{}</D:sync-token>'
              '<D:sync-level>1</D:sync-level><D:prop><D:getetag/></D:prop></D:sync-collection>')
    token = next(l.rstrip("\n").split("\t")[1] for l in open(f"{folder}/Sync.state", encoding="utf-8") if l.startswith("token\t"))
    # What a sync with nothing to do asks: the calendar's properties, and the changes since the token.
    floor_nothing = lambda: (curl("-X", "PROPFIND", "-H", "Depth: 0", calendar),
                             curl("-X", "REPORT", "-H", "Depth: 1", "--data", report.format(token), calendar))
    nothing = statistics.median(timed(sync)[0] for _ in range(5))
    floors = []
    for _ in range(5):
        start = time.perf_counter()
        floor_nothing()
        floors.append(time.perf_counter() - start)
    floor = statistics.median(floors)
    print(f"sync with nothing to do at {count}: {nothing * 1000:.0f} ms; the server's own time for its requests {floor * 1000:.0f} ms")

    changes = []
    for round in range(5):
        lines[round] = lines[round].replace(" @ Room @", f" @ Room {round} @")
        write_lines(lines)
        elapsed, said = timed(sync)
        changes.append(elapsed)
    body = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\nUID:floor\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270101T090000\r\nSUMMARY:floor\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
    floors = []
    for _ in range(5):
        start = time.perf_counter()
        floor_nothing()
        curl("-X", "PUT", "-H", "If-None-Match: *", "-H", "Content-Type: text/calendar", "--data-binary", body, calendar + "floor.ics")
        curl("-X", "DELETE", calendar + "floor.ics")
        floors.append(time.perf_counter() - start)
    print(f"sync of one changed appointment at {count}: {statistics.median(changes) * 1000:.0f} ms ({said}); "
          f"the server's own time for its requests {statistics.median(floors) * 1000:.0f} ms")
finally:
    shutil.rmtree(folder, ignore_errors=True)

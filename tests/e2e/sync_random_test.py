#!/usr/bin/python3
"""Random work on both sides of a sync against a Radicale of the test's own,
with python3-caldav as the phone: appointments added, changed and deleted by
outside edits of Appointments.txt, events and series added, changed and
deleted on the phone, the server stopped and started, --sync killed midway
and the sync token expired. After a final sync the file and the server hold
the same appointments, nothing that was not deleted is lost, and nothing is
doubled but what both sides changed between two syncs.

Usage: sync_random_test.py PROGRAM [SEED]; PEBBLE_SYNC_OPERATIONS sets how
many operations (1000 when not set), for a longer run by hand."""

import collections
import os
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

import caldav

program = os.path.abspath(sys.argv[1])
seed = int(sys.argv[2]) if len(sys.argv) > 2 else int(time.time())
operations = int(os.environ.get("PEBBLE_SYNC_OPERATIONS", "1000"))
rng = random.Random(seed)
user, password = "phone-owner", "s3cret pass"
work = tempfile.mkdtemp(prefix="pebble-sync-random-")
server = None
stats = collections.Counter()


def fail(message):
    print(f"FAIL (seed {seed}): {message}", file=sys.stderr)
    sys.exit(1)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


port = free_port()
url = f"http://127.0.0.1:{port}/"
calendar_url = f"{url}{user}/random/"
with open(f"{work}/htpasswd", "w") as f:
    f.write(f"{user}:{password}\n")


def start_server():
    global server
    server = subprocess.Popen(
        ["/usr/bin/python3", "-m", "radicale", "--config", "", "--server-hosts", f"127.0.0.1:{port}",
         "--storage-filesystem-folder", f"{work}/storage", "--auth-type", "htpasswd",
         "--auth-htpasswd-filename", f"{work}/htpasswd", "--auth-htpasswd-encryption", "plain",
         "--logging-level", "warning"], stdout=subprocess.DEVNULL, stderr=open(f"{work}/radicale.log", "a"))
    for _ in range(100):
        try:
            socket.create_connection(("127.0.0.1", port), 0.2).close()
            return
        except OSError:
            time.sleep(0.1)
    fail("Radicale did not start")


def stop_server():
    global server
    server.kill()
    server.wait()
    server = None


def sync(folder, kill_after=None):
    process = subprocess.Popen([program, "--data-dir", folder, "--sync"], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
    if kill_after is not None:
        time.sleep(kill_after)
        process.send_signal(signal.SIGKILL)
    out, err = process.communicate(timeout=120)
    if process.returncode == 1 and "stopped before deleting" in err:
        stats["braked"] += 1
        process = subprocess.run([program, "--data-dir", folder, "--sync", "--allow-mass-delete"],
                                 capture_output=True, text=True, stdin=subprocess.DEVNULL, timeout=120)
        out, err = process.stdout, process.stderr
    return process.returncode, out, err


# --- the file, edited outside the program
data = f"{work}/data"
os.mkdir(data)
appointments = f"{data}/Appointments.txt"
open(appointments, "w").close()


def read_lines(path=appointments):
    with open(path, encoding="cp1252", newline="") as f:
        return [line for line in f.read().split("\r\n") if line]


def write_lines(lines):
    with open(appointments + ".tmp", "w", encoding="cp1252", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))
    os.replace(appointments + ".tmp", appointments)


def line_of(label, day, hour, place=""):
    return f"{hour:02d}:{rng.choice([0, 15, 30, 45]):02d} {day:02d}/06/2027 {label} @ {place} @ False @ True @ False @ False @ False"


def label_of(line):
    return line[17:].split(" @ ")[0]


# --- the phone
phone = None


def phone_calendar():
    global phone
    if phone is None:
        client = caldav.DAVClient(url, username=user, password=password)
        phone = client.calendar(url=calendar_url)
    return phone


def phone_event(label, day, hour, rule=None):
    text = ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\n"
            f"UID:{label}-phone\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:202706{day:02d}T{hour:02d}0000\r\n"
            f"DURATION:PT1H\r\nSUMMARY:{label}\r\nDESCRIPTION:kept on the server\r\n")
    if rule:
        text += f"RRULE:{rule}\r\n"
    return text + "END:VEVENT\r\nEND:VCALENDAR\r\n"


touched_here, touched_there, deleted = set(), set(), set()
live = set()
next_label = 0


def new_label(side):
    global next_label
    next_label += 1
    label = f"{side}{next_label}"
    live.add(label)
    return label


def local_operation():
    lines = read_lines()
    choice = rng.random()
    if choice < 0.45 or not lines:
        lines.append(line_of(new_label("L"), rng.randint(1, 28), rng.randint(6, 20)))
        stats["local adds"] += 1
    elif choice < 0.8:
        i = rng.randrange(len(lines))
        label = label_of(lines[i])
        lines[i] = line_of(label, rng.randint(1, 28), rng.randint(6, 20), f"place {rng.randint(0, 99)}")
        touched_here.add(label)
        stats["local changes"] += 1
    else:
        label = label_of(lines.pop(rng.randrange(len(lines))))
        deleted.add(label)
        stats["local deletes"] += 1
    write_lines(lines)


def phone_operation():
    calendar = phone_calendar()
    events = calendar.events()
    choice = rng.random()
    if choice < 0.3 or not events:
        calendar.save_event(phone_event(new_label("P"), rng.randint(1, 28), rng.randint(6, 20)))
        stats["phone adds"] += 1
    elif choice < 0.4:
        calendar.save_event(phone_event(new_label("S"), rng.randint(1, 20), rng.randint(6, 20),
                                        f"FREQ=DAILY;COUNT={rng.randint(2, 4)}"))
        stats["phone series"] += 1
    elif choice < 0.8:
        event = rng.choice(events)
        component = event.icalendar_component
        label = str(component.get("SUMMARY"))
        href = str(event.url)
        if component.get("RRULE") is not None and rng.random() < 0.5:
            # One occurrence of a series deleted alone.
            start = component.decoded("DTSTART")
            event.data = event.data.replace("END:VEVENT", f"EXDATE:{start.strftime('%Y%m%dT%H%M%S')}\r\nEND:VEVENT", 1)
            stats["phone series changes"] += 1
        else:
            component["LOCATION"] = f"room {rng.randint(0, 99)}"
            event.data = event.icalendar_instance.to_ical().decode()
            stats["phone changes"] += 1
        event.save()
        if str(event.url) != href:
            fail(f"the phone's change of {label} moved it from {href} to {event.url}")
        touched_there.add(label)
    else:
        event = rng.choice(events)
        deleted.add(str(event.icalendar_component.get("SUMMARY")))
        event.delete()
        stats["phone deletes"] += 1


def expire_token():
    cache = f"{work}/storage/collection-root/{user}/random/.Radicale.cache"
    shutil.rmtree(cache, ignore_errors=True)
    stats["tokens expired"] += 1


def set_up(folder):
    result = subprocess.run([program, "--data-dir", folder, "--sync-setup", calendar_url, "--user", user,
                             "--password-command", f"printf '%s\\n' '{password}'"],
                            capture_output=True, text=True, stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        fail(f"--sync-setup: {result.stderr}")


try:
    start_server()
    caldav.DAVClient(url, username=user, password=password).principal().make_calendar(name="random", cal_id="random")
    set_up(data)
    allowed_twice = set()
    minimum = {"server stops": max(20, operations // 50), "kills": max(10, operations // 100),
               "tokens expired": max(5, operations // 200)}
    for step in range(operations):
        if rng.random() < 0.5:
            local_operation()
        else:
            if server is None:
                start_server()
            phone_operation()
        left = operations - step
        rounds_left = max(1, left // 10)
        due = lambda what: stats[what] < minimum[what] and rng.random() < 2 * (minimum[what] - stats[what]) / rounds_left
        if step % 10 == 9:
            if due("tokens expired") and server is not None:
                expire_token()
            if due("server stops") and server is not None:
                stop_server()
                stats["server stops"] += 1
                status, out, err = sync(data)
                if status != 1 or err.count("\n") != 1:
                    fail(f"a sync without a server gave status {status}: {out} {err}")
                start_server()
            allowed_twice |= touched_here & touched_there
            if due("kills"):
                sync(data, kill_after=rng.uniform(0.0, 0.2))
                stats["kills"] += 1
            else:
                status, out, err = sync(data)
                if status != 0:
                    fail(f"a sync gave status {status}: {out} {err}")
                touched_here.clear()
                touched_there.clear()
            stats["syncs"] += 1
    if server is None:
        start_server()
    allowed_twice |= touched_here & touched_there
    for _ in range(3):
        status, out, err = sync(data)
        if status != 0:
            fail(f"a final sync gave status {status}: {out} {err}")
    if not out.startswith("sync: 0 sent, 0 received, 0 changed, 0 conflicts"):
        fail(f"a sync after the final one still had work: {out}")

    # The server's events, expanded by a sync into an empty folder.
    fresh = f"{work}/fresh"
    os.mkdir(fresh)
    open(f"{fresh}/Appointments.txt", "w").close()
    set_up(fresh)
    status, out, err = sync(fresh)
    if status != 0:
        fail(f"the fresh folder's sync gave status {status}: {out} {err}")
    here = collections.Counter(read_lines())
    there = collections.Counter(read_lines(f"{fresh}/Appointments.txt"))
    if here != there:
        fail(f"the file and the server differ: only here {here - there}, only there {there - here}")
    labels = collections.Counter(label_of(line) for line in here)
    lost = sorted(live - deleted - set(labels))
    if lost:
        fail(f"lost: {lost}")
    doubled = sorted(label for label, count in labels.items()
                     if count > 1 and not label.startswith("S") and label not in allowed_twice)
    if doubled:
        fail(f"doubled: {doubled}")
    for what, least in minimum.items():
        if stats[what] < least:
            fail(f"only {stats[what]} {what}, fewer than {least}")
    print(f"seed {seed}: {operations} operations, {sum(here.values())} appointments at the end; "
          + ", ".join(f"{count} {what}" for what, count in sorted(stats.items())))
finally:
    if server is not None:
        stop_server()
    shutil.rmtree(work, ignore_errors=True)

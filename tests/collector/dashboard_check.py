#!/usr/bin/env python3
"""The dashboard on 100 simulated players over 30 simulated days: the players' records go to a
flingkeep-collector (SQLite) as the game sends them; the dashboard's figures, as the
collector serves them and as headless Chromium shows them on the page, must equal the
counts made here straight from the records. Screenshots of the page go to --out.

    dashboard_check.py --collector FLINGKEEP_COLLECTOR --out DIR [--chromium PATH]

Exits 77 (a skip) only when no Chromium is installed."""

import argparse
import collections
import datetime
import html
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from clickhouse_cluster import free_port  # noqa: E402

INGEST_TOKEN = "dashboard-check-ingest-token"
DASHBOARD_TOKEN = "dashboard-check-dashboard-token"
START = datetime.datetime(2026, 1, 1, tzinfo=datetime.timezone.utc)
DAYS = 30


def event(name, ints=None, floats=None, bools=None, strings=None):
    return {"event": name, "ints": ints or {}, "floats": floats or {}, "bools": bools or {}, "strings": strings or {}}


def simulate(players, rng):
    """{install id: [(time, record)]}: installs spread over the month, returning less and
    less, playing levels that grow harder, with ads and a few purchases."""
    installs = {}
    for p in range(players):
        install = "%032x" % rng.getrandbits(128)
        first_day = min(int(rng.expovariate(1 / 9)), DAYS - 1)
        level, money, sessions, records = 1, 0, 0, []
        keen = rng.uniform(0.3, 0.9)
        for day in range(first_day, DAYS):
            age = day - first_day
            if age > 0 and rng.random() > keen * (0.85 ** age) + 0.05:
                continue
            clock = START + datetime.timedelta(days=day, hours=rng.uniform(7, 20))
            for _ in range(rng.choice([1, 1, 2, 3])):
                common = {"Cohort": 0, "CurrentMoney": money, "TotalInGameTime": sessions * 300}

                def add(record, seconds=0):
                    nonlocal clock
                    clock += datetime.timedelta(seconds=seconds)
                    records.append((clock, record))

                if sessions == 0:
                    add(event("FirstRun", {"Cohort": 0}))
                else:
                    add(event("Session", dict(common, SessionDuration=int(rng.lognormvariate(5.5, 0.8)),
                                              SessionPlaytime=100, LevelsCompleted=1, MoneySpent=0, MoneyEarned=5,
                                              InterstitialCount=0, RvImpressionCount=0, RvCompletedCount=0)))
                sessions += 1
                add({"user": "TotalSessionCount", "value": sessions}, 1)
                for _ in range(rng.randint(1, 4)):
                    add(event("Level_Start", dict(common, CurrentLevel=level)), 2)
                    duration = int(rng.uniform(20, 120))
                    if rng.random() < max(0.25, 0.92 - 0.05 * level):
                        add(event("Level_Compete", dict(common, Duration=duration, CurrentLevel=level)), duration)
                        level, money = level + 1, money + 15
                    else:
                        add(event("Level_Fail", dict(common, Duration=duration, CurrentLevel=level),
                                  strings={"Cause": rng.choice(["tower", "tower", "friends"])}), duration)
                    if rng.random() < 0.4:
                        add(event("FSShown", {"Cohort": 0}, strings={"Placement": "LevelEndInterstitial"}), 1)
                        add(event("FSClosed", {"Cohort": 0}, strings={"Placement": "LevelEndInterstitial"}), 5)
                    if rng.random() < 0.15:
                        add(event("RVShown", {"Cohort": 0}, strings={"Placement": "DoubleCoinsVideo"}), 1)
                        if rng.random() < 0.8:
                            add(event("RVCompleted", {"Cohort": 0}, strings={"Placement": "DoubleCoinsVideo"}), 30)
                if rng.random() < 0.05:
                    bought = rng.random() < 0.6
                    add(event("IAP", {"Cohort": 0}, {"Price": 2.99}, {"IsPurchased": bought},
                              {"Name": "NoAds", "Currency": "USD", "FailReason": "" if bought else "UserCancelled",
                               "Placement": "Shop"}), 3)
                clock += datetime.timedelta(hours=rng.uniform(1, 3))
        installs[install] = records
    return installs


def day_of(moment):
    return moment.strftime("%Y-%m-%d")


def expected_figures(installs):
    """The dashboard's figures, counted straight from the records."""
    levels = collections.defaultdict(lambda: {"starts": 0, "wins": 0, "fails": 0, "causes": collections.Counter()})
    sessions = collections.Counter()
    session_seconds = collections.Counter()
    active = collections.defaultdict(set)
    ads = collections.defaultdict(collections.Counter)
    attempts = purchased = 0
    revenue = 0.0
    records = 0
    for install, entries in installs.items():
        for moment, record in entries:
            records += 1
            day = day_of(moment)
            active[day].add(install)
            name = record.get("event")
            if name == "Level_Start":
                levels[record["ints"]["CurrentLevel"]]["starts"] += 1
            elif name == "Level_Compete":
                levels[record["ints"]["CurrentLevel"]]["wins"] += 1
            elif name == "Level_Fail":
                levels[record["ints"]["CurrentLevel"]]["fails"] += 1
                levels[record["ints"]["CurrentLevel"]]["causes"][record["strings"]["Cause"]] += 1
            elif name == "Session":
                sessions[day] += 1
                session_seconds[day] += record["ints"]["SessionDuration"]
            elif name in ("FSShown", "FSClosed", "RVShown", "RVCompleted"):
                ads[day][name] += 1
            elif name == "IAP":
                attempts += 1
                if record["bools"]["IsPurchased"]:
                    purchased += 1
                    revenue += record["floats"]["Price"]
    first_seen = {}
    for day in sorted(active):
        for install in active[day]:
            first_seen.setdefault(install, day)
    cohorts = collections.defaultdict(lambda: [0, 0, 0])
    for install, first in first_seen.items():
        d0 = datetime.date.fromisoformat(first)
        cohorts[first][0] += 1
        cohorts[first][1] += install in active.get((d0 + datetime.timedelta(days=1)).isoformat(), ())
        cohorts[first][2] += install in active.get((d0 + datetime.timedelta(days=7)).isoformat(), ())
    return {"levels": levels, "sessions": sessions, "session_seconds": session_seconds, "active": active,
            "ads": ads, "attempts": attempts, "purchased": purchased, "revenue": revenue, "records": records,
            "installs": len(installs), "cohorts": cohorts}


def send(url, installs, rng):
    """Each install's records in batches of up to 50, as the game sends them (a few twice)."""
    batches = 0
    for install, entries in installs.items():
        for start in range(0, len(entries), 50):
            chunk = entries[start:start + 50]
            batch = {"batch_id": f"{install}-{start // 50 + 1}", "install_id": install, "build": "0.1.0",
                     "events": [{"seq": start + i + 1, "time": moment.strftime("%Y-%m-%dT%H:%M:%SZ"), "record": record}
                                for i, (moment, record) in enumerate(chunk)]}
            for _ in range(2 if rng.random() < 0.1 else 1):  # a retry after a lost answer
                request = urllib.request.Request(url + "/v1/batches", data=json.dumps(batch).encode(),
                                                 headers={"Authorization": "Bearer " + INGEST_TOKEN,
                                                          "Content-Type": "application/json"})
                with urllib.request.urlopen(request, timeout=30) as response:
                    assert response.status == 200, response.read()
                batches += 1
    return batches


def compare_served(figures, expected):
    problems = []

    def same(what, got, want):
        if isinstance(want, float) or isinstance(got, float):
            if abs((got or 0) - want) > 1e-6 * max(1, abs(want)):
                problems.append(f"{what}: the dashboard says {got}, the records {want}")
        elif got != want:
            problems.append(f"{what}: the dashboard says {got}, the records {want}")

    same("installs", figures["totals"]["installs"], expected["installs"])
    same("records", figures["totals"]["records"], expected["records"])
    served_levels = {row["level"]: row for row in figures["levels"]}
    same("levels", sorted(served_levels), sorted(expected["levels"]))
    for level, want in expected["levels"].items():
        got = served_levels.get(level, {})
        for key in ("starts", "wins", "fails"):
            same(f"level {level} {key}", got.get(key), want[key])
        same(f"level {level} fail causes", got.get("fail_causes"), dict(want["causes"]))
    for row in figures["sessions"]["days"]:
        day = row["day"]
        same(f"sessions on {day}", row["sessions"], expected["sessions"][day])
        same(f"active installs on {day}", row["active_installs"], len(expected["active"].get(day, ())))
        if expected["sessions"][day]:
            same(f"mean session on {day}", row["mean_seconds"], expected["session_seconds"][day] / expected["sessions"][day])
    same("days with sessions", sum(1 for r in figures["sessions"]["days"] if r["sessions"]),
         sum(1 for d in expected["sessions"] if expected["sessions"][d]))
    served_cohorts = {row["cohort"]: row for row in figures["retention"]}
    same("cohorts", sorted(served_cohorts), sorted(expected["cohorts"]))
    for cohort, (installs, day1, day7) in expected["cohorts"].items():
        got = served_cohorts.get(cohort, {})
        same(f"cohort {cohort} installs", got.get("installs"), installs)
        same(f"cohort {cohort} day 1", got.get("day1"), day1)
        same(f"cohort {cohort} day 7", got.get("day7"), day7)
    for row in figures["ads"]["days"]:
        for name in ("FSShown", "FSClosed", "RVShown", "RVCompleted"):
            same(f"{name} on {row['day']}", row[name], expected["ads"][row["day"]][name])
    same("ads", sum(sum(r[n] for n in ("FSShown", "FSClosed", "RVShown", "RVCompleted")) for r in figures["ads"]["days"]),
         sum(sum(c.values()) for c in expected["ads"].values()))
    same("purchase attempts", figures["purchases"]["attempts"], expected["attempts"])
    same("purchases", figures["purchases"]["purchased"], expected["purchased"])
    same("revenue", figures["purchases"]["revenue"].get("USD", 0.0), expected["revenue"])
    return problems


def compare_page(dom, expected):
    """The numbers the page shows (its tables and totals) against the records."""
    problems = []
    cells = {key: html.unescape(value) for key, value in re.findall(r'data-figure="([^"]+)">([^<]*)<', dom)}
    if not cells:
        return ["the page shows no figures (did its script run?)"]

    def same(key, want):
        if cells.get(key) != str(want):
            problems.append(f"the page shows {cells.get(key)!r} for {key}, the records {want}")

    for level, want in expected["levels"].items():
        same(f"level:{level}:starts", want["starts"])
        same(f"level:{level}:wins", want["wins"])
        same(f"level:{level}:fails", want["fails"])
        for cause, count in want["causes"].items():
            same(f"cause:{level}:{cause}", count)
    for cohort, (installs, day1, day7) in expected["cohorts"].items():
        same(f"retention:{cohort}:installs", installs)
        same(f"retention:{cohort}:day 1", day1)
        same(f"retention:{cohort}:day 7", day7)
    for day, count in expected["sessions"].items():
        same(f"sessions:{day}:sessions", count)
    for day, installs in expected["active"].items():
        same(f"sessions:{day}:active installs", len(installs))
    match = re.search(r'id="totals"[^>]*data-installs="(\d+)"[^>]*data-records="(\d+)"', dom) or \
        re.search(r'data-installs="(\d+)" data-records="(\d+)"', dom)
    if not match or (int(match.group(1)), int(match.group(2))) != (expected["installs"], expected["records"]):
        problems.append(f"the page's totals {match.groups() if match else None} are not "
                        f"{expected['installs']} installs, {expected['records']} records")
    match = re.search(r'data-attempts="(\d+)" data-purchased="(\d+)"', dom)
    if not match or (int(match.group(1)), int(match.group(2))) != (expected["attempts"], expected["purchased"]):
        problems.append(f"the page's purchases {match.groups() if match else None} are not "
                        f"{expected['attempts']} attempts, {expected['purchased']} purchased")
    return problems


def chromium_command(chromium, profile):
    command = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--hide-scrollbars", f"--user-data-dir={profile}", "--virtual-time-budget=15000"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium will not start as root otherwise
    return command


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--collector", required=True)
    parser.add_argument("--out", required=True, help="where the screenshots go")
    parser.add_argument("--chromium", default=os.environ.get("CHROMIUM") or shutil.which("chromium")
                        or shutil.which("chromium-browser"))
    parser.add_argument("--players", type=int, default=100)
    parser.add_argument("--seed", type=int, default=33)
    args = parser.parse_args()
    if not args.chromium:
        print("SKIP: no Chromium found (apt-get install chromium, or set CHROMIUM)")
        return 77
    rng = random.Random(args.seed)
    scratch = tempfile.mkdtemp(prefix="fk-dashboard-")
    os.makedirs(args.out, exist_ok=True)
    process = None
    try:
        port = free_port()
        balance = {"runs": [{"level": level, "skill": skill, "won": rng.random() < max(0.05, (1.1 - 0.06 * level) * (0.4 + skill * 0.6))}
                            for level in range(1, 16) for skill in (0, 0.5, 1) for _ in range(5)]}
        with open(os.path.join(scratch, "balance.json"), "w") as f:
            json.dump(balance, f)
        settings = {"port": port, "ingest_tokens": {"0.1.0": INGEST_TOKEN}, "dashboard_token": DASHBOARD_TOKEN,
                    "rate_limit": {"batches_per_second": 10000, "burst": 10000}, "balance_report": "balance.json"}
        with open(os.path.join(scratch, "settings.json"), "w") as f:
            json.dump(settings, f)
        process = subprocess.Popen([args.collector, "--settings", os.path.join(scratch, "settings.json")],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        process.stdout.readline()
        url = f"http://127.0.0.1:{port}"
        installs = simulate(args.players, rng)
        batches = send(url, installs, rng)
        expected = expected_figures(installs)
        print(f"{len(installs)} players, {expected['records']} records in {batches} batches over {DAYS} days")

        request = urllib.request.Request(url + "/v1/dashboard", headers={"Authorization": "Bearer " + DASHBOARD_TOKEN})
        started = time.time()
        with urllib.request.urlopen(request, timeout=30) as response:
            figures = json.load(response)
        print(f"figures served in {1000 * (time.time() - started):.1f} ms")
        problems = compare_served(figures, expected)

        page = f"{url}/dashboard#token={DASHBOARD_TOKEN}"
        profile = os.path.join(scratch, "chromium")
        dom = subprocess.run(chromium_command(chromium=args.chromium, profile=profile) + ["--dump-dom", page],
                             capture_output=True, text=True, timeout=120).stdout
        problems += compare_page(dom, expected)
        with open(os.path.join(args.out, "dashboard.html"), "w") as f:
            f.write(dom)
        for name, size in (("dashboard-wide.png", "1500,2300"), ("dashboard-phone.png", "420,3400")):
            shot = os.path.join(args.out, name)
            subprocess.run(chromium_command(args.chromium, profile) + [f"--screenshot={shot}", f"--window-size={size}", page],
                           capture_output=True, timeout=120)
            if not os.path.exists(shot) or os.path.getsize(shot) < 10000:
                problems.append(f"no screenshot {shot}")
        # Without the token the page shows no figures.
        bare = subprocess.run(chromium_command(args.chromium, profile + "-bare") + ["--dump-dom", url + "/dashboard"],
                              capture_output=True, text=True, timeout=120).stdout
        if "data-figure=" in bare or "a token is needed" not in bare:
            problems.append("the page without a token shows figures or does not ask for the token")
        if problems:
            print("FAIL:\n  " + "\n  ".join(problems[:40]))
            return 1
        print(f"PASS: the dashboard's figures match the records; screenshots in {args.out}")
        return 0
    finally:
        if process:
            process.terminate()
            process.wait(timeout=20)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

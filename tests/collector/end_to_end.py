#!/usr/bin/env python3
"""End to end: headless games deliver their analytics to a flingkeep-collector (on SQLite, or
on two ClickHouse servers started here as two shards behind a Distributed table) while the
games and the collector are killed at random moments; then every record of every player's
analytics.jsonl must be in the collector exactly once, in the order the game wrote them.

    end_to_end.py --game FLINGKEEP --collector FLINGKEEP_COLLECTOR --store sqlite|clickhouse

Exits 77 (a skip) only when ClickHouse is asked for and clickhouse-server is not installed."""

import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clickhouse_cluster  # noqa: E402

INGEST_TOKEN = "end-to-end-ingest-token-0123"
DASHBOARD_TOKEN = "end-to-end-dashboard-token-0123"


class Collector:
    """The collector process, killed and started again on the same port."""

    def __init__(self, program, settings_file, port, log):
        self.program, self.settings_file, self.port, self.log = program, settings_file, port, log
        self.process = None
        self.kills = 0
        self.lock = threading.Lock()

    def start(self):
        with self.lock:
            self.process = subprocess.Popen([self.program, "--settings", self.settings_file],
                                            stdout=self.log, stderr=self.log)
        deadline = time.time() + 30
        while time.time() < deadline:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/healthz", timeout=1) as r:
                    if r.status == 200:
                        return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("the collector did not start")

    def kill(self):
        with self.lock:
            if self.process and self.process.poll() is None:
                self.process.send_signal(signal.SIGKILL)
                self.process.wait()
                self.kills += 1

    def stop(self):
        with self.lock:
            if self.process and self.process.poll() is None:
                self.process.terminate()
                self.process.wait(timeout=20)


def chaos(collector, stop, rng):
    """Kills the collector now and then and starts it again a moment later."""
    while not stop.is_set():
        if stop.wait(rng.uniform(0.5, 2.5)):
            break
        collector.kill()
        time.sleep(rng.uniform(0.1, 1.0))
        collector.start()


def play(game, url, directory, runs, rng, stats, day_offset):
    """One player: several headless runs on one data directory, some killed midway."""
    env = dict(os.environ, FLINGKEEP_COLLECTOR_TOKEN=INGEST_TOKEN)
    for run in range(runs):
        start = f"2026-01-{1 + day_offset + run:02d}T{8 + run:02d}:00:00Z"
        command = [game, "--headless", "--autoplay", "--seconds", str(rng.choice([20, 40, 80])),
                   "--seed", str(rng.randrange(1000)), "--data-dir", directory, "--collector-url", url,
                   "--utc-start", start]
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if rng.random() < 0.5:
            try:
                process.wait(timeout=rng.uniform(0.3, 3.0))
            except subprocess.TimeoutExpired:
                process.send_signal(signal.SIGKILL)
                stats["game_kills"] += 1
        process.wait()


def outbox_size(directory):
    path = os.path.join(directory, "analytics-outbox.db")
    if not os.path.exists(path):
        return 0
    with sqlite3.connect(path, timeout=10) as db:
        return db.execute("SELECT COUNT(*) FROM outbox").fetchone()[0]


def install_id(directory):
    with sqlite3.connect(os.path.join(directory, "analytics-outbox.db"), timeout=10) as db:
        return db.execute("SELECT value FROM meta WHERE key = 'install_id'").fetchone()[0]


def jsonl_records(directory):
    with open(os.path.join(directory, "analytics.jsonl")) as f:
        return [json.loads(line) for line in f if line.strip()]


def stored_records(store, settings, cluster, install):
    """(seq, record) of one install, in seq order, straight from the store."""
    if store == "sqlite":
        with sqlite3.connect(settings["store"]["path"]) as db:
            return [(seq, json.loads(record)) for seq, record in db.execute(
                "SELECT seq, record FROM events WHERE install_id = ? ORDER BY seq", (install,))]
    answer = cluster.query(f"SELECT seq, record FROM flingkeep.events WHERE install_id = '{install}' "
                           "ORDER BY seq FORMAT JSONEachRow")
    rows = [json.loads(line) for line in answer.splitlines() if line.strip()]
    return [(int(row["seq"]), json.loads(row["record"])) for row in rows]


def check_player(name, written, stored, game_kills):
    """Every written record stored once, in order; extra stored records only where a kill
    came between queueing a record and writing its line."""
    problems = []
    seqs = [seq for seq, _ in stored]
    if len(seqs) != len(set(seqs)):
        problems.append(f"{name}: a record is stored more than once")
    records = [record for _, record in stored]
    at = 0
    for line_number, record in enumerate(written, 1):
        while at < len(records) and records[at] != record:
            at += 1
        if at == len(records):
            problems.append(f"{name}: line {line_number} of analytics.jsonl is not in the collector "
                            f"(or out of order): {json.dumps(record)[:160]}")
            break
        at += 1
    extra = len(records) - len(written)
    if extra < 0 or extra > game_kills:
        problems.append(f"{name}: {len(records)} records stored for {len(written)} lines written "
                        f"and {game_kills} kills of the game")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--collector", required=True)
    parser.add_argument("--store", choices=["sqlite", "clickhouse"], default="sqlite")
    parser.add_argument("--players", type=int, default=3)
    parser.add_argument("--runs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--keep", action="store_true", help="keep the scratch directory")
    args = parser.parse_args()

    if args.store == "clickhouse" and not clickhouse_cluster.SERVER:
        print("SKIP: clickhouse-server is not installed (apt-get install clickhouse-server)")
        return 77
    rng = random.Random(args.seed)
    print(f"seed {args.seed}, store {args.store}")
    scratch = tempfile.mkdtemp(prefix=f"fk-end-to-end-{args.store}-")
    cluster = None
    try:
        port = clickhouse_cluster.free_port()
        settings = {"listen": "127.0.0.1", "port": port, "ingest_tokens": {"0.1.0": INGEST_TOKEN},
                    "dashboard_token": DASHBOARD_TOKEN, "rate_limit": {"batches_per_second": 1000, "burst": 1000},
                    "store": {"kind": "sqlite", "path": os.path.join(scratch, "events.sqlite")}}
        if args.store == "clickhouse":
            cluster = clickhouse_cluster.Cluster(os.path.join(scratch, "clickhouse")).__enter__()
            settings["store"] = {"kind": "clickhouse", "shards": cluster.urls, "cluster": clickhouse_cluster.CLUSTER,
                                 "database": "flingkeep"}
        settings_file = os.path.join(scratch, "settings.json")
        with open(settings_file, "w") as f:
            json.dump(settings, f)
        log = open(os.path.join(scratch, "collector.log"), "w")
        collector = Collector(args.collector, settings_file, port, log)
        collector.start()
        url = f"http://127.0.0.1:{port}"

        stop = threading.Event()
        chaos_thread = threading.Thread(target=chaos, args=(collector, stop, random.Random(rng.random())))
        chaos_thread.start()
        players = [os.path.join(scratch, f"player{i}") for i in range(args.players)]
        stats = [{"game_kills": 0} for _ in players]
        threads = [threading.Thread(target=play, args=(args.game, url, players[i], args.runs,
                                                       random.Random(rng.random()), stats[i], i))
                   for i in range(len(players))]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        stop.set()
        chaos_thread.join()
        collector.kill()
        collector.start()

        # What is still queued goes out with a short run of each game (it adds records too).
        env = dict(os.environ, FLINGKEEP_COLLECTOR_TOKEN=INGEST_TOKEN)
        for directory in players:
            for _ in range(8):
                if outbox_size(directory) == 0:
                    break
                subprocess.run([args.game, "--headless", "--frames", "30", "--data-dir", directory,
                                "--collector-url", url, "--utc-start", "2026-01-20T12:00:00Z"],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            if outbox_size(directory) != 0:
                print(f"FAIL: {directory}: {outbox_size(directory)} records still queued")
                return 1

        problems = []
        total_written = total_stored = 0
        for index, directory in enumerate(players):
            written = jsonl_records(directory)
            stored = stored_records(args.store, settings, cluster, install_id(directory))
            total_written += len(written)
            total_stored += len(stored)
            problems += check_player(f"player {index}", written, stored, stats[index]["game_kills"])
        if cluster:
            rows = cluster.query("SELECT count(), uniqExact(install_id, seq) FROM flingkeep.events").split()
            if rows[0] != rows[1]:
                problems.append(f"ClickHouse holds {rows[0]} rows for {rows[1]} records")
            for shard in range(len(cluster.urls)):
                held = cluster.query("SELECT count(), uniqExact(day) FROM flingkeep.events_local", shard).split()
                print(f"shard {shard}: {held[0]} records in {held[1]} day partitions")
        game_kills = sum(s["game_kills"] for s in stats)
        print(f"{len(players)} players, {total_written} lines written, {total_stored} records stored, "
              f"{game_kills} game kills, {collector.kills} collector kills")
        collector.stop()
        log.close()
        if problems:
            print("FAIL:\n  " + "\n  ".join(problems))
            print(f"scratch kept in {scratch}")
            args.keep = True
            return 1
        print("PASS: every line of every analytics.jsonl is in the collector exactly once")
        return 0
    finally:
        if cluster:
            cluster.__exit__(None, None, None)
        if not args.keep:
            subprocess.run(["rm", "-rf", scratch])


if __name__ == "__main__":
    sys.exit(main())

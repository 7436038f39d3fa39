#!/usr/bin/env python3
"""The real fourfall-board process over loopback: real replays verified, the HTTP edge (too
large, malformed and slow requests, the site beside the API, the client's address behind a
trusted proxy), a SIGKILL under load that loses no acknowledged submission. With --postgres:
two boards on one database serving one ranking, and a database restart under load answered
with 503 until the board serves again by itself.

Usage: board_process.py BOARD REPLAYS_TOOL LOAD_TOOL
           [--postgres URL [--postgres-restart URL --restart-db COMMAND]]
"""
import argparse
import http.client
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

TODAY = "2026-12-23"
YESTERDAY = "2026-12-22"
# Bounds only a hang reaches.
START_SECONDS = 20
REQUEST_SECONDS = 30


class Board:
    """A fourfall-board process on a free loopback port."""

    def __init__(self, binary, db, *extra):
        # What it says on its terminal goes to a file: a pipe nobody reads would hold it up.
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(
            [binary, "--listen", "127.0.0.1:0", "--db", db, "--today", TODAY, *extra],
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self._first_line()
        match = re.search(r"listening on http://127\.0\.0\.1:(\d+)/", line)
        if not match:
            self.process.kill()
            self.log.seek(0)
            raise RuntimeError(f"the board did not start: {line!r} {self.log.read()}")
        self.port = int(match.group(1))

    def _first_line(self):
        found = []
        reader = threading.Thread(target=lambda: found.append(self.process.stdout.readline()))
        reader.start()
        reader.join(START_SECONDS)
        return found[0] if found else ""

    def request(self, method, path, body=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=REQUEST_SECONDS)
        try:
            payload = body if body is None or isinstance(body, bytes) else json.dumps(body).encode()
            connection.request(method, path, payload, headers or {})
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def json(self, method, path, body=None):
        status, data = self.request(method, path, body)
        return status, json.loads(data)

    def stop(self):
        """Ends the board with SIGTERM (SIGKILL when it does not end); its exit status."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(START_SECONDS)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        self.log.seek(0)
        self.said = self.log.read()
        self.log.close()
        return self.process.returncode


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAIL: {what}")


def replays(tool, day, count, folder):
    subprocess.run([tool, day, str(count), folder], check=True, stdout=subprocess.DEVNULL,
                   timeout=600)
    return [open(os.path.join(folder, f"daily-{i}.replay")).read() for i in range(count)]


def score_of(replay):
    return int(re.search(r"^score (\d+)$", replay, re.M).group(1))


def run_load(tool, board, folder, seconds, acked=None):
    command = [tool, "--port", str(board.port), "--replays", folder, "--date", TODAY,
               "--clients", "20", "--seconds", str(seconds), "--pid", str(board.process.pid)]
    if acked:
        command += ["--acked", acked]
    return subprocess.Popen(command, stdout=subprocess.PIPE, text=True)


def statuses(output):
    line = re.search(r"^load: statuses(.*)$", output, re.M).group(1)
    return {int(k): int(v) for k, v in (pair.split(":") for pair in line.split())}


def test_real_replays(binary, work, today, yesterday):
    site = os.path.join(work, "site")
    os.makedirs(site, exist_ok=True)
    with open(os.path.join(site, "index.html"), "w") as page:
        page.write("<!doctype html><title>Fourfall</title>")
    board = Board(binary, "sqlite:" + os.path.join(work, "real.sqlite"), "--site", site)
    try:
        status, body = board.json("POST", "/api/v1/scores",
                                  {"name": "Ayşe", "player": "p-1", "replay": today[0]})
        check(status == 201 and body == {"date": TODAY, "score": score_of(today[0]), "rank": 1,
                                         "verified": True}, f"a real game ranks: {status} {body}")
        status, body = board.json("POST", "/api/v1/scores",
                                  {"name": "Yusuf", "player": "p-2", "replay": yesterday[0]})
        check(status == 201 and body["date"] == YESTERDAY, f"yesterday's game: {status} {body}")
        claimed = today[1].replace(f"\nscore {score_of(today[1])}\n",
                                   f"\nscore {score_of(today[1]) + 26}\n")
        status, body = board.json("POST", "/api/v1/scores",
                                  {"name": "Eve", "player": "p-3", "replay": claimed})
        check(status == 422 and "ends with score" in body["error"], f"a claimed score: {body}")
        status, body = board.json("GET", f"/api/v1/daily/{TODAY}/top")
        check(status == 200 and [s["name"] for s in body["scores"]] == ["Ayşe"],
              f"the top: {body}")
        status, body = board.json("GET", f"/api/v1/daily/{TODAY}/rank?player=p-1")
        check(body == {"rank": 1, "score": score_of(today[0]), "of": 1}, f"the rank: {body}")
        status, page = board.request("GET", "/")
        check(status == 200 and b"<title>Fourfall</title>" in page, "the site is served at /")
        status, body = board.json("GET", "/api/v1/health")
        check(status == 200 and body == {"status": "ok"}, f"the API beside the site: {body}")
        status, _ = board.request("GET", "/../real.sqlite")
        check(status in (400, 404), f"no file outside the site: {status}")
    finally:
        check(board.stop() == 0, "SIGTERM ends the board cleanly")


def test_http_edge(binary, work):
    board = Board(binary, "sqlite:" + os.path.join(work, "edge.sqlite"))
    try:
        status, data = board.request("POST", "/api/v1/scores", b"x" * (1536 * 1024),
                                     {"Content-Type": "application/json"})
        check(status == 413 and "error" in json.loads(data), f"a body over 1 MiB: {status} {data}")
        status, data = board.request("POST", "/api/v1/scores", b"{\"name\": ")
        check(status == 400 and "error" in json.loads(data), f"a cut body: {status} {data}")
        # A request line that is not HTTP is refused and the connection closed.
        with socket.create_connection(("127.0.0.1", board.port), timeout=REQUEST_SECONDS) as raw:
            raw.sendall(b"\x00\x01 NOT HTTP\r\n\r\n")
            answer = raw.recv(4096)
            check(answer.startswith(b"HTTP/1.1 400"), f"a broken request line: {answer[:40]!r}")
        # A slow client that never finishes its headers is let go after the read timeout, and
        # holds nobody else up meanwhile.
        slow = socket.create_connection(("127.0.0.1", board.port), timeout=REQUEST_SECONDS)
        slow.sendall(b"POST /api/v1/scores HTTP/1.1\r\nHost: x\r\n")
        started = time.monotonic()
        status, _ = board.request("GET", "/api/v1/health")
        check(status == 200 and time.monotonic() - started < 2, "others are served meanwhile")
        closed = slow.recv(4096)
        slow.close()
        check(time.monotonic() - started < 15, f"the slow client is let go ({closed[:40]!r})")
        check(board.process.poll() is None, "the board lives on")
    finally:
        board.stop()


def test_forwarded_for(binary, work):
    """One submission a minute per address: which address counts is the peer's, unless the peer
    is a trusted proxy, when it is the client that the proxy names."""
    limited = ("--address-limit", "2")  # a burst of one

    def statuses_for(board, forwarded):
        return [board.request("POST", "/api/v1/scores", b"{}", {"X-Forwarded-For": f})[0]
                for f in forwarded]

    behind = Board(binary, "sqlite:" + os.path.join(work, "proxied.sqlite"), *limited,
                   "--trusted-proxy", "127.0.0.1")
    try:
        # Two clients through the proxy, then the first again with an address of its choosing
        # written in front of what the proxy appended.
        seen = statuses_for(behind, ["203.0.113.1", "203.0.113.2", "198.51.100.9, 203.0.113.1"])
        check(seen == [400, 400, 429], f"clients behind a trusted proxy counted apart: {seen}")
    finally:
        behind.stop()
    direct = Board(binary, "sqlite:" + os.path.join(work, "direct.sqlite"), *limited)
    try:
        seen = statuses_for(direct, ["203.0.113.1", "203.0.113.2"])
        check(seen == [400, 429], f"the header is ignored from any other peer: {seen}")
    finally:
        direct.stop()


def test_kill_under_load(binary, load_tool, work, folder, count):
    db = "sqlite:" + os.path.join(work, "kill.sqlite")
    acked = os.path.join(work, "acked.txt")
    board = Board(binary, db, "--player-limit", "0", "--address-limit", "0")
    load = run_load(load_tool, board, folder, 3, acked)
    time.sleep(1.5)
    board.process.kill()
    board.process.wait()
    output = load.communicate(timeout=REQUEST_SECONDS + 10)[0]
    board.stop()
    lines = [line.split() for line in open(acked) if line.strip()]
    check(len({player for player, _ in lines}) == count,
          f"every game was acknowledged before the kill ({len(lines)} acknowledgements)")
    board = Board(binary, db)
    try:
        lost = []
        for player, score in lines:
            status, body = board.json("GET", f"/api/v1/daily/{TODAY}/rank?player={player}")
            if status != 200 or body["score"] < int(score):
                lost.append((player, score, status, body))
        check(not lost, f"acknowledged submissions lost by the kill: {lost[:5]}")
        print(f"kill test: {len(lines)} acknowledged submissions before SIGKILL, "
              f"{len(lost)} lost; {output.strip().splitlines()[1]}")
    finally:
        board.stop()


def test_two_boards(binary, postgres, today):
    one = Board(binary, postgres)
    two = Board(binary, postgres)
    try:
        results = [None] * len(today)

        def submit(index):
            board = (one, two)[index % 2]
            results[index] = board.json("POST", "/api/v1/scores", {
                "name": f"P{index}", "player": f"two-{index}", "replay": today[index]})

        threads = [threading.Thread(target=submit, args=(i,)) for i in range(len(today))]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join(REQUEST_SECONDS)
        check(all(r and r[0] == 201 for r in results), f"both boards rank: {results}")
        tops = [board.json("GET", f"/api/v1/daily/{TODAY}/top?limit=100")[1] for board in (one, two)]
        check(tops[0] == tops[1] and len(tops[0]["scores"]) == len(today),
              f"one ranking on both boards: {tops}")
        expected = sorted(score_of(r) for r in today)[::-1]
        check([s["score"] for s in tops[0]["scores"]] == expected, f"ranked by score: {tops[0]}")
        for index in range(len(today)):
            ranks = [board.json("GET", f"/api/v1/daily/{TODAY}/rank?player=two-{index}")[1]
                     for board in (one, two)]
            check(ranks[0] == ranks[1] and ranks[0]["of"] == len(today), f"ranks agree: {ranks}")
    finally:
        one.stop()
        two.stop()


def test_database_restart(binary, load_tool, postgres, restart, folder):
    board = Board(binary, postgres, "--player-limit", "0", "--address-limit", "0")
    seen = {}
    try:
        load = run_load(load_tool, board, folder, 6)
        time.sleep(2)
        subprocess.run(restart, shell=True, check=True, timeout=60)
        output = load.communicate(timeout=REQUEST_SECONDS + 20)[0]
        seen = statuses(output)
        print("restart test: " + " ".join(line for line in output.splitlines()
                                          if "statuses" in line or "submissions" in line))
        check(board.process.poll() is None, "the board outlives the database's restart")
        check(set(seen) <= {200, 201, 503} and seen.get(503, 0) > 0,
              f"503 while the database restarts, nothing else: {seen}")
        deadline = time.monotonic() + REQUEST_SECONDS
        status = 0
        while time.monotonic() < deadline and status != 200:
            status, _ = board.request("GET", "/api/v1/health")
            time.sleep(0.2)
        check(status == 200, "the board serves again by itself")
        status, body = board.json("GET", f"/api/v1/daily/{TODAY}/top")
        check(status == 200 and body["scores"], f"the ranking is back: {status}")
    finally:
        board.stop()
    # Once each time it goes (a restart may let a request through between shutting down and
    # starting up), not at every refused request.
    said = board.said.splitlines()
    check(2 <= len(said) <= 8 and len(said) < seen.get(503, 0) and "answers again" in said[-1],
          f"the board says when the store goes and comes back, not at every request: {said}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("board")
    parser.add_argument("replays")
    parser.add_argument("load")
    parser.add_argument("--postgres")
    parser.add_argument("--postgres-restart", help="another database, for the restart")
    parser.add_argument("--restart-db", help="a command that restarts the database")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="fourfall-board-") as work:
        folder = os.path.join(work, "today")
        count = 12
        today = replays(args.replays, TODAY, count, folder)
        yesterday = replays(args.replays, YESTERDAY, 1, os.path.join(work, "yesterday"))
        if args.postgres:
            test_two_boards(args.board, args.postgres, today)
            if args.restart_db:
                test_database_restart(args.board, args.load, args.postgres_restart,
                                      args.restart_db, folder)
        else:
            test_real_replays(args.board, work, today, yesterday)
            test_http_edge(args.board, work)
            test_forwarded_for(args.board, work)
            test_kill_under_load(args.board, args.load, work, folder, count)
    print(f"board process: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

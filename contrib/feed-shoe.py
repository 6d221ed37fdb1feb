#!/usr/bin/env python3
"""Replays a shoe file into korvalo-table through its card feed.

Usage: feed-shoe.py [--socket PATH] [--delay SECONDS] TABLE FILE

TABLE names the table to feed; FILE holds one event per line in the event
language (a card such as K or Ks, burn R, facedown N, unseen N, undo,
shoe D ...), "-" for standard input. Comments and blank lines are sent as
they are and answered "ok". Each line waits for its answer; refusals are
printed to standard error with the line they answer. The socket is
$XDG_RUNTIME_DIR/korvalo-table/feed unless --socket names another.

Exit status: 0 when every line was taken, 1 when any was refused (a refused
table name ends the run), 2 when FILE could not be read or the feed could not
be reached or hung up.
"""

import argparse
import os
import socket
import sys
import time


def default_socket():
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    return os.path.join(runtime, "korvalo-table", "feed") if runtime else ""


class Hangup(Exception):
    pass


def ask(conn, reader, line):
    """Sends one line and gives back the answer, without its line end."""
    conn.sendall(line + b"\n")
    answer = reader.readline()
    if not answer.endswith(b"\n"):
        raise Hangup()
    return answer.rstrip(b"\r\n").decode("utf-8", "replace")


def main():
    parser = argparse.ArgumentParser(
        description="Replay a shoe file into korvalo-table's card feed.")
    parser.add_argument("--socket", default=default_socket(),
                        help="the feed's socket (default: $XDG_RUNTIME_DIR/korvalo-table/feed)")
    parser.add_argument("--delay", type=float, default=0.0, metavar="SECONDS",
                        help="wait this long after each event")
    parser.add_argument("table", help="the table to feed")
    parser.add_argument("file", help="the shoe file, one event per line; - for standard input")
    args = parser.parse_args()
    if not args.socket:
        print("feed-shoe: XDG_RUNTIME_DIR is not set; name the socket with --socket",
              file=sys.stderr)
        return 2
    if args.delay < 0:
        parser.error("--delay must not be negative")

    try:
        if args.file == "-":
            lines = sys.stdin.buffer.read().split(b"\n")
        else:
            with open(args.file, "rb") as shoe:
                lines = shoe.read().split(b"\n")
    except OSError as error:
        print(f"feed-shoe: {args.file}: {error.strerror}", file=sys.stderr)
        return 2
    if lines and lines[-1] == b"":
        lines.pop()  # the end of the last line, not a line of its own

    conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        conn.connect(args.socket)
    except OSError as error:
        print(f"feed-shoe: cannot reach the feed at {args.socket}: {error.strerror}",
              file=sys.stderr)
        return 2

    refused = False
    name = args.file if args.file != "-" else "<stdin>"
    with conn, conn.makefile("rb") as reader:
        try:
            answer = ask(conn, reader, b"table " + os.fsencode(args.table))
            if not answer.startswith("ok"):
                print(f"feed-shoe: table {args.table}: {answer}", file=sys.stderr)
                return 1
            for number, line in enumerate(lines, start=1):
                line = line.rstrip(b"\r")
                answer = ask(conn, reader, line)
                if not answer.startswith("ok"):
                    refused = True
                    text = line.decode("utf-8", "replace")
                    print(f"{name}:{number}: {text}: {answer}", file=sys.stderr)
                if args.delay > 0:
                    time.sleep(args.delay)
        except (Hangup, OSError):
            print("feed-shoe: the feed hung up", file=sys.stderr)
            return 2
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main())

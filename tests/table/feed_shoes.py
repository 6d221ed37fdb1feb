#!/usr/bin/env python3
"""Shoes for the card feed's end-to-end test, and what the journal must then hold.

  feed_shoes.py deal SEED CARDS EVENTS EXPECTED
      A shuffled eight-deck shoe: its first card burned face up and as many
      after it face down as it is worth (ten for tens and faces), then CARDS
      cards or a little more, dealt by the drawing chart coup by coup and
      stopped two cards into a coup, so that a coup is left open. EVENTS gets
      the feed's lines, EXPECTED (JSON) the card and coup rows they must make.
  feed_shoes.py covers EXPECTED...
      Exit 1 unless the shoes together meet every cell of the drawing chart
      where Banker's decision changes, so that the program's third cards are
      held to the chart at its edges and not only where it is plain.
  feed_shoes.py check JOURNAL TABLE EXPECTED
      The journal's rows of that table against EXPECTED; exit 1 saying how
      they differ.
  feed_shoes.py wait-cards JOURNAL TABLE COUNT SECONDS
      Until the table's open shoe has at least COUNT card rows; exit 1 if it
      has not within SECONDS. Prints how many it has.
  feed_shoes.py listening PID SOCKET
      Exit 1 if the process holds a TCP socket in LISTEN or an unconnected UDP
      one; exit 3 if its sockets cannot be read here. A local socket of its
      must listen beside SOCKET, which shows its sockets were read at all.
"""

import json
import os
import random
import sqlite3
import sys
import time

RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]


def points(rank):
    if rank == "A":
        return 1
    if rank in ("10", "J", "Q", "K"):
        return 0
    return int(rank)


def banker_draws(banker, player_third):
    """Whether Banker draws on his two-card total once Player has drawn."""
    if banker <= 2:
        return True
    if banker == 3:
        return player_third != 8
    if banker == 4:
        return 2 <= player_third <= 7
    if banker == 5:
        return 4 <= player_third <= 7
    if banker == 6:
        return player_third in (6, 7)
    return False


def total(cards):
    return sum(points(c) for c in cards) % 10


def deal(seed, wanted):
    cards = RANKS * 4 * 8
    random.Random(seed).shuffle(cards)
    burn = cards[0]
    facedown = points(burn) or 10
    events = ["burn " + burn, "facedown %d" % facedown]
    rows = [[1, burn, 1, None, None]] + [[2 + i, None, 1, None, None] for i in range(facedown)]
    out = 1 + facedown
    coups = []
    met = set()  # Banker's total and the points of Player's third card, where Player drew

    def take(coup, slot):
        nonlocal out
        rank = cards[out]
        out += 1
        events.append(rank)
        rows.append([len(rows) + 1, rank, 0, coup, slot])
        return rank

    dealt = 0
    while dealt < wanted:
        number = len(coups) + 1
        player, banker = [], []
        for slot, hand in (("P1", player), ("B1", banker), ("P2", player), ("B2", banker)):
            hand.append(take(number, slot))
        p, b = total(player), total(banker)
        if p < 8 and b < 8:
            if p <= 5:
                third = take(number, "P3")
                player.append(third)
                met.add((b, points(third)))
                if banker_draws(b, points(third)):
                    banker.append(take(number, "B3"))
            elif b <= 5:
                banker.append(take(number, "B3"))
        p, b = total(player), total(banker)
        winner = "player" if p > b else "banker" if b > p else "tie"
        coups.append([number, " ".join(player), " ".join(banker), winner])
        dealt += len(player) + len(banker)
    # Two cards of a coup that is never finished: they have their slots but no coup row.
    number = len(coups) + 1
    take(number, "P1")
    take(number, "B1")
    return events, rows, coups, sorted(met)


def chart_edges():
    """The cells of the drawing chart beside a cell of the other decision in their row."""
    edges = set()
    for banker in range(10):
        for third in range(10):
            for beside in (third - 1, third + 1):
                if 0 <= beside <= 9 and banker_draws(banker, third) != banker_draws(banker, beside):
                    edges.add((banker, third))
    return edges


def covers(expected_files):
    met = set()
    for name in expected_files:
        with open(name, encoding="utf-8") as f:
            met |= {tuple(cell) for cell in json.load(f)["met"]}
    missing = sorted(chart_edges() - met)
    if missing:
        return "the shoes never meet these cells of the chart (Banker, Player's third): %r" % missing
    return None


def open_journal(path):
    # Read-only, so that the test cannot mend what the program wrote; the wait
    # rides out a checkpoint of the live program's.
    return sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=30)


def open_shoes(db, table):
    found = db.execute('SELECT id FROM "table" WHERE name = ?', (table,)).fetchall()
    if len(found) != 1:
        return None, "%d tables named %r" % (len(found), table)
    table_id = found[0][0]
    shoes = db.execute("SELECT id, decks, ended FROM shoe WHERE table_id = ? ORDER BY id",
                       (table_id,)).fetchall()
    return shoes, None


def check(journal, table, expected_file):
    with open(expected_file, encoding="utf-8") as f:
        expected = json.load(f)
    db = open_journal(journal)
    shoes, why = open_shoes(db, table)
    if why:
        return why
    if len(shoes) != 1:
        return "table %r has %d shoes, not one: %r" % (table, len(shoes), shoes)
    shoe_id, decks, ended = shoes[0]
    if decks != 8 or ended is not None:
        return "table %r: shoe %d has %r decks and ended %r" % (table, shoe_id, decks, ended)
    cards = [list(r) for r in db.execute(
        "SELECT seq, rank, burned, coup, slot FROM card WHERE shoe_id = ? ORDER BY seq",
        (shoe_id,))]
    suits = db.execute("SELECT count(*) FROM card WHERE shoe_id = ? AND suit IS NOT NULL",
                       (shoe_id,)).fetchone()[0]
    coups = [list(r) for r in db.execute(
        "SELECT number, player_cards, banker_cards, winner FROM coup WHERE shoe_id = ? "
        "ORDER BY number", (shoe_id,))]
    problems = []
    if cards != expected["cards"]:
        problems.append("card rows differ (%d written, %d sent)%s" % (
            len(cards), len(expected["cards"]), first_difference(expected["cards"], cards)))
    if suits:
        problems.append("%d card rows have a suit in a shoe without suits" % suits)
    if coups != expected["coups"]:
        problems.append("coup rows differ (%d written, %d dealt)%s" % (
            len(coups), len(expected["coups"]), first_difference(expected["coups"], coups)))
    if problems:
        return "table %r, shoe %d: %s" % (table, shoe_id, "; ".join(problems))
    print("%s: shoe %d, %d cards, %d coups as dealt" % (table, shoe_id, len(cards), len(coups)))
    return None


def first_difference(expected, actual):
    for i, (e, a) in enumerate(zip(expected, actual)):
        if e != a:
            return "; row %d: expected %r, journal %r" % (i + 1, e, a)
    return ""


def card_rows(journal, table):
    try:
        db = open_journal(journal)
        shoes, why = open_shoes(db, table)
        if why or not shoes:
            return 0
        open_ids = [s[0] for s in shoes if s[2] is None]
        if not open_ids:
            return 0
        return db.execute("SELECT count(*) FROM card WHERE shoe_id = ?",
                          (open_ids[-1],)).fetchone()[0]
    except sqlite3.Error:
        # Not there yet, or the table not yet written: asked again.
        return 0


def wait_cards(journal, table, count, seconds):
    deadline = time.monotonic() + seconds
    while True:
        have = card_rows(journal, table) if os.path.exists(journal) else 0
        if have >= count or time.monotonic() > deadline:
            print(have)
            return have >= count
        time.sleep(0.05)


def socket_inodes(pid):
    inodes = set()
    folder = "/proc/%d/fd" % pid
    for fd in os.listdir(folder):
        try:
            target = os.readlink(os.path.join(folder, fd))
        except OSError:
            continue  # closed since the listing
        if target.startswith("socket:["):
            inodes.add(target[len("socket:["):-1])
    return inodes


def listening(pid, socket_path):
    try:
        inodes = socket_inodes(pid)
        with open("/proc/net/unix", encoding="utf-8", errors="replace") as f:
            unix = f.read().splitlines()[1:]
    except OSError as error:
        print("cannot read the sockets of %d: %s" % (pid, error))
        return 3
    # Num RefCount Protocol Flags Type St Inode Path; flag 00010000 is __SO_ACCEPTCON.
    # Qt binds the socket in a private folder beside its name and renames it
    # into place, so the kernel knows it by the path it was bound to.
    folder = os.path.dirname(socket_path) + "/"
    feed = [line for line in unix
            if len(line.split()) >= 8 and line.split()[6] in inodes
            and line.split(None, 7)[7].startswith(folder) and int(line.split()[3], 16) & 0x10000]
    if not feed:
        print("no local socket listening in %s among the %d sockets of %d" % (
            folder, len(inodes), pid))
        return 1
    found = []
    for name, wanted in (("tcp", "0A"), ("tcp6", "0A"), ("udp", "07"), ("udp6", "07")):
        try:
            with open("/proc/net/" + name, encoding="ascii") as f:
                lines = f.read().splitlines()[1:]
        except FileNotFoundError:
            continue  # no such protocol in this kernel
        for line in lines:
            fields = line.split()
            if fields[9] in inodes and fields[3] == wanted:
                found.append("%s %s" % (name, fields[1]))
    if found:
        print("listening on the network: " + ", ".join(found))
        return 1
    print("%d sockets, the feed's local one listening, none on the network" % len(inodes))
    return 0


def main():
    command = sys.argv[1]
    if command == "deal":
        seed, wanted, events_file, expected_file = sys.argv[2:6]
        events, rows, coups, met = deal(int(seed), int(wanted))
        with open(events_file, "w", encoding="utf-8") as f:
            f.write("".join(e + "\n" for e in events))
        with open(expected_file, "w", encoding="utf-8") as f:
            json.dump({"cards": rows, "coups": coups, "met": met}, f)
        return 0
    if command == "check":
        why = check(*sys.argv[2:5])
        if why:
            print(why, file=sys.stderr)
            return 1
        return 0
    if command == "covers":
        why = covers(sys.argv[2:])
        if why:
            print(why, file=sys.stderr)
            return 1
        return 0
    if command == "wait-cards":
        journal, table, count, seconds = sys.argv[2:6]
        return 0 if wait_cards(journal, table, int(count), float(seconds)) else 1
    if command == "listening":
        return listening(int(sys.argv[2]), sys.argv[3])
    print("unknown command " + command, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())

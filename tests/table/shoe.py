#!/usr/bin/env python3
# A shuffled shoe dealt by the printed drawing chart, for the end-to-end test:
# prints the keys that type it into korvalo-table up to the coup after the cut
# card, then a line "--", then each coup as the journal's coup table holds it.
# The shoe has been burned first: a 4 turned up and four cards face down.
#   shoe.py <decks> <cut card> <seed>
import random
import sys

decks, cut, seed = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
ranks = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
keys = {"A": "a", "10": "t", "J": "j", "Q": "q", "K": "k"}
cards = ranks * 4 * decks
cards.remove("4")
random.Random(seed).shuffle(cards)
burned = 1 + 4


def points(rank):
    return {"A": 1, "10": 0, "J": 0, "Q": 0, "K": 0}.get(rank, int(rank) if rank.isdigit() else 0)


# Banker's third card by his total (rows) and the points of Player's third (columns).
CHART = ["DDDDDDDDDD", "DDDDDDDDDD", "DDDDDDDDDD", "DDDDDDDDSD",
         "SSDDDDDDSS", "SSSSDDDDSS", "SSSSSSDDSS", "SSSSSSSSSS"]

out = 0
cut_at = len(cards) + 1 - cut - burned
last = None
coups = []
typed = []
while last is None or len(coups) < last:
    player = [cards[out], cards[out + 2]]
    banker = [cards[out + 1], cards[out + 3]]
    used = 4
    p = sum(map(points, player)) % 10
    b = sum(map(points, banker)) % 10
    if p < 8 and b < 8:
        if p <= 5:
            third = cards[out + used]
            used += 1
            player.append(third)
            if CHART[b][points(third)] == "D":
                banker.append(cards[out + used])
                used += 1
        elif b <= 5:
            banker.append(cards[out + used])
            used += 1
    p = sum(map(points, player)) % 10
    b = sum(map(points, banker)) % 10
    typed += cards[out:out + used]
    out += used
    coups.append("%d %s %s %d %d %s" % (len(coups) + 1, " ".join(player), " ".join(banker), p, b,
                                         "player" if p > b else "banker" if b > p else "tie"))
    if last is None and out >= cut_at:
        last = len(coups) + 1
print(" ".join(keys.get(r, r) for r in typed))
print("--")
print("\n".join(coups))

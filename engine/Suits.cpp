#include "Suits.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::array<std::string_view, kSuits> kSuitSymbols = {"♠", "♥", "♦", "♣"};
constexpr std::array<char, kSuits> kSuitLetters = {'S', 'H', 'D', 'C'};

// A shoe by rank and suit; by rank alone all of a rank sits under suit 0 and
// Suited is false, so that no two cards count as one card twice over.
struct TCardShoe
{
    std::array<std::array<int64_t, kSuits>, kRanks + 1> Count{}; // [rank][suit]
    bool Suited = false;
};

void Add(TPairTally& tally, TPairEvent pair, bool playerSuited, bool bankerSuited, int32_t faces,
         int64_t ways)
{
    tally.Opening[static_cast<size_t>(OpeningIndex({pair, playerSuited, bankerSuited, faces}))] +=
        ways;
}

// Count and Faces from Opening, so that either kind of bet reads the same starts.
void FillMarginals(TPairTally& tally)
{
    tally.Count.fill(0);
    tally.Faces.fill(0);
    for (int32_t e = 0; e < kOpeningEventCount; ++e) {
        const TOpening o = OpeningAt(e);
        tally.Count[static_cast<size_t>(o.Pair)] += tally.Opening[static_cast<size_t>(e)];
        tally.Faces[static_cast<size_t>(o.Faces)] += tally.Opening[static_cast<size_t>(e)];
    }
    tally.HasOpening = true;
}

// Banker's two cards from what Player left: the ordered pairs of one rank
// (P) and of one card (Q), among the faces and among the other ranks.
struct TBankerDraws
{
    int64_t Faces, Others;
    int64_t FacePairs, OtherPairs;
    int64_t FaceSuited, OtherSuited;
};

// Banker not pairing, by the faces among his two cards.
void AddBankerNoPair(TPairTally& tally, TPairEvent pair, bool playerSuited, int32_t playerFaces,
                     const TBankerDraws& b, int64_t ways)
{
    Add(tally, pair, playerSuited, false, playerFaces + 2,
        ways * (b.Faces * (b.Faces - 1) - b.FacePairs));
    Add(tally, pair, playerSuited, false, playerFaces + 1, ways * 2 * b.Faces * b.Others);
    Add(tally, pair, playerSuited, false, playerFaces,
        ways * (b.Others * (b.Others - 1) - b.OtherPairs));
}

TPairTally Tally(const TCardShoe& shoe, int32_t n)
{
    if (n < 4)
        throw std::invalid_argument("a pair needs four cards");
    std::array<int64_t, kRanks + 1> total{}, pairs{}, suited{};
    TBankerDraws full{0, 0, 0, 0, 0, 0};
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        for (const int64_t c : shoe.Count[static_cast<size_t>(rank)]) {
            total[static_cast<size_t>(rank)] += c;
            if (shoe.Suited)
                suited[static_cast<size_t>(rank)] += c * (c - 1);
        }
        const int64_t r = total[static_cast<size_t>(rank)];
        pairs[static_cast<size_t>(rank)] = r * (r - 1);
        (IsFace(rank) ? full.Faces : full.Others) += r;
        (IsFace(rank) ? full.FacePairs : full.OtherPairs) += pairs[static_cast<size_t>(rank)];
        (IsFace(rank) ? full.FaceSuited : full.OtherSuited) += suited[static_cast<size_t>(rank)];
    }
    const auto face = [](int32_t rank) -> int32_t { return IsFace(rank) ? 1 : 0; };

    TPairTally tally;
    tally.Total = int64_t{n} * (n - 1) * (n - 2) * (n - 3);
    tally.Suited = shoe.Suited;
    for (int32_t r = 1; r <= kRanks; ++r) {
        const auto ri = static_cast<size_t>(r);
        // Player's cards of two ranks, r and then s: Banker's ranks lose one
        // card each of r and s, a rank of t cards 2(t - 1) of its ordered
        // pairs. Which card of a rank went changes Banker's one-card pairs,
        // each count c losing 2(c - 1) of them; summed over the cards taken
        // that is linear in the rank's own such pairs. Every count Banker
        // draws from is so linear in s's, and the ranks s are summed by
        // whether they are faces, which is all the events tell apart.
        for (int32_t f = 0; f < 2; ++f) {
            int64_t sumTotal = 0, sumPairs = 0, sumSuited = 0;
            for (int32_t s = 1; s <= kRanks; ++s)
                if (s != r && face(s) == f) {
                    sumTotal += total[static_cast<size_t>(s)];
                    sumPairs += pairs[static_cast<size_t>(s)];
                    sumSuited += suited[static_cast<size_t>(s)];
                }
            const int64_t ways = total[ri] * sumTotal;
            if (ways == 0)
                continue;
            const int64_t lostOfR = 2 * (total[ri] - 1);
            const int64_t faces = full.Faces - face(r) - f;
            const int64_t others = full.Others - (1 - face(r)) - (1 - f);
            // Each summed over the ways: Banker's pairs of a rank, and of a card.
            const int64_t facePairs =
                ways * (full.FacePairs - face(r) * lostOfR) - f * total[ri] * 2 * sumPairs;
            const int64_t otherPairs = ways * (full.OtherPairs - (1 - face(r)) * lostOfR) -
                                       (1 - f) * total[ri] * 2 * sumPairs;
            const int64_t faceSuited = ways * full.FaceSuited -
                                       2 * face(r) * suited[ri] * sumTotal -
                                       2 * f * total[ri] * sumSuited;
            const int64_t otherSuited = ways * full.OtherSuited -
                                        2 * (1 - face(r)) * suited[ri] * sumTotal -
                                        2 * (1 - f) * total[ri] * sumSuited;
            const int32_t playerFaces = face(r) + f;
            Add(tally, TPairEvent::BankerOnly, false, true, playerFaces + 2, faceSuited);
            Add(tally, TPairEvent::BankerOnly, false, false, playerFaces + 2,
                facePairs - faceSuited);
            Add(tally, TPairEvent::BankerOnly, false, true, playerFaces, otherSuited);
            Add(tally, TPairEvent::BankerOnly, false, false, playerFaces, otherPairs - otherSuited);
            Add(tally, TPairEvent::None, false, false, playerFaces + 2,
                ways * faces * (faces - 1) - facePairs);
            Add(tally, TPairEvent::None, false, false, playerFaces + 1, ways * 2 * faces * others);
            Add(tally, TPairEvent::None, false, false, playerFaces,
                ways * others * (others - 1) - otherPairs);
        }

        // Player pairs in r. Of what Banker then draws, only his one-card
        // pairs in r itself depend on which two cards of r Player took, and
        // linearly: the ways are summed with those pairs over the cards taken,
        // for a suited pair and for a plain one, and counted once each.
        const int64_t leftTotal = total[ri] - 2;
        const int64_t leftPairs = leftTotal * (leftTotal - 1);
        const auto pairOfCards = [&](bool playerSuited, int64_t ways, int64_t waysBySuited) {
            if (ways == 0)
                return;
            TBankerDraws b = full;
            (IsFace(r) ? b.Faces : b.Others) -= 2;
            (IsFace(r) ? b.FacePairs : b.OtherPairs) -= pairs[ri] - leftPairs;
            const int32_t playerFaces = 2 * face(r);
            Add(tally, TPairEvent::BothSameRank, playerSuited, true, 2 * playerFaces, waysBySuited);
            Add(tally, TPairEvent::BothSameRank, playerSuited, false, 2 * playerFaces,
                ways * leftPairs - waysBySuited);
            // Banker pairs in another rank: the faces' or the others' pairs less r's own.
            const int64_t facePairs = b.FacePairs - face(r) * leftPairs;
            const int64_t faceSuited = full.FaceSuited - face(r) * suited[ri];
            const int64_t otherPairs = b.OtherPairs - (1 - face(r)) * leftPairs;
            const int64_t otherSuited = full.OtherSuited - (1 - face(r)) * suited[ri];
            Add(tally, TPairEvent::BothDifferentRanks, playerSuited, true, playerFaces + 2,
                ways * faceSuited);
            Add(tally, TPairEvent::BothDifferentRanks, playerSuited, false, playerFaces + 2,
                ways * (facePairs - faceSuited));
            Add(tally, TPairEvent::BothDifferentRanks, playerSuited, true, playerFaces,
                ways * otherSuited);
            Add(tally, TPairEvent::BothDifferentRanks, playerSuited, false, playerFaces,
                ways * (otherPairs - otherSuited));
            AddBankerNoPair(tally, TPairEvent::PlayerOnly, playerSuited, playerFaces, b, ways);
        };
        if (!shoe.Suited) {
            pairOfCards(false, pairs[ri], 0);
            continue;
        }
        const std::array<int64_t, kSuits>& cards = shoe.Count[ri];
        std::array<int64_t, 2> ways{}, waysBySuited{}; // by whether Player's pair is suited
        for (int32_t u = 0; u < kSuits; ++u)
            for (int32_t v = 0; v < kSuits; ++v) {
                const int64_t a = cards[static_cast<size_t>(u)];
                const int64_t c = cards[static_cast<size_t>(v)];
                const int64_t w = u == v ? a * (a - 1) : a * c;
                if (w <= 0)
                    continue;
                // A count c losing one card loses 2(c - 1) one-card pairs.
                const int64_t left = u == v ? suited[ri] - a * (a - 1) + (a - 2) * (a - 3)
                                            : suited[ri] - 2 * (a - 1) - 2 * (c - 1);
                const size_t k = u == v ? 1 : 0;
                ways[k] += w;
                waysBySuited[k] += w * left;
            }
        pairOfCards(false, ways[0], waysBySuited[0]);
        pairOfCards(true, ways[1], waysBySuited[1]);
    }
    FillMarginals(tally);
    return tally;
}

// During a coup: the opening slots still to come, walked card by card.
TPairTally TallyRest(TCardShoe shoe, int32_t n, std::span<const int32_t> dealt, bool byCard)
{
    const size_t known = std::min<size_t>(dealt.size(), 4);
    if (n < static_cast<int32_t>(4 - known))
        throw std::invalid_argument("too few cards left for the coup");
    std::array<int32_t, 4> rank{}, suit{};
    for (size_t i = 0; i < known; ++i) {
        const int32_t d = dealt[i];
        if (byCard ? (d < 0 || d >= kCards) : (d < 1 || d > kRanks))
            throw std::invalid_argument("a dealt card out of range");
        rank[i] = byCard ? CardRank(d) : d;
        suit[i] = byCard ? CardSuit(d) : 0;
    }
    TPairTally tally;
    tally.Suited = shoe.Suited;
    const int32_t suits = shoe.Suited ? kSuits : 1;
    auto walk = [&](auto&& self, size_t slot, int64_t ways) -> void {
        if (slot == 4) {
            const int32_t faces =
                static_cast<int32_t>(std::count_if(rank.begin(), rank.end(), IsFace));
            Add(tally, PairEventOf(rank[0], rank[1], rank[2], rank[3]),
                shoe.Suited && rank[0] == rank[2] && suit[0] == suit[2],
                shoe.Suited && rank[1] == rank[3] && suit[1] == suit[3], faces, ways);
            tally.Total += ways;
            return;
        }
        for (int32_t r = 1; r <= kRanks; ++r)
            for (int32_t u = 0; u < suits; ++u) {
                int64_t& left = shoe.Count[static_cast<size_t>(r)][static_cast<size_t>(u)];
                if (left <= 0)
                    continue;
                rank[slot] = r;
                suit[slot] = u;
                const int64_t next = ways * left--;
                self(self, slot + 1, next);
                ++left;
            }
    };
    walk(walk, known, 1);
    FillMarginals(tally);
    return tally;
}

int64_t Falling(int64_t from, int32_t terms)
{
    int64_t product = 1;
    for (int32_t k = 0; k < terms; ++k)
        product *= std::max<int64_t>(from - k, 0);
    return product;
}

// How a coup can go on from its two-card totals: a third card to Player or
// to Banker or both, by value, and the outcome each way ends in; asked of the
// drawing rules once, for every pair of totals.
struct TRestPath
{
    int32_t Outcome;
    int32_t Cards; // third cards: 0, 1 or 2
    int32_t First; // the value of the fifth card, the sixth's; 0 for none
    int32_t Second;
};

const std::array<std::vector<TRestPath>, 100>& RestPaths()
{
    static const std::array<std::vector<TRestPath>, 100> paths = [] {
        std::array<std::vector<TRestPath>, 100> all;
        for (int32_t player = 0; player < 10; ++player)
            for (int32_t banker = 0; banker < 10; ++banker) {
                // Any two cards of those totals: a ten adds nothing.
                std::array<int32_t, 6> coup = {player == 0 ? kTenValue : player,
                                               banker == 0 ? kTenValue : banker, kTenValue,
                                               kTenValue};
                auto& into = all[static_cast<size_t>(player * 10 + banker)];
                const auto walk = [&](auto&& self, size_t dealt) -> void {
                    const std::span<const int32_t> soFar(coup.data(), dealt);
                    if (NextSlot(soFar) == TSlot::None) {
                        into.push_back({OutcomeIndex(CoupOutcome(soFar)),
                                        static_cast<int32_t>(dealt) - 4, dealt > 4 ? coup[4] : 0,
                                        dealt > 5 ? coup[5] : 0});
                        return;
                    }
                    for (int32_t x = kAce; x <= kTenValue; ++x) {
                        coup[dealt] = x;
                        self(self, dealt + 1);
                    }
                };
                walk(walk, 4);
            }
        return all;
    }();
    return paths;
}

TCoupTally TallyCoupOf(TCardShoe shoe, int32_t n, std::span<const int32_t> dealt, bool byCard)
{
    const size_t known = std::min<size_t>(dealt.size(), 4);
    if (dealt.size() > 6 || n < static_cast<int32_t>(6 - dealt.size()))
        throw std::invalid_argument("too few cards left for the coup");
    std::array<int32_t, 4> rank{}, suit{}, value{};
    std::array<int32_t, 6> coup{}; // the values in dealing order
    const size_t later = dealt.size() > 4 ? dealt.size() - 4 : 0;
    for (size_t i = 0; i < dealt.size(); ++i) {
        const int32_t d = dealt[i];
        if (byCard ? (d < 0 || d >= kCards) : (d < 1 || d > kRanks))
            throw std::invalid_argument("a dealt card out of range");
        const int32_t r = byCard ? CardRank(d) : d;
        coup[i] = RankValue(r);
        if (i < 4) {
            rank[i] = r;
            suit[i] = byCard ? CardSuit(d) : 0;
            value[i] = coup[i];
        }
    }
    std::array<int64_t, kRanks + 1> ranksLeft{};
    std::array<int64_t, kTenValue + 1> valuesLeft{};
    for (int32_t r = 1; r <= kRanks; ++r) {
        for (const int64_t c : shoe.Count[static_cast<size_t>(r)])
            ranksLeft[static_cast<size_t>(r)] += c;
        valuesLeft[static_cast<size_t>(RankValue(r))] += ranksLeft[static_cast<size_t>(r)];
    }

    TCoupTally tally;
    tally.Count.assign(static_cast<size_t>(kCoupEventCount), 0);
    std::array<int64_t, kOpeningEventCount> openingWays{};
    std::array<int32_t, kOpeningEventCount> touched{};
    size_t touchedCount = 0;
    std::array<std::pair<int32_t, int64_t>, kOutcomeCount> ends{};

    // The four ranks set: the ways to deal them by card, split by the suited
    // flags. Ranks no side pairs in count by rank alone; a paired rank's
    // cards still to come are walked by suit.
    const auto leaf = [&] {
        std::array<bool, kRanks + 1> bySuit{};
        if (shoe.Suited) {
            if (rank[0] == rank[2])
                bySuit[static_cast<size_t>(rank[0])] = true;
            if (rank[1] == rank[3])
                bySuit[static_cast<size_t>(rank[1])] = true;
        }
        int64_t plain = 1;
        std::array<int32_t, kRanks + 1> seen{};
        std::array<size_t, 4> walked{};
        size_t walkedCount = 0;
        for (size_t slot = known; slot < 4; ++slot) {
            const auto r = static_cast<size_t>(rank[slot]);
            if (bySuit[r])
                walked[walkedCount++] = slot;
            else
                plain *= ranksLeft[r] - seen[r]++;
        }
        if (plain <= 0)
            return;
        std::array<int64_t, 4> ways{}; // by PlayerSuited * 2 + BankerSuited
        std::array<int32_t, 4> suits = suit;
        auto walk = [&](auto&& self, size_t k, int64_t w) -> void {
            if (k == walkedCount) {
                const bool p = shoe.Suited && rank[0] == rank[2] && suits[0] == suits[2];
                const bool b = shoe.Suited && rank[1] == rank[3] && suits[1] == suits[3];
                ways[static_cast<size_t>((p ? 2 : 0) + (b ? 1 : 0))] += w;
                return;
            }
            const size_t slot = walked[k];
            auto& cards = shoe.Count[static_cast<size_t>(rank[slot])];
            for (int32_t u = 0; u < kSuits; ++u) {
                int64_t& c = cards[static_cast<size_t>(u)];
                if (c <= 0)
                    continue;
                suits[slot] = u;
                const int64_t next = w * c--;
                self(self, k + 1, next);
                ++c;
            }
        };
        walk(walk, 0, plain);
        const TPairEvent pair = PairEventOf(rank[0], rank[1], rank[2], rank[3]);
        const auto faces = static_cast<int32_t>(std::count_if(rank.begin(), rank.end(), IsFace));
        for (size_t f = 0; f < ways.size(); ++f) {
            if (ways[f] == 0)
                continue;
            const int32_t opening = OpeningIndex({pair, f >= 2, f % 2 == 1, faces});
            int64_t& into = openingWays[static_cast<size_t>(opening)];
            if (into == 0)
                touched[touchedCount++] = opening;
            into += ways[f];
        }
    };
    // The ranks of the slots to come that make the values chosen.
    const auto ranksOf = [&](auto&& self, size_t slot) -> void {
        if (slot == 4) {
            leaf();
            return;
        }
        if (value[slot] != kTenValue) {
            rank[slot] = value[slot];
            self(self, slot + 1);
            return;
        }
        for (int32_t r = kTenValue; r <= kRanks; ++r) {
            rank[slot] = r;
            self(self, slot + 1);
        }
    };
    // The rest of the coup by value, each deal counted with every order of
    // the cards it leaves for the sixth place, as the outcome distribution
    // counts; a card already dealt after the opening four only selects.
    std::array<int64_t, kOutcomeCount> endsBy{};
    size_t endCount = 0;
    const auto rest = [&](int64_t cardsLeft) {
        const int32_t player = (value[0] + value[2]) % 10;
        const int32_t banker = (value[1] + value[3]) % 10;
        for (const TRestPath& path : RestPaths()[static_cast<size_t>(player * 10 + banker)]) {
            if (static_cast<int32_t>(later) > path.Cards || (later >= 1 && path.First != coup[4]) ||
                (later >= 2 && path.Second != coup[5]))
                continue;
            int64_t ways = 1;
            int64_t left = cardsLeft;
            if (path.Cards >= 1 && later < 1) {
                ways *= valuesLeft[static_cast<size_t>(path.First)];
                --left;
            }
            if (path.Cards >= 2 && later < 2) {
                ways *= valuesLeft[static_cast<size_t>(path.Second)] -
                        (later < 1 && path.First == path.Second ? 1 : 0);
                --left;
            }
            if (ways <= 0)
                continue;
            ways *= Falling(left, 2 - path.Cards);
            int64_t& into = endsBy[static_cast<size_t>(path.Outcome)];
            if (into == 0)
                ends[endCount++] = {path.Outcome, 0};
            into += ways;
        }
        for (size_t k = 0; k < endCount; ++k) {
            ends[k].second = endsBy[static_cast<size_t>(ends[k].first)];
            endsBy[static_cast<size_t>(ends[k].first)] = 0;
        }
    };
    // The values of the opening slots still to come, walked before their ranks.
    const auto values = [&](auto&& self, size_t slot, int64_t cardsLeft) -> void {
        if (slot == 4) {
            touchedCount = 0;
            ranksOf(ranksOf, known);
            if (touchedCount == 0)
                return;
            endCount = 0;
            rest(cardsLeft);
            for (size_t t = 0; t < touchedCount; ++t) {
                const int32_t opening = touched[t];
                int64_t& ways = openingWays[static_cast<size_t>(opening)];
                for (size_t k = 0; k < endCount; ++k) {
                    const int64_t count = ways * ends[k].second;
                    tally.Count[static_cast<size_t>(CoupEventIndex(ends[k].first, opening))] +=
                        count;
                    tally.Total += count;
                }
                ways = 0;
            }
            return;
        }
        for (int32_t x = kAce; x <= kTenValue; ++x) {
            int64_t& c = valuesLeft[static_cast<size_t>(x)];
            if (c <= 0)
                continue;
            value[slot] = x;
            --c;
            self(self, slot + 1, cardsLeft - 1);
            ++c;
        }
    };
    values(values, known, n);
    return tally;
}

TCardShoe ByRank(const TRankCounts& counts)
{
    TCardShoe shoe;
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        shoe.Count[static_cast<size_t>(rank)][0] = counts[rank];
    return shoe;
}

TCardShoe ByCard(const TSuitCounts& counts)
{
    TCardShoe shoe;
    shoe.Suited = true;
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        for (int32_t suit = 0; suit < kSuits; ++suit)
            shoe.Count[static_cast<size_t>(rank)][static_cast<size_t>(suit)] = counts(rank, suit);
    return shoe;
}

} // namespace

std::string_view SuitSymbol(int32_t suit)
{
    return suit >= 0 && suit < kSuits ? kSuitSymbols[static_cast<size_t>(suit)] : "";
}

char SuitLetter(int32_t suit)
{
    return suit >= 0 && suit < kSuits ? kSuitLetters[static_cast<size_t>(suit)] : '?';
}

std::optional<int32_t> SuitOfName(std::string_view name)
{
    for (int32_t suit = 0; suit < kSuits; ++suit) {
        const char letter = kSuitLetters[static_cast<size_t>(suit)];
        if (name == kSuitSymbols[static_cast<size_t>(suit)] ||
            (name.size() == 1 && (name[0] == letter || name[0] == letter - 'A' + 'a')))
            return suit;
    }
    return std::nullopt;
}

std::string CardName(int32_t card)
{
    if (card < 0 || card >= kCards)
        return {};
    return std::string(RankName(CardRank(card))) + std::string(SuitSymbol(CardSuit(card)));
}

TRankCounts TSuitCounts::Ranks() const
{
    TRankCounts ranks;
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        int64_t sum = 0;
        for (int32_t suit = 0; suit < kSuits; ++suit)
            sum += (*this)(rank, suit);
        ranks[rank] = static_cast<int32_t>(std::clamp<int64_t>(
            sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
    return ranks;
}

TShoeCheck CheckSuitShoe(const TSuitCounts& counts)
{
    for (const int32_t count : counts.ByCard)
        if (count < 0)
            return {0, kNegativeCountText};
    return CheckRankShoe(counts.Ranks());
}

TPairTally TallyOpening(const TRankCounts& counts, int32_t n)
{
    return Tally(ByRank(counts), n);
}

TPairTally TallyOpening(const TSuitCounts& counts, int32_t n)
{
    return Tally(ByCard(counts), n);
}

TPairTally TallyOpeningRest(const TRankCounts& counts, int32_t n,
                            std::span<const int32_t> dealtRanks)
{
    if (dealtRanks.empty())
        return TallyOpening(counts, n);
    return TallyRest(ByRank(counts), n, dealtRanks, false);
}

TPairTally TallyOpeningRest(const TSuitCounts& counts, int32_t n,
                            std::span<const int32_t> dealtCards)
{
    if (dealtCards.empty())
        return TallyOpening(counts, n);
    return TallyRest(ByCard(counts), n, dealtCards, true);
}

const std::vector<bool>& DealableCoupEvents()
{
    // Every four ranks with every two values after them, as an endless shoe
    // would deal; a pair may be of one suit or not.
    static const std::vector<bool> dealable = [] {
        std::vector<bool> can(static_cast<size_t>(kCoupEventCount), false);
        std::array<std::vector<int32_t>, 10000> ends;
        for (int32_t key = 0; key < 10000; ++key) {
            const std::array<int32_t, 4> v = {key / 1000 + 1, key / 100 % 10 + 1, key / 10 % 10 + 1,
                                              key % 10 + 1};
            std::array<bool, kOutcomeCount> seen{};
            for (int32_t fifth = kAce; fifth <= kTenValue; ++fifth)
                for (int32_t sixth = kAce; sixth <= kTenValue; ++sixth) {
                    std::vector<int32_t> dealt(v.begin(), v.end());
                    while (NextSlot(dealt) != TSlot::None)
                        dealt.push_back(dealt.size() == 4 ? fifth : sixth);
                    seen[static_cast<size_t>(OutcomeIndex(CoupOutcome(dealt)))] = true;
                }
            for (int32_t o = 0; o < kOutcomeCount; ++o)
                if (seen[static_cast<size_t>(o)])
                    ends[static_cast<size_t>(key)].push_back(o);
        }
        for (int32_t a = 1; a <= kRanks; ++a)
            for (int32_t b = 1; b <= kRanks; ++b)
                for (int32_t c = 1; c <= kRanks; ++c)
                    for (int32_t d = 1; d <= kRanks; ++d) {
                        const int32_t key = ((RankValue(a) - 1) * 10 + RankValue(b) - 1) * 100 +
                                            (RankValue(c) - 1) * 10 + RankValue(d) - 1;
                        const int32_t faces = (IsFace(a) ? 1 : 0) + (IsFace(b) ? 1 : 0) +
                                              (IsFace(c) ? 1 : 0) + (IsFace(d) ? 1 : 0);
                        for (const bool p : {false, a == c})
                            for (const bool q : {false, b == d}) {
                                const int32_t opening =
                                    OpeningIndex({PairEventOf(a, b, c, d), p, q, faces});
                                for (const int32_t o : ends[static_cast<size_t>(key)])
                                    can[static_cast<size_t>(CoupEventIndex(o, opening))] = true;
                            }
                    }
        return can;
    }();
    return dealable;
}

TCoupTally TallyCoup(const TRankCounts& counts, int32_t n, std::span<const int32_t> dealtRanks)
{
    return TallyCoupOf(ByRank(counts), n, dealtRanks, false);
}

TCoupTally TallyCoup(const TSuitCounts& counts, int32_t n, std::span<const int32_t> dealtCards)
{
    return TallyCoupOf(ByCard(counts), n, dealtCards, true);
}

/*
 * Writes a study's raw sums and report as JSON, reads such JSON back under strict checks, and
 * joins the shards of one study into a whole. Writing starts from StudyKey, the members that make
 * two runs the same study, and MergeShards compares those same members. Reading runs from
 * ReadStudyText into ReadStudyJson: the spec first, then the shard, then the sums, whose bounds
 * are worked out from both. A bad field is reported through Refuse, and ReadStudyJson turns the
 * TFieldError it catches into a text naming the source. The report's figures are written but not
 * read back; they have to be formed from the sums again.
 */
#include "ShoeStudyJson.h"

#include "JsonFields.h"
#include "JsonText.h"

#include "RuleFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>

namespace {

using TJson = nlohmann::ordered_json;

// A bet's line of each event, run by run: "line*count,..." in event order.
std::string TableText(std::span<const int8_t> table)
{
    // i stands at the start of a run and j moves to its end, so a table 0,0,0,1,1 becomes
    // "0*3,1*2". An empty table gives an empty text. CustomBetOf parses this form, so the two must
    // change together.
    std::string text;
    for (size_t i = 0; i < table.size();) {
        size_t j = i;
        while (j < table.size() && table[j] == table[i])
            ++j;
        if (!text.empty())
            text += ',';
        text += std::to_string(table[i]) + '*' + std::to_string(j - i);
        i = j;
    }
    return text;
}

// Pays go out as doubles under the line's name, and PayOf restores the long double on reading. A
// bet counts as the rule file's own when FindBet does not give back the very same definition,
// which is a comparison of addresses and not of contents.
TJson RuleSetJson(const TRuleSet& rules)
{
    TJson bets = TJson::array();
    for (const TBet& bet : rules.Bets) {
        TJson pays = TJson::object();
        for (size_t l = 0; l < bet.Def->Lines.size(); ++l)
            pays[std::string(bet.Def->Lines[l].Name)] = static_cast<double>(bet.Pays[l]);
        TJson entry = {{"id", bet.Def->Id}, {"pays", pays}};
        // A bet the study's rule file defined goes with its definition, so
        // that the shards merge wherever the file is, or is no longer.
        if (FindBet(bet.Def->Id) != bet.Def) {
            // The lines are listed apart from the pays because their order carries meaning: the
            // numbers in the table are positions in this list, and CustomBetOf expects the losing
            // line at its end.
            TJson lines = TJson::array();
            for (const TBetLine& line : bet.Def->Lines)
                lines.push_back(line.Name);
            entry["name"] = bet.Def->Name;
            entry["events"] = EventsName(bet.Def->Events);
            entry["lines"] = lines;
            entry["table"] = TableText(bet.Def->Table);
        }
        bets.push_back(entry);
    }
    return {{"name", rules.Name}, {"bets", bets}};
}

std::string ShardText(const TShard& shard)
{
    return std::to_string(shard.Index) + "/" + std::to_string(shard.Count);
}

double D(long double v)
{
    return static_cast<double>(v);
}

// The members that must be equal for two files to be shards of one study.
TJson StudyKey(const TStudyFile& file)
{
    // The threshold is compared as the double that is written, so a spec read back from a file
    // gives the same key as the spec it came from. What may differ between shards, such as the
    // shard itself or the rules' name, must stay out of the key, or MergeShards would refuse them.
    const TStudySpec& spec = file.Spec;
    // The rule set by its pays, not by the name or path it was loaded from:
    // machines of one batch may keep the same file in different places.
    return {{"decks", spec.Shape.Decks},
            {"cut", spec.Shape.Cut},
            {"rule_set", RuleSetJson(spec.RuleSet)},
            {"threshold", D(spec.Threshold)},
            {"seed", spec.Seed},
            {"generator", kStudyGenerator},
            {"study_shoes", spec.Shoes}};
}

} // namespace

TJson StudyJson(const TStudyFile& file, const TStudyReport& report)
{
    // The key's members stand at the top level, where ReadStudyJson looks for them. A member added
    // to StudyKey is thus written and compared at once, but it has to be read there as well, or a
    // file read back would lose it.
    TJson json = StudyKey(file);
    json["rules"] = file.Spec.Rules;
    json["shard"] = ShardText(file.Shard);
    json["shoes"] = report.Shoes;
    json["coups"] = report.Coups;
    TJson bets = TJson::object();
    // The report's flags mark trouble while the JSON's mark agreement, hence the two negations.
    // These figures are rounded to double and serve the reader of the file; a merge works from the
    // sums below.
    for (const TBetReport& r : report.Bets) {
        bets[r.Id] = {{"name", r.Name},
                      {"coups", r.Coups},
                      {"positive", r.Positive},
                      {"frequency", r.Frequency},
                      {"mean_edge", r.MeanEdge},
                      {"expected_units_per_shoe", r.ExpectedUnits},
                      {"expected_units_se", r.ExpectedSe},
                      {"realised_units_per_shoe", r.RealisedUnits},
                      {"realised_units_se", r.RealisedSe},
                      {"realised_minus_expected_se", r.GapSe},
                      {"units_agree", !r.Disagree},
                      {"flat_ev", r.FlatEv},
                      {"flat_ev_se", r.FlatEvSe},
                      {"full_shoe_edge", r.FullShoeEdge},
                      {"flat_ev_agrees", !r.FlatOff}};
    }
    json["bets"] = bets;

    // The real sums are written as exact decimal text, since a JSON number read as a double would
    // drop bits and a merge would no longer equal the unsharded run.
    const TStudySums& s = file.Sums;
    TJson sums = {{"shoes", s.Shoes}, {"coups", s.Coups}, {"coups_squared", s.Coups2}};
    TJson sumBets = TJson::object();
    TJson depthPositive = TJson::object();
    TJson depthExpected = TJson::object();
    // The depth figures lie row by row in memory and are turned here into one list per bet. With 8
    // bets, row 2 of bet 3 is element 2 * 8 + 3 = 19.
    const size_t bets_ = s.Bets.size();
    for (size_t b = 0; b < bets_; ++b) {
        const TBetSums& x = s.Bets[b];
        const std::string id(file.Spec.RuleSet.Bets[b].Def->Id);
        sumBets[id] = {{"positive", x.Positive},          {"expected", x.Expected.Text()},
                       {"flat", x.Flat.Text()},           {"realised", x.Realised.Text()},
                       {"expected2", x.Expected2.Text()}, {"realised2", x.Realised2.Text()},
                       {"gap2", x.Gap2.Text()},           {"flat2", x.Flat2.Text()},
                       {"flat_coups", x.FlatCoups.Text()}};
        TJson positive = TJson::array();
        TJson expected = TJson::array();
        for (size_t d = 0; d < s.DepthRows(); ++d) {
            positive.push_back(s.DepthPositive[d * bets_ + b]);
            expected.push_back(s.DepthExpected[d * bets_ + b].Text());
        }
        depthPositive[id] = positive;
        depthExpected[id] = expected;
    }
    sums["bets"] = sumBets;
    sums["depth"] = {{"cards_per_row", kDepthCards},
                     {"coups", s.DepthCoups},
                     {"positive", depthPositive},
                     {"expected", depthExpected}};
    json["sums"] = sums;
    return json;
}

namespace {

using namespace studyjson;

// The result refers into json and lives no longer than it does. The path serves only the message,
// which is why callers build it beside the lookup.
const std::string& Text(const nlohmann::json& json, const std::string& path)
{
    if (!json.is_string())
        Refuse(path, "must be a string");
    return json.get_ref<const std::string&>();
}

// The length is checked here once so that SumsOf can index the list up to rows without a further
// test.
const nlohmann::json& Rows(const nlohmann::json& json, const std::string& path, size_t rows)
{
    if (!json.is_array() || json.size() != rows)
        Refuse(path, "must be a list of " + std::to_string(rows) +
                         " rows, one per 26 cards left in the shoe");
    return json;
}

// A finite JSON number from low to high.
long double Real(const nlohmann::json& json, const std::string& path, long double low,
                 long double high)
{
    // Anything but a number becomes NAN, and the test is written as a negated "inside the range"
    // because every comparison with NAN is false: both cases then end in the same refusal.
    const long double value = json.is_number() ? json.get<double>() : NAN;
    if (!(value >= low && value <= high))
        Refuse(path, "must be a number from " + Number(low) + " to " + Number(high));
    return value;
}

// How a file holds its real sums: exact decimals in strings, or, from an
// earlier version, JSON numbers.
enum class TSumForm : int8_t
{
    Exact,
    Numbers,
};

// A real sum from low to high. The bounds are what the counts beside it
// allow, which also keeps every merge of checked files inside the range of
// the exact sums.
TExactSum RealSum(const nlohmann::json& json, const std::string& path, TSumForm form,
                  long double low, long double high)
{
    // In the exact form, value is a rounded copy used for the range test alone, and the sum
    // returned keeps all its bits. In the number form the double is all there is, and the sum is
    // made from it.
    TExactSum sum;
    long double value = 0;
    if (form == TSumForm::Exact) {
        if (!json.is_string())
            Refuse(path, "must be an exact decimal in a string, as the file's other sums");
        const std::optional<TExactSum> read =
            TExactSum::FromText(json.get_ref<const std::string&>());
        if (!read)
            Refuse(path,
                   "must be a decimal of at most 64 places that is a whole multiple of 2^-64");
        sum = *read;
        value = sum.Value();
    } else {
        if (!json.is_number())
            Refuse(path, "must be a number, as the file's other sums");
        value = json.get<double>();
    }
    // The sums of a shoe are rounded as they add, so a sum at a bound may
    // pass it by a few units in the last place.
    constexpr long double kSlack = 1e-12L;
    // The slack is relative to each bound: a bound of 100 lets 100.0000000001 pass, while a bound
    // of 0 gets none, so a sum of squares below zero is refused. The negated test also refuses a
    // NaN.
    if (!(value >= low - kSlack * std::fabs(low) && value <= high + kSlack * std::fabs(high)))
        Refuse(path, "must lie from " + Number(low) + " to " + Number(high) +
                         ", what the coups it sums over can add up to");
    return form == TSumForm::Exact ? sum : TExactSum::Of(value);
}

// A pay as the decimal the file shows, read into long double as a rule file
// reads it: so 0.95, written from the long double nearest 0.95, comes back as
// that long double and not as the double nearest it, and a merge's figures
// are those of the unsharded run.
long double PayOf(double written)
{
    // to_chars gives the shortest decimal that reads back as the same double, which is what
    // recovers the pay as it was typed. If either conversion fails, pay keeps the double itself.
    char text[64];
    const auto [end, wrong] = std::to_chars(text, text + sizeof text, written);
    long double pay = written;
    if (wrong == std::errc())
        (void)std::from_chars(text, end, pay);
    return pay;
}

// A bet the study's rule file defined, from what RuleSetJson wrote of it.
std::shared_ptr<const TCustomBet> CustomBetOf(const nlohmann::json& entry, const std::string& path,
                                              const std::string& id)
{
    // Each part is checked before the next one uses it: the events bound the table's length and
    // the lines bound its numbers. The bet's id comes from the caller, which has already read it.
    const std::string name = Text(Member(entry, path, "name"), Join(path, "name"));
    const std::optional<TBetEvents> events =
        EventsOfName(Text(Member(entry, path, "events"), Join(path, "events")));
    if (!events)
        Refuse(Join(path, "events"), "names no kind of event");
    const nlohmann::json& lines = Member(entry, path, "lines");
    // At least one paying line and the losing one, at most 100 paying lines and the losing one.
    // The highest line number is then 100, which fits the int8_t of the table.
    if (!lines.is_array() || lines.size() < 2 || lines.size() > 101)
        Refuse(Join(path, "lines"), "must list the bet's lines, the losing one last");
    std::vector<std::string> names;
    for (size_t l = 0; l < lines.size(); ++l)
        names.push_back(Text(lines[l], At(Join(path, "lines"), l)));
    if (names.back() != "lose")
        Refuse(Join(path, "lines"), "must end with the losing line");
    // From here names holds the paying lines only, and names.size() is the number of the losing
    // line. For lines "a", "b", "lose" it is 2, so the table may hold 0, 1 and 2.
    names.pop_back();
    // The default pays are the file's: a study keeps them as its pays.
    const nlohmann::json& pays = Member(entry, path, "pays");
    // One default per paying line, in the order of names, as MakeCustomBet takes the two side by
    // side. The losing line's pay is not looked at here; RuleSetOf checks it with the others.
    std::vector<long double> defaults;
    for (const std::string& line : names) {
        const nlohmann::json& pay = Member(pays, Join(path, "pays"), line);
        if (!pay.is_number())
            Refuse(Join(Join(path, "pays"), line), "must be a number");
        defaults.push_back(PayOf(pay.get<double>()));
    }
    const std::string tablePath = Join(path, "table");
    const std::string& text = Text(Member(entry, path, "table"), tablePath);
    std::vector<int8_t> table;
    const auto bad = [&] { Refuse(tablePath, "must be runs of line*count"); };
    for (size_t i = 0; i < text.size();) {
        const size_t comma = std::min(text.find(',', i), text.size());
        const std::string_view run(text.data() + i, comma - i);
        const size_t star = run.find('*');
        if (star == std::string_view::npos)
            bad();
        int32_t line = -1;
        int64_t count = 0;
        const auto [lineEnd, lineError] = std::from_chars(run.data(), run.data() + star, line);
        const auto [countEnd, countError] =
            std::from_chars(run.data() + star + 1, run.data() + run.size(), count);
        // Both numbers must fill their side of the star, so stray characters are refused. The
        // count is held to the events still without a line before anything is inserted: with 10
        // events and 7 filled, at most 3 more. A huge count in a file therefore cannot make the
        // table grow past the number of events.
        if (lineError != std::errc() || countError != std::errc() || lineEnd != run.data() + star ||
            countEnd != run.data() + run.size() || line < 0 ||
            line > static_cast<int32_t>(names.size()) || count < 1 ||
            count > EventCount(*events) - static_cast<int64_t>(table.size()))
            bad();
        table.insert(table.end(), static_cast<size_t>(count), static_cast<int8_t>(line));
        i = comma + 1;
    }
    // The loop bounds the table's length from above only, so a table that ends early gets this far
    // and is handed on as it is. What MakeCustomBet objects to is reported under the path of the
    // whole bet.
    TCustomBetOrError made =
        MakeCustomBet(id, name, *events, std::move(names), std::move(defaults), std::move(table));
    if (!made.Bet)
        Refuse(path, made.Error);
    return std::move(made.Bet);
}

// Rebuilds the rule set bet by bet in the file's order. That order matters: bet b of the rule set
// is bet b of the sums, and StudyKey compares the bets as a list, so two files with the same bets
// in another order are not shards of one study.
TRuleSet RuleSetOf(const nlohmann::json& json, const std::string& path)
{
    TRuleSet rules;
    rules.Name = Text(Member(json, path, "name"), Join(path, "name"));
    const std::string betsPath = Join(path, "bets");
    const nlohmann::json& bets = Member(json, path, "bets");
    if (!bets.is_array() || bets.empty())
        Refuse(betsPath, "must be a non-empty list of bets");
    std::set<std::string_view> ids;
    for (size_t i = 0; i < bets.size(); ++i) {
        const std::string entry = At(betsPath, i);
        const std::string& id = Text(Member(bets[i], entry, "id"), Join(entry, "id"));
        // A bet that FindBet knows is taken from there even when the entry carries a table; the
        // table is read only for an id it does not know.
        const TBetDef* def = FindBet(id);
        if (!def && bets[i].contains("table")) {
            // The rule set owns the definition through a shared pointer, so def stays valid when
            // Custom grows and for as long as the rule set holds it.
            rules.Custom.push_back(CustomBetOf(bets[i], entry, id));
            def = &rules.Custom.back()->Def;
        }
        if (!def)
            Refuse(Join(entry, "id"), "names no bet: " + id);
        // An id may stand only once because the sums are looked up by it: two bets of one id would
        // read the same figures. The set keeps views of the definition's id, not of the JSON's
        // text.
        if (!ids.insert(def->Id).second)
            Refuse(Join(entry, "id"), "the bet " + id + " is listed twice");
        TBet bet = TBet::Default(*def);
        const std::string paysPath = Join(entry, "pays");
        const nlohmann::json& pays = Member(bets[i], entry, "pays");
        // The number of pays is compared with the definition's lines, and each line is then looked
        // up by name. A missing line and a surplus pay are both refused.
        if (!pays.is_object() || pays.size() != def->Lines.size())
            Refuse(paysPath, "must give the pay of each of the " +
                                 std::to_string(def->Lines.size()) + " lines of " + id);
        for (size_t l = 0; l < def->Lines.size(); ++l) {
            const TBetLine& line = def->Lines[l];
            const std::string linePath = Join(paysPath, line.Name);
            const nlohmann::json& pay = Member(pays, paysPath, line.Name);
            if (!pay.is_number())
                Refuse(linePath, "must be a number");
            bet.Pays[l] = PayOf(pay.get<double>());
            if (!line.Settable) {
                // The comparison is exact, which works because PayOf gives back the long double of
                // the written decimal rather than the double nearest it. Only a settable line goes
                // to CheckPay, where an empty text means the pay is accepted.
                if (bet.Pays[l] != line.Pays)
                    Refuse(linePath, "always pays " + Number(line.Pays));
            } else if (const std::string wrong = CheckPay(bet.Pays[l]); !wrong.empty()) {
                Refuse(linePath, wrong);
            }
        }
        rules.Bets.push_back(std::move(bet));
    }
    return rules;
}

// Reads "3/8" as shard 3 of 8. Each side must be digits from end to end: "3/8/2", "-1/8" and "
// 3/8" are refused, as are "0/4" and "5/4" for their range. The missing slash is tested first,
// since the views cut at it mean nothing without one.
TShard ShardOf(const std::string& text, const std::string& path)
{
    TShard shard;
    const size_t slash = text.find('/');
    auto whole = [](std::string_view digits, uint64_t& value) {
        const auto [end, wrong] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return wrong == std::errc() && end == digits.data() + digits.size() && !digits.empty();
    };
    const std::string_view view(text);
    if (slash == std::string::npos || !whole(view.substr(0, slash), shard.Index) ||
        !whole(view.substr(slash + 1), shard.Count) || shard.Count < 1 || shard.Index < 1 ||
        shard.Index > shard.Count)
        Refuse(path, "must be K/N with K from 1 to N");
    return shard;
}

// Checks each figure against ones already checked, so the order matters: shoes from the shard,
// coups from the shoes, squares from the coups, then the depth rows, and the bets last. form is an
// output, set by the first bet and binding for every real sum after it.
TStudySums SumsOf(const nlohmann::json& json, const TStudySpec& spec, const TShard& shard,
                  TSumForm& form)
{
    const size_t bets = spec.RuleSet.Bets.size();
    const int32_t cards = spec.Shape.Cards();
    // A coup takes at least four cards.
    const int64_t mostCoups = cards / 4;
    // The products are formed in 128 bits, since shoes times coups can pass int64, and then cut to
    // the largest int64, which the count could not exceed anyway.
    auto capped = [](__int128 n) {
        return static_cast<int64_t>(std::min<__int128>(n, std::numeric_limits<int64_t>::max()));
    };
    // Built for this rule set and shoe, so its vectors already have their full size; DepthRows
    // then tells how many rows the file must hold.
    TStudySums s(bets, cards);
    const std::string path = "sums";
    s.Shoes = Whole<uint64_t>(Member(json, path, "shoes"), "sums.shoes", 0,
                              std::numeric_limits<uint64_t>::max());
    // The count must match the shard's share exactly, so the sums of a cancelled run are refused.
    // Of 10 shoes split 3 ways, shard 1 has 4 and shards 2 and 3 have 3 each.
    const uint64_t share = shard.ShoesOf(spec.Shoes);
    if (s.Shoes != share)
        Refuse("sums.shoes", "holds " + std::to_string(s.Shoes) + " shoes, shard " +
                                 ShardText(shard) + " of " + std::to_string(spec.Shoes) + " has " +
                                 std::to_string(share) + " (an unfinished run?)");
    s.Coups = Whole<int64_t>(Member(json, path, "coups"), "sums.coups", 0,
                             capped(static_cast<__int128>(s.Shoes) * mostCoups),
                             "the shoes times " + std::to_string(mostCoups));
    // A square is at most mostCoups times its root, so the squares add up to at most mostCoups
    // times the coups. Two shoes of 70 and 80 coups give 11300, below 150 * 104 = 15600; the lower
    // bound below holds too, as 11300 * 2 = 22600 is at least 150 * 150 = 22500.
    s.Coups2 = Whole<int64_t>(Member(json, path, "coups_squared"), "sums.coups_squared", 0,
                              capped(static_cast<__int128>(s.Coups) * mostCoups),
                              "the coups times " + std::to_string(mostCoups));
    // The mean of the squares is at least the square of the mean.
    if (static_cast<__int128>(s.Coups2) * static_cast<__int128>(s.Shoes) <
        static_cast<__int128>(s.Coups) * s.Coups)
        Refuse("sums.coups_squared", "must be at least the coups squared over the shoes");

    // Low and high are the same here, so only this row width is accepted; with another width the
    // same row number would stand for other depths.
    const nlohmann::json& depth = Member(json, path, "depth");
    (void)Whole<int32_t>(Member(depth, "sums.depth", "cards_per_row"), "sums.depth.cards_per_row",
                         kDepthCards, kDepthCards);
    const size_t rows = s.DepthRows();
    const nlohmann::json& depthCoups =
        Rows(Member(depth, "sums.depth", "coups"), "sums.depth.coups", rows);
    // Each row may be as large as the coups, so the total is kept in 128 bits: in 64 it could wrap
    // and match by accident.
    __int128 total = 0;
    for (size_t d = 0; d < rows; ++d) {
        s.DepthCoups[d] =
            Whole<int64_t>(depthCoups[d], At("sums.depth.coups", d), 0, s.Coups, "the coups");
        total += s.DepthCoups[d];
    }
    if (total != s.Coups)
        Refuse("sums.depth.coups", "must add up to the coups, " + std::to_string(s.Coups));

    const nlohmann::json& sumBets = Member(json, path, "bets");
    const nlohmann::json& depthPositive = Member(depth, "sums.depth", "positive");
    const nlohmann::json& depthExpected = Member(depth, "sums.depth", "expected");
    for (size_t b = 0; b < bets; ++b) {
        const std::string id(spec.RuleSet.Bets[b].Def->Id);
        const std::string at = "sums.bets." + id;
        const nlohmann::json& x = Member(sumBets, "sums.bets", id);
        TBetSums& t = s.Bets[b];
        t.Positive =
            Whole<int64_t>(Member(x, at, "positive"), at + ".positive", 0, s.Coups, "the coups");
        // The form must be known before the first RealSum call. Whatever is not a number is taken
        // as Exact, and RealSum then refuses it if it is not a string.
        if (b == 0) {
            const nlohmann::json& first = Member(x, at, "expected");
            form = first.is_number() ? TSumForm::Numbers : TSumForm::Exact;
        }
        // An EV or a win per unit is from -1 to the most the bet pays; a
        // shoe's sums are over at most mostCoups coups.
        const long double most = MostPaid(spec.RuleSet.Bets[b]);
        // The largest size an EV or a win can have, since a loss of 1 may outweigh the pay: a bet
        // paying at most 0.95 gives 1, one paying 8 gives 8. Squares are bounded with it.
        const long double wide = std::max(1.0L, most);
        const auto positive = static_cast<long double>(t.Positive);
        const auto coups = static_cast<long double>(s.Coups);
        const auto perShoe = static_cast<long double>(mostCoups);
        auto real = [&](const char* name, long double low, long double high) {
            return RealSum(Member(x, at, name), Join(at, name), form, low, high);
        };
        t.Expected = real("expected", -positive, positive * most);
        t.Flat = real("flat", -coups, coups * most);
        t.Realised = real("realised", -positive, positive * most);
        // A sum of squares is at most the largest term's root times the sum of the roots.
        t.Expected2 = real("expected2", 0, perShoe * positive * wide * wide);
        t.Realised2 = real("realised2", 0, perShoe * positive * wide * wide);
        // Realised and expected both lie from -1 to most for a coup, so they differ by at most
        // most + 1: for a bet paying 8, a gap of 9 per coup.
        t.Gap2 = real("gap2", 0, perShoe * positive * (most + 1) * (most + 1));
        t.Flat2 = real("flat2", 0, perShoe * coups * wide * wide);
        const auto coups2 = static_cast<long double>(s.Coups2);
        // A shoe's Flat lies from minus its coups to its coups times most. Multiplied by its coups
        // once more, the bounds become the squared coups, hence Coups2 here and not Coups.
        t.FlatCoups = real("flat_coups", -coups2, coups2 * most);

        const std::string positivePath = "sums.depth.positive." + id;
        const std::string expectedPath = "sums.depth.expected." + id;
        const nlohmann::json& positiveRows =
            Rows(Member(depthPositive, "sums.depth.positive", id), positivePath, rows);
        const nlohmann::json& expectedRows =
            Rows(Member(depthExpected, "sums.depth.expected", id), expectedPath, rows);
        __int128 bet = 0;
        for (size_t d = 0; d < rows; ++d) {
            // A row cannot have more coups bet on than were dealt in it, and its count in turn
            // bounds the row's sum of EVs.
            const int64_t n = Whole<int64_t>(positiveRows[d], At(positivePath, d), 0,
                                             s.DepthCoups[d], "the row's coups");
            s.DepthPositive[d * bets + b] = n;
            bet += n;
            const auto rowPositive = static_cast<long double>(n);
            s.DepthExpected[d * bets + b] = RealSum(expectedRows[d], At(expectedPath, d), form,
                                                    -rowPositive, rowPositive * most);
        }
        if (bet != t.Positive)
            Refuse(positivePath, "must add up to the coups bet on, " + std::to_string(t.Positive));
    }
    return s;
}

} // namespace

TStudyFileOrError ReadStudyJson(const nlohmann::json& json, std::string_view source)
{
    const std::string where(source);
    try {
        // The generator is tested before anything else: shoes dealt by another one are not this
        // study's, however well the other members hold up.
        if (Text(Member(json, "", "generator"), "generator") != kStudyGenerator)
            return {std::nullopt, where + ": dealt by another generator"};
        TStudyFile file;
        TStudySpec& spec = file.Spec;
        // Decks must be set before the cut is read, because Cards() gives the cut's upper bound.
        // Check then looks at the shape as a whole.
        spec.Shape.Decks = Whole<int32_t>(Member(json, "", "decks"), "decks", 1, kMaxStudyDecks);
        spec.Shape.Cut =
            Whole<int32_t>(Member(json, "", "cut"), "cut", kMinCut, spec.Shape.Cards());
        if (const std::string wrong = spec.Shape.Check(); !wrong.empty())
            Refuse("cut", wrong);
        spec.Rules = Text(Member(json, "", "rules"), "rules");
        spec.RuleSet = RuleSetOf(Member(json, "", "rule_set"), "rule_set");
        spec.Threshold = Real(Member(json, "", "threshold"), "threshold", -1, 1);
        spec.Seed = Whole<uint64_t>(Member(json, "", "seed"), "seed", 0,
                                    std::numeric_limits<uint64_t>::max());
        spec.Shoes = Whole<uint64_t>(Member(json, "", "study_shoes"), "study_shoes", 1,
                                     std::numeric_limits<uint64_t>::max());
        file.Shard = ShardOf(Text(Member(json, "", "shard"), "shard"), "shard");
        TSumForm form = TSumForm::Exact;
        // Comes last because the bounds need the shape, the rule set, the number of shoes and the
        // shard. form is filled in by the call and recorded in ExactSums, which MergeShards
        // compares.
        file.Sums = SumsOf(Member(json, "", "sums"), spec, file.Shard, form);
        file.ExactSums = form == TSumForm::Exact;
        return {std::move(file), {}};
    } catch (const TFieldError& e) {
        // The field errors are caught first, with their path when there is one. The handler after
        // it takes what else is thrown on the way, so a malformed file ends in an error text and
        // not in an exception for the caller.
        return {std::nullopt, where + ": " + (e.Path.empty() ? "" : e.Path + ": ") + e.What};
    } catch (const std::exception& e) {
        return {std::nullopt, where + ": not a study's JSON (" + e.what() + ")"};
    }
}

TStudyFileOrError ReadStudyText(std::string_view text, std::string_view source)
{
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        return {std::nullopt,
                std::string(source) + ": not JSON (" + JsonParserMessage(e.what()) + ")"};
    }
    return ReadStudyJson(json, source);
}

// Accepts a set of files only when they form one complete split of one study: same key, same form
// of sums, same count, each index once and none missing. Errors name the file at fault by its
// source, or by its place in the list when sources is shorter.
TStudyFileOrError MergeShards(std::span<const TStudyFile> shards,
                              std::span<const std::string> sources)
{
    auto name = [&](size_t k) {
        return k < sources.size() ? sources[k] : "shard " + std::to_string(k + 1);
    };
    if (shards.empty())
        return {std::nullopt, "no shards to merge"};
    // The first file is the measure for all the others, so a message says how a file differs from
    // it, not which of the two is the odd one out.
    const TJson key = StudyKey(shards[0]);
    const uint64_t count = shards[0].Shard.Count;
    std::map<uint64_t, size_t> byIndex;
    for (size_t k = 0; k < shards.size(); ++k) {
        if (StudyKey(shards[k]) != key)
            return {std::nullopt, name(k) + ": not a shard of the study of " + name(0) +
                                      " (decks, cut, rules, threshold, seed or shoes differ)"};
        // Files with sums as plain numbers come from a version that dealt the
        // cut card by another rule: their shoes are not this version's.
        if (shards[k].ExactSums != shards[0].ExactSums)
            return {std::nullopt, name(k) + ": written by " +
                                      (shards[k].ExactSums ? "a later" : "an earlier") +
                                      " version of korvalo-cli than " + name(0) +
                                      ", which may deal a shoe differently"};
        if (shards[k].Shard.Count != count)
            return {std::nullopt, name(k) + ": shard " + ShardText(shards[k].Shard) +
                                      " of another split than " + name(0) + "'s " +
                                      ShardText(shards[0].Shard)};
        // emplace leaves an index that is already there untouched and returns its entry, so
        // at->second is the earlier file with the same shard.
        const auto [at, fresh] = byIndex.emplace(shards[k].Shard.Index, k);
        if (!fresh)
            return {std::nullopt, name(k) + ": shard " + ShardText(shards[k].Shard) +
                                      " is given twice (also " + name(at->second) + ")"};
    }
    // The map runs in ascending order, so the first index that is not the expected one marks a
    // gap. Indices 1, 2, 4 of 4 stop at 3 and "3/4" is reported; with all four present, expected
    // ends at 5 and passes.
    uint64_t expected = 1;
    for (const auto& [index, k] : byIndex) {
        if (index != expected)
            break;
        ++expected;
    }
    if (expected <= count)
        return {std::nullopt,
                "shard " + std::to_string(expected) + "/" + std::to_string(count) + " is missing"};
    // The result is labelled shard 1/1, whose share is every shoe of the study, so once written it
    // passes the shoe count check in SumsOf like an unsharded run. The spec, with the name of the
    // rules, is the first file's.
    TStudyFile merged{shards[0].Spec, TShard{1, 1},
                      TStudySums(shards[0].Spec.RuleSet.Bets.size(), shards[0].Spec.Shape.Cards()),
                      shards[0].ExactSums};
    // The exact sums add to the same bits in any order; the counts are checked
    // as they add, so that shards that each hold up cannot wrap them together.
    try {
        for (const auto& [index, k] : byIndex)
            merged.Sums.Add(shards[k].Sums);
    } catch (const std::exception& e) {
        return {std::nullopt, "the shards do not add up: " + std::string(e.what())};
    }
    return {std::move(merged), {}};
}

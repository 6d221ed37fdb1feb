#include "Roads.h"

#include "ExitStatus.h"

#include <nlohmann/json.hpp>

#include <istream>
#include <ostream>

namespace {

// Keys in the order the format lists them, which an ordered object keeps.
using TJson = nlohmann::ordered_json;

const char* ResultText(TMarkKind kind)
{
    switch (kind) {
    case TMarkKind::Banker:
        return "B";
    case TMarkKind::Player:
        return "P";
    default:
        break;
    }
    return "T";
}

const char* ColourText(TMarkKind kind)
{
    return kind == TMarkKind::Red ? "red" : "blue";
}

TJson ResultMarks(const TRoad& road, bool withTies)
{
    TJson marks = TJson::array();
    for (const TRoadMark& mark : road.Marks) {
        TJson entry = {{"col", mark.Col}, {"row", mark.Row}, {"result", ResultText(mark.Kind)}};
        if (withTies)
            entry["ties"] = mark.Ties;
        entry["banker_pair"] = mark.BankerPair;
        entry["player_pair"] = mark.PlayerPair;
        marks.push_back(std::move(entry));
    }
    return marks;
}

TJson ColourMarks(const TRoad& road)
{
    TJson marks = TJson::array();
    for (const TRoadMark& mark : road.Marks)
        marks.push_back({{"col", mark.Col}, {"row", mark.Row}, {"colour", ColourText(mark.Kind)}});
    return marks;
}

TJson AskMarks(const TAskMarks& marks)
{
    const char* const names[kDerivedRoadCount] = {"big_eye_boy", "small_road", "cockroach_pig"};
    TJson side = TJson::object();
    for (size_t i = 0; i < marks.size(); ++i)
        side[names[i]] = marks[i] ? TJson(ColourText(*marks[i])) : TJson(nullptr);
    return side;
}

constexpr std::string_view kTokenHelp =
    "expected B, P or T, optionally followed by . and the pair flags b and/or p";

} // namespace

std::optional<TCoup> ParseCoupToken(std::string_view token)
{
    if (token.empty())
        return std::nullopt;
    TCoup coup;
    switch (token[0]) {
    case 'B':
        coup.Result = TCoupResult::Banker;
        break;
    case 'P':
        coup.Result = TCoupResult::Player;
        break;
    case 'T':
        coup.Result = TCoupResult::Tie;
        break;
    default:
        return std::nullopt;
    }
    if (token.size() == 1)
        return coup;
    // A dot promises at least one flag, and each flag may appear once.
    if (token[1] != '.' || token.size() == 2)
        return std::nullopt;
    for (const char flag : token.substr(2)) {
        bool& set = flag == 'b' ? coup.BankerPair : coup.PlayerPair;
        if ((flag != 'b' && flag != 'p') || set)
            return std::nullopt;
        set = true;
    }
    return coup;
}

std::string RoadsJson(const TRoads& roads)
{
    const TAskRoad ask = roads.Ask();
    const TJson json = {
        {"rows", roads.Rows()},
        {"bead_plate", ResultMarks(roads.BeadPlate(), false)},
        {"big_road", ResultMarks(roads.BigRoad(), true)},
        {"big_eye_boy", ColourMarks(roads.Road(TRoadId::BigEyeBoy))},
        {"small_road", ColourMarks(roads.Road(TRoadId::SmallRoad))},
        {"cockroach_pig", ColourMarks(roads.Road(TRoadId::CockroachPig))},
        {"ask", {{"banker", AskMarks(ask.AfterBanker)}, {"player", AskMarks(ask.AfterPlayer)}}},
    };
    return json.dump();
}

int RunRoads(std::istream& in, std::ostream& out, std::ostream& err, int32_t rows)
{
    if (rows < 1 || rows > kMaxRoadRows) {
        err << "korvalo-cli: --rows must be a whole number from 1 to " << kMaxRoadRows << '\n';
        return kExitUsage;
    }
    TRoads roads(rows);
    std::string token;
    int64_t position = 0;
    while (in >> token) {
        ++position;
        const std::optional<TCoup> coup = ParseCoupToken(token);
        if (!coup) {
            // Long garbage keeps only its start: enough to find it in the input.
            constexpr size_t kShown = 40;
            const std::string shown =
                token.size() > kShown ? token.substr(0, kShown) + "..." : token;
            err << "korvalo-cli: token " << position << " is not a coup: \"" << shown << "\" ("
                << kTokenHelp << ")\n";
            return kExitUsage;
        }
        roads.Append(*coup);
    }
    if (in.bad()) {
        err << "korvalo-cli: cannot read standard input\n";
        return kExitUsage;
    }
    out << RoadsJson(roads) << '\n';
    if (!out.flush()) {
        err << "korvalo-cli: cannot write standard output\n";
        return kExitUsage;
    }
    return kExitOk;
}

#include "Roads.h"

#include "ExitStatus.h"

#include <nlohmann/json.hpp>

#include <array>
#include <istream>
#include <ostream>
#include <string>

namespace {

// Objects that keep their keys in the order they were first set.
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

// The text goes out in pieces of about this size: the stream's per-character
// path is slow, and the whole text of a long run need not be held at once.
constexpr size_t kPieceBytes = 1 << 16;

void PassOn(std::string& text, std::ostream& out)
{
    if (text.size() < kPieceBytes)
        return;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();
}

// Each mark is formed in an object made once per kind, whose keys stay in
// place and whose text value is set already, so a mark costs its dump and no
// allocation of its own, and a long run needs no document of its whole size.
void WriteResultMarks(const TRoad& road, bool withTies, std::string& text, std::ostream& out)
{
    std::array<TJson, 3> entries;
    for (const TMarkKind kind : {TMarkKind::Banker, TMarkKind::Player, TMarkKind::Tie}) {
        TJson& entry = entries[static_cast<size_t>(kind)];
        entry = {{"col", 0}, {"row", 0}, {"result", ResultText(kind)}};
        if (withTies)
            entry["ties"] = 0;
        entry["banker_pair"] = false;
        entry["player_pair"] = false;
    }
    text += '[';
    for (size_t i = 0; i < road.Marks.size(); ++i) {
        const TRoadMark& mark = road.Marks[i];
        TJson& entry = entries[static_cast<size_t>(mark.Kind)];
        entry["col"] = mark.Col;
        entry["row"] = mark.Row;
        if (withTies)
            entry["ties"] = mark.Ties;
        entry["banker_pair"] = mark.BankerPair;
        entry["player_pair"] = mark.PlayerPair;
        text += i == 0 ? "" : ",";
        text += entry.dump();
        PassOn(text, out);
    }
    text += ']';
}

void WriteColourMarks(const TRoad& road, std::string& text, std::ostream& out)
{
    TJson red = {{"col", 0}, {"row", 0}, {"colour", ColourText(TMarkKind::Red)}};
    TJson blue = {{"col", 0}, {"row", 0}, {"colour", ColourText(TMarkKind::Blue)}};
    text += '[';
    for (size_t i = 0; i < road.Marks.size(); ++i) {
        const TRoadMark& mark = road.Marks[i];
        TJson& entry = mark.Kind == TMarkKind::Red ? red : blue;
        entry["col"] = mark.Col;
        entry["row"] = mark.Row;
        text += i == 0 ? "" : ",";
        text += entry.dump();
        PassOn(text, out);
    }
    text += ']';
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

void WriteRoadsJson(const TRoads& roads, std::ostream& out)
{
    // The keys are written in the order the format lists them.
    std::string text = "{\"rows\":" + std::to_string(roads.Rows()) + ",\"bead_plate\":";
    WriteResultMarks(roads.BeadPlate(), false, text, out);
    text += ",\"big_road\":";
    WriteResultMarks(roads.BigRoad(), true, text, out);
    text += ",\"big_eye_boy\":";
    WriteColourMarks(roads.Road(TRoadId::BigEyeBoy), text, out);
    text += ",\"small_road\":";
    WriteColourMarks(roads.Road(TRoadId::SmallRoad), text, out);
    text += ",\"cockroach_pig\":";
    WriteColourMarks(roads.Road(TRoadId::CockroachPig), text, out);
    const TAskRoad ask = roads.Ask();
    text += ",\"ask\":";
    text +=
        TJson{{"banker", AskMarks(ask.AfterBanker)}, {"player", AskMarks(ask.AfterPlayer)}}.dump();
    text += '}';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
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
        if (position > kMaxRoadCoups) {
            err << "korvalo-cli: more than " << kMaxRoadCoups << " coups\n";
            return kExitUsage;
        }
        roads.Append(*coup);
    }
    if (in.bad()) {
        err << "korvalo-cli: cannot read standard input\n";
        return kExitIoFailed;
    }
    WriteRoadsJson(roads, out);
    out << '\n';
    if (!out.flush()) {
        err << "korvalo-cli: cannot write standard output\n";
        return kExitIoFailed;
    }
    return kExitOk;
}

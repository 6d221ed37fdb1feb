/*
 * Turns JSON text into a TCount or an error that says where the text went wrong, and writes a
 * count back as JSON. LoadCountFile reads the text and hands it to ParseCountFile, which first
 * parses it, with the place of each outer key, and then lets ReadCount check the members. A bad
 * value leaves ReadCount as a thrown TKeyError, which ParseCountFile catches and joins to the
 * recorded place, so a caller sees a returned message instead of that exception.
 */
#include "CountFile.h"

#include "Bets.h"
#include "JsonText.h"
#include "RuleFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>
#include <vector>

namespace {

using TJson = nlohmann::json;

// The parsed JSON values do not carry their place in the text, so the places are kept beside them
// for messages written after parsing.
struct TParsed
{
    TJson Json;
    std::map<std::string, size_t> TopKeys; // where each key of the outer object stands
};

// The document, with every object's keys each given once, and where each key
// of the outer object stands, to place a refusal of its value.
TParsed ParseWithoutDuplicates(std::string_view text)
{
    TParsed parsed;
    parsed.Json = ParseJsonWithoutDuplicates<TJson>(text, &parsed.TopKeys);
    return parsed;
}
// A fault in the value under a key of the outer object.
struct TKeyError
{
    // Empty when the fault belongs to no single key, such as a missing member; the message then
    // has no line and column.
    std::string Key;
    std::string What;
};

// Being noreturn, it lets callers go on after a failed check as if the check had held, with no
// value to return.
[[noreturn]] void Refuse(std::string key, std::string what)
{
    throw TKeyError{std::move(key), std::move(what)};
}

// Reads whole numbers alone: 2.0 is stored as a floating-point number, so it is refused. The bound
// high must not be negative, as it is cast to unsigned below.
int64_t WholeOf(const TJson& value, const std::string& key, int64_t low, int64_t high,
                const std::string& what)
{
    bool fits = false;
    int64_t n = 0;
    // This must be tested first, because is_number_integer is also true for unsigned values.
    // Comparing before the cast keeps 18446744073709551615 from turning into -1 and passing as in
    // range.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        fits = u <= static_cast<uint64_t>(high);
        n = fits ? static_cast<int64_t>(u) : 0;
    } else if (value.is_number_integer()) {
        n = value.get<int64_t>();
        fits = true;
    }
    if (!fits || n < low || n > high)
        Refuse(key, what + " must be a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high));
    return n;
}

TCount ReadCount(const TJson& json)
{
    if (!json.is_object())
        Refuse("", "a count must be a JSON object with \"name\", \"bet\", \"tags\", \"kind\" "
                   "and \"trigger\"");
    // Unknown keys are refused before missing ones are looked for, so a misspelt "triger" is named
    // itself instead of being reported as no "trigger".
    for (const auto& [key, value] : json.items())
        if (key != "name" && key != "bet" && key != "tags" && key != "kind" && key != "trigger" &&
            key != "start")
            Refuse(key, "unknown key '" + key +
                            "' (a count has \"name\", \"bet\", \"tags\", \"kind\", \"trigger\" "
                            "and \"start\")");
    auto member = [&](const char* key) -> const TJson& {
        const auto found = json.find(key);
        if (found == json.end())
            Refuse("", std::string("no \"") + key + "\"");
        return *found;
    };
    TCount count;
    const TJson& name = member("name");
    if (!name.is_string() || name.get_ref<const std::string&>().empty())
        Refuse("name", "\"name\" must be a string that is not empty");
    count.Name = name.get<std::string>();

    const TJson& bet = member("bet");
    if (!bet.is_string())
        Refuse("bet", "\"bet\" must be a bet id");
    if (!FindBet(bet.get_ref<const std::string&>()))
        Refuse("bet", "unknown bet id '" + bet.get<std::string>() + "'");
    count.Bet = bet.get<std::string>();

    const TJson& tags = member("tags");
    if (!tags.is_array() || (tags.size() != 10 && tags.size() != static_cast<size_t>(kRanks)))
        Refuse("tags", "\"tags\" must be a list of 10 integers (A, 2 ... 9, T) or 13 (A, 2 ... 10, "
                       "J, Q, K)");
    // The recorded place is that of the "tags" key, not of the element, so the message gives the
    // tag's number, counted from 1.
    for (size_t k = 0; k < tags.size(); ++k)
        count.Tags.push_back(static_cast<int32_t>(WholeOf(
            tags[k], "tags", -kMaxTag, kMaxTag, "tag " + std::to_string(k + 1) + " of \"tags\"")));

    const TJson& kind = member("kind");
    // A JSON value of another type compares unequal to a string, so a number or null here ends in
    // the refusal too.
    if (kind == "true")
        count.Kind = TCountKind::True;
    else if (kind == "running")
        count.Kind = TCountKind::Running;
    else
        Refuse("kind", "\"kind\" must be \"true\" or \"running\"");

    const TJson& trigger = member("trigger");
    if (!trigger.is_number() || !std::isfinite(trigger.get<double>()) ||
        std::fabs(trigger.get<double>()) > kMaxTrigger)
        Refuse("trigger", "\"trigger\" must be a number from -1000000 to 1000000");
    count.Trigger = trigger.get<double>();
    // -0 triggers as 0 does, and is shown as 0.
    if (count.Trigger == 0)
        count.Trigger = 0;

    if (const auto start = json.find("start"); start != json.end())
        count.Start = static_cast<int32_t>(
            WholeOf(*start, "start", -kMaxCountStart, kMaxCountStart, "\"start\""));
    // Runs last because it judges the finished count as a whole; its message is tied to no key.
    if (const std::string wrong = CheckCount(count); !wrong.empty())
        Refuse("", wrong);
    return count;
}

} // namespace

TCountOrError ParseCountFile(std::string_view text, std::string_view source)
{
    const std::string where(source);
    TParsed parsed;
    try {
        // The handlers below go from the particular to the general: parse_error derives from
        // TJson::exception and would be lost to that handler if it came first.
        parsed = ParseWithoutDuplicates(text);
    } catch (const TJson::parse_error& e) {
        // The library counts bytes from 1 and TextPosition is given an offset from 0: byte 5
        // becomes 4, while 0 stays 0 instead of wrapping round.
        return {std::nullopt, where + ":" + TextPosition(text, e.byte - (e.byte > 0)) + ": " +
                                  JsonParserMessage(e.what())};
    } catch (const TJsonPlacedError& e) {
        return {std::nullopt, where + ":" + TextPosition(text, e.Offset) + ": " + e.What};
    } catch (const TJsonNumberOverflow& e) {
        return {std::nullopt, where + ":" + TextPosition(text, e.Offset) + ": the number " +
                                  e.Number + " is too large to read (number overflow)"};
    } catch (const TJson::exception& e) {
        return {std::nullopt, where + ": " + JsonParserMessage(e.what())};
    }
    try {
        return {ReadCount(parsed.Json), {}};
    } catch (const TKeyError& e) {
        const auto at = parsed.TopKeys.find(e.Key);
        if (e.Key.empty() || at == parsed.TopKeys.end())
            return {std::nullopt, where + ": " + e.What};
        return {std::nullopt, where + ":" + TextPosition(text, at->second) + ": " + e.What};
    } catch (const TJson::exception& e) {
        return {std::nullopt, where + ": " + JsonParserMessage(e.what())};
    }
}

TCountOrError LoadCountFile(std::string_view path)
{
    TFileTextOrError file = ReadSmallFile(path, kMaxCountFileBytes);
    // The reader's error is passed on as it stands, without the source prefix that ParseCountFile
    // adds.
    if (!file.Text)
        return {std::nullopt, std::move(file.Error)};
    return ParseCountFile(*file.Text, path);
}

std::string CountFileText(const TCount& count)
{
    // ordered_json keeps the keys in the order written here, where the plain type would sort them.
    // The start is written even when it is 0.
    nlohmann::ordered_json json = {{"name", count.Name},       {"bet", count.Bet},
                                   {"tags", count.Tags},       {"kind", CountKindName(count.Kind)},
                                   {"trigger", count.Trigger}, {"start", count.Start}};
    return json.dump(2) + "\n";
}

#include "RuleFile.h"

#include "JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <fcntl.h>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Pays read straight into long double, so 0.95 is the long double nearest 0.95.
using TJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                   std::uint64_t, long double>;

struct TRuleError
{
    std::string What;
};

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// The document, with every object's keys each given once; a number too large
// even for long double is placed and refused as the infinite pay it would be.
TJson ParseRuleJson(std::string_view text)
{
    try {
        return ParseJsonWithoutDuplicates<TJson>(text);
    } catch (const TJsonNumberOverflow& e) {
        throw TJsonPlacedError{e.Offset,
                               "the number " + e.Number + " " +
                                   CheckPay(std::numeric_limits<long double>::infinity()) +
                                   " (number overflow)"};
    }
}

TBet ReadPays(const TBetDef& def, const TJson& pays)
{
    TBet bet = TBet::Default(def);
    const std::string where = "bet " + Quoted(def.Id) + ": ";
    if (!pays.is_object())
        throw TRuleError{where + "\"pays\" must be an object of line names and numbers"};
    std::set<std::string_view> given;
    for (const auto& [name, value] : pays.items()) {
        size_t line = 0;
        while (line < def.Lines.size() && def.Lines[line].Name != name)
            ++line;
        if (line == def.Lines.size())
            throw TRuleError{where + "no line " + Quoted(name)};
        if (!def.Lines[line].Settable)
            throw TRuleError{where + "the line " + Quoted(name) + " always pays " +
                             (def.Lines[line].Pays < 0 ? "-1" : "0") + " and cannot be set"};
        if (!value.is_number())
            throw TRuleError{where + "the pay of " + Quoted(name) + " is not a number"};
        // An integer beyond 64 bits reaches here as a floating number, and one
        // beyond long double never does (the parser refuses it), so every pay
        // is one of the numbers CheckPay judges.
        const auto pay = value.get<long double>();
        if (const std::string wrong = CheckPay(pay); !wrong.empty())
            throw TRuleError{where + "the pay of " + Quoted(name) + " " + wrong};
        // -0 pays what 0 does, and is shown as 0.
        bet.Pays[line] = pay == 0 ? 0.0L : pay;
        given.insert(def.Lines[line].Name);
    }
    for (const TBetLine& line : def.Lines)
        if (line.Settable && !given.contains(line.Name))
            throw TRuleError{where + "\"pays\" does not give the line " + Quoted(line.Name)};
    return bet;
}

TRuleSet ReadRules(const TJson& json)
{
    if (!json.is_object())
        throw TRuleError{"a rule set must be a JSON object with \"bets\""};
    TRuleSet rules{"", {}};
    for (const auto& [key, value] : json.items()) {
        if (key == "name") {
            if (!value.is_string())
                throw TRuleError{"\"name\" must be a string"};
            rules.Name = value.get<std::string>();
        } else if (key != "bets") {
            throw TRuleError{"unknown key " + Quoted(key) +
                             " (a rule set has \"name\" and \"bets\")"};
        }
    }
    const auto bets = json.find("bets");
    if (bets == json.end() || !bets->is_array() || bets->empty())
        throw TRuleError{"\"bets\" must be a non-empty list of bets"};
    std::set<std::string_view> ids;
    for (size_t i = 0; i < bets->size(); ++i) {
        const TJson& entry = (*bets)[i];
        const std::string where = "bet " + std::to_string(i + 1) + ": ";
        const TJson* id = &entry;
        const TJson* pays = nullptr;
        if (entry.is_object()) {
            for (const auto& [key, value] : entry.items())
                if (key != "id" && key != "pays")
                    throw TRuleError{where + "unknown key " + Quoted(key) +
                                     " (a bet has \"id\" and \"pays\")"};
            const auto found = entry.find("id");
            if (found == entry.end())
                throw TRuleError{where + "no \"id\""};
            id = &*found;
            const auto foundPays = entry.find("pays");
            if (foundPays != entry.end())
                pays = &*foundPays;
        }
        if (!id->is_string())
            throw TRuleError{where + "a bet is an id or an object with \"id\""};
        const std::string name = id->get<std::string>();
        const TBetDef* def = FindBet(name);
        if (!def)
            throw TRuleError{where + "unknown bet id " + Quoted(name)};
        if (!ids.insert(def->Id).second)
            throw TRuleError{where + "the bet " + Quoted(name) + " is listed twice"};
        rules.Bets.push_back(pays ? ReadPays(*def, *pays) : TBet::Default(*def));
    }
    return rules;
}

} // namespace

std::string CheckPay(long double pay)
{
    if (!std::isfinite(pay))
        return "is not a finite number";
    if (pay < 0)
        return "is negative";
    if (pay > kMaxPay)
        return "is above the most a line may pay, 1000000";
    return {};
}

TRuleSetOrError ParseRuleSet(std::string_view text, std::string_view source)
{
    TJson json;
    try {
        json = ParseRuleJson(text);
    } catch (const nlohmann::json::parse_error& e) {
        return {std::nullopt, std::string(source) + ":" +
                                  TextPosition(text, e.byte - (e.byte > 0)) + ": " +
                                  JsonParserMessage(e.what())};
    } catch (const TJsonPlacedError& e) {
        return {std::nullopt,
                std::string(source) + ":" + TextPosition(text, e.Offset) + ": " + e.What};
    } catch (const nlohmann::json::exception& e) {
        return {std::nullopt, std::string(source) + ": " + JsonParserMessage(e.what())};
    }
    try {
        TRuleSet rules = ReadRules(json);
        if (rules.Name.empty())
            rules.Name = source;
        return {std::move(rules), {}};
    } catch (const TRuleError& e) {
        return {std::nullopt, std::string(source) + ": " + e.What};
    } catch (const nlohmann::json::exception& e) {
        return {std::nullopt, std::string(source) + ": " + JsonParserMessage(e.what())};
    }
}

TFileTextOrError ReadSmallFile(std::string_view path, int64_t maxBytes)
{
    const std::string name(path);
    maxBytes = std::max<int64_t>(maxBytes, 0);
    const auto refused = [&](const std::string& what) {
        return TFileTextOrError{std::nullopt, name + ": " + what};
    };
    const auto unreadable = [&](int error) {
        return refused("the file cannot be read (" +
                       std::error_code(error, std::generic_category()).message() + ")");
    };
    const std::string tooLarge =
        "the file is larger than " + std::to_string(maxBytes) + " bytes, the most that is read";
    const auto notRegular = [&](mode_t mode) {
        const char* what = S_ISDIR(mode)                    ? "a directory"
                           : S_ISFIFO(mode)                 ? "a pipe"
                           : S_ISSOCK(mode)                 ? "a socket"
                           : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                            : "something";
        return refused(std::string(what) + ", not a regular file");
    };

    // Looked at before it is opened: opening a pipe waits for a writer, and
    // opening a device may do what the device does.
    if (name.find('\0') != std::string::npos)
        return {std::nullopt, name + ": no such file", true};
    struct stat info = {};
    if (stat(name.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {std::nullopt, name + ": no such file", true};
        return unreadable(error);
    }
    if (!S_ISREG(info.st_mode))
        return notRegular(info.st_mode);
    if (info.st_size > maxBytes)
        return refused(tooLarge);
    // Should the path be changed between the look and the open, O_NONBLOCK
    // keeps a pipe from holding the open, and fstat below refuses it.
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return unreadable(errno);
    struct TClose
    {
        int Fd;
        ~TClose() { close(Fd); }
    } closer{fd};
    if (fstat(fd, &info) != 0)
        return unreadable(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular(info.st_mode);

    // One byte past the most, so that a file that has grown is refused too,
    // and a file whose size says nothing (as under /proc) no less.
    const size_t limit = static_cast<size_t>(maxBytes) + 1;
    std::string text;
    while (text.size() < limit) {
        const size_t had = text.size();
        const size_t chunk = std::min<size_t>(65536, limit - had);
        text.resize(had + chunk);
        const ssize_t n = read(fd, text.data() + had, chunk);
        const int error = errno;
        text.resize(had + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0 && error == EINTR)
            continue;
        if (n < 0)
            return unreadable(error);
        if (n == 0)
            break;
    }
    if (text.size() > static_cast<size_t>(maxBytes))
        return refused(tooLarge);
    return {std::move(text), {}};
}

TRuleSetOrError LoadRuleSet(std::string_view presetOrPath)
{
    if (std::optional<TRuleSet> preset = PresetRuleSet(presetOrPath))
        return {std::move(preset), {}};
    TFileTextOrError file = ReadSmallFile(presetOrPath, kMaxRuleFileBytes);
    if (file.Missing)
        return {std::nullopt, std::string(presetOrPath) + ": no such preset, and no such file"};
    if (!file.Text)
        return {std::nullopt, std::move(file.Error)};
    return ParseRuleSet(*file.Text, presetOrPath);
}

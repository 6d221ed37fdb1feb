// study/JsonFields.h — reading the members of a study's or a count's JSON,
// each checked for type, whole number and range.
//
// A shard file may have been edited by hand, so no member is taken on trust:
// each is read through these, and the first that is not what it must be ends
// the reading with a TFieldError that names where it is ("sums.bets[3].positive")
// and what is wrong, which the reader turns into a refusal naming the file.
#pragma once

#include "Bets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

// Named plainly, so kept in a namespace of their own.
namespace studyjson {

// A member that is not what it must be: where it is and what is wrong.
struct TFieldError
{
    std::string Path;
    std::string What;
};

[[noreturn]] inline void Refuse(std::string path, std::string what)
{
    throw TFieldError{std::move(path), std::move(what)};
}

inline std::string Join(const std::string& path, std::string_view key)
{
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

inline std::string At(const std::string& path, size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

inline std::string Number(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10Lg", value);
    return text;
}

inline const nlohmann::json& Member(const nlohmann::json& object, const std::string& path,
                                    std::string_view key)
{
    if (!object.is_object())
        Refuse(path, "must be a JSON object");
    const auto found = object.find(std::string(key));
    if (found == object.end())
        Refuse(Join(path, key), "is missing");
    return *found;
}

// A JSON integer from low to high. A number with a point or an exponent is
// refused even when whole: no version writes one, and a double cast to an
// integer it does not fit is undefined.
template <class T>
T Whole(const nlohmann::json& json, const std::string& path, T low, T high,
        std::string_view highIs = {})
{
    __int128 value = 0;
    bool whole = false;
    if (json.is_number_unsigned()) {
        value = json.get<uint64_t>();
        whole = true;
    } else if (json.is_number_integer()) {
        value = json.get<int64_t>();
        whole = true;
    }
    if (!whole || value < low || value > high)
        Refuse(path, "must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) +
                         (highIs.empty() ? "" : " (" + std::string(highIs) + ")"));
    return static_cast<T>(value);
}

// The most a bet's line pays, and at least 0: with -1 for a loss, the bounds
// of a coup's EV and of what it wins.
inline long double MostPaid(const TBet& bet)
{
    long double most = 0;
    for (const long double pay : bet.Pays)
        most = std::max(most, pay);
    return most;
}

} // namespace studyjson

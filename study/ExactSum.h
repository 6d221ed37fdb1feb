// study/ExactSum.h — a sum of long doubles that does not depend on the order of its terms.
//
// Floating-point addition is not associative: adding a study's shoes on 3
// threads or 16, or shard by shard, would change the last digits of every
// sum. Here each term is rounded once, to a whole multiple of 2^-64, and the
// multiples are added as integers, which is exact and so the same in any
// order and any grouping. The integer is 192-bit two's complement in three
// 64-bit limbs: |sum| < 2^191 quanta, that is < 2^127 units.
//
// Why that is enough for a study. An EV or a win per unit staked lies in
// [-1, kMaxPay] with kMaxPay = 10^6 < 2^20; a shoe of at most 27 decks (1404
// cards, at least 4 a coup) holds at most 351 < 2^9 coups. So a shoe's sum of
// EVs or wins has magnitude < 2^29, a gap between two of them < 2^30, its
// square < 2^60, and a shoe's flat EV times its coups < 2^38. A study has at
// most 2^64 shoes, so no sum of it exceeds 2^124 units: 2^188 quanta, three
// bits clear of the limit. The rounding costs at most 2^-65 per term, below
// 10^-19: far under the last digit of any figure reported.
//
// The text form is the exact decimal of the sum, "-12.375" say: a multiple of
// 2^-64 has at most 64 digits after the point, so nothing is lost, and text
// that is not such a multiple is refused rather than rounded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TExactSum
{
public:
    // Bits of the limbs below the point: a quantum is 2^-kFractionBits.
    static constexpr int32_t kFractionBits = 64;
    // A single term must have magnitude below 2^kTermBits units, so that it
    // is finite and far inside the range; the caller's terms are below 2^60.
    static constexpr int32_t kTermBits = 125;

    TExactSum() = default;

    // term rounded to the nearest quantum, halves away from zero. Throws
    // std::out_of_range for a term that is not finite or not below 2^kTermBits.
    [[nodiscard]] static TExactSum Of(long double term);

    // The same as += Of(term).
    void Add(long double term);
    // Wraps modulo 2^192 like any two's-complement integer; within the range
    // proved above it never does.
    TExactSum& operator+=(const TExactSum& other);

    // The sum, rounded to the nearest long double.
    [[nodiscard]] long double Value() const;
    [[nodiscard]] bool Negative() const { return static_cast<int64_t>(FLimbs[2]) < 0; }

    // The exact decimal: "0", "-3", "1.5",
    // "0.0000000000000000000542101086242752217003726400434970855712890625".
    [[nodiscard]] std::string Text() const;
    // What Text writes: an optional '-', digits, and optionally '.' and 1 to
    // 64 digits; empty for anything else, a value outside the range or one
    // that is not a multiple of 2^-64.
    [[nodiscard]] static std::optional<TExactSum> FromText(std::string_view text);

    bool operator==(const TExactSum&) const = default;

private:
    // |term| rounded, after the checks of Of.
    [[nodiscard]] static TExactSum Magnitude(long double term);
    [[nodiscard]] TExactSum Negated() const;

    // Least significant limb first; the value is the signed integer times 2^-64.
    std::array<uint64_t, 3> FLimbs{};
};

#pragma once

class CArrotonda;
class CDecimal;

// Rounded ratios of amounts and rates worked out once from the exact ratio in
// 128-bit integers, instead of a 34-digit division and a rounding by the
// library: the library's result bit for bit whenever they answer true. False,
// with `rounded` unchanged, for operands left to the library: coefficients of
// 20 digits, exponents beyond 100, a zero base, a divisor not positive or
// with a positive exponent, results of 32 digits at the rule's last place and
// more. Defined beside CDecimal's encoding.

// (amount / base * CDecimal(100)).Arrotonda(rule): a rate in percent.
bool PercentOfArrotonda(
    const CDecimal& amount, const CDecimal& base, const CArrotonda& rule, CDecimal& rounded);
// (amount - amount / divisor).Arrotonda(rule): the VAT in a gross amount at
// divisor 1 + rate.
bool LessQuotientArrotonda(
    const CDecimal& amount, const CDecimal& divisor, const CArrotonda& rule, CDecimal& rounded);

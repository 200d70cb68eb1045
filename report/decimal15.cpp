/*
 * Turns a positive finite double into 15 decimal digits and a decimal exponent, and integers into
 * text. toDecimal15 splits the double into mantissa and binary exponent, then tries one integer
 * multiplication by a power of ten. Values outside the range of that step go through to_chars,
 * with a separate exact test for halves, so that both ways round a half upwards.
 */
#include "report/decimal15.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

namespace kolom {
namespace {

constexpr std::uint64_t kDigits15Min = kPow10[14];
constexpr std::uint64_t kDigits15End = kPow10[15];

// Binary form value = mantissa * 2^exp2 of a finite positive double.
struct Binary {
    std::uint64_t mantissa;
    int exp2;
};

// The shift brings the sign bit down together with the exponent bits, so v must not be negative.
// For 1.0 the biased exponent is 1023, which gives 2^52 * 2^-52.
Binary decompose(double v) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    // Subnormal values have no implicit leading bit and share one fixed exponent.
    if (biased == 0) {
        return {fraction, -1074};
    }
    return {fraction | (1ULL << 52), biased - 1075};
}

// (a * b) >> shift for a < 2^53, shift < 128, where the result fits 64 bits.
std::uint64_t mulShift(std::uint64_t a, std::uint64_t b, int shift) noexcept {
    const std::uint64_t aLo = a & 0xFFFFFFFFULL, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFULL, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    // Three terms below 2^32 cannot overflow here; the upper half of the sum is the carry into hi.
    const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFULL) + (hl & 0xFFFFFFFFULL);
    const std::uint64_t lo = (mid << 32) | (ll & 0xFFFFFFFFULL);
    const std::uint64_t hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
    // Shift 0 needs its own branch, because the next one would shift hi by 64 bits, which is
    // undefined.
    if (shift == 0) {
        return lo;
    }
    if (shift < 64) {
        return (hi << (64 - shift)) | (lo >> shift);
    }
    return hi >> (shift - 64);
}

// Exact integer arithmetic for 2^-16 <= v < 2^52, the range of every value the
// report prints: floor(v * 10^p * 2) then a half-up step on the magnitude.
bool tryFast(const Binary& b, Decimal15& out) noexcept {
    const int log2 = b.exp2 + 52; // 2^log2 <= v < 2^(log2 + 1) for a normal v
    if (b.mantissa < (1ULL << 52) || log2 < -16 || log2 > 51) {
        return false;
    }
    // For 1234.5 log2 is 10, and 789130 >> 18 gives 3.
    int exponent = (log2 * 78913) >> 18; // floor(log2 * log10(2)), so 10^exponent <= v
    for (;;) {
        // log2 >= -16 keeps exponent at -5 or more, so p is at most 19, the last index of kPow10.
        const int p = 14 - exponent;
        if (p < 0) {
            return false;
        }
        const int shift = -b.exp2 - 1; // keeps one extra bit for the half
        const std::uint64_t twice = mulShift(b.mantissa, kPow10[p], shift);
        // The estimate can be one too low: 1000 has log2 9 and gets exponent 2, the product
        // reaches 10^15, and the second pass uses 3.
        if ((twice >> 1) >= kDigits15End) {
            ++exponent;
            continue;
        }
        // The lowest bit of twice says whether the fraction is at least one half, so adding 1
        // before halving rounds up exactly then.
        std::uint64_t k = (twice + 1) >> 1;
        // Rounding can carry fifteen nines to 10^15, which needs 16 digits; it becomes 10^14 with
        // the next exponent.
        if (k == kDigits15End) {
            k = kDigits15Min;
            ++exponent;
        }
        out = Decimal15{k, exponent};
        return true;
    }
}

// Whether v * 10^p lies exactly halfway between two integers, p = 14 - exponent.
bool isExactTie(const Binary& b, int exponent) noexcept {
    constexpr std::uint64_t kPow5[23] = {1ULL,
                                         5ULL,
                                         25ULL,
                                         125ULL,
                                         625ULL,
                                         3125ULL,
                                         15625ULL,
                                         78125ULL,
                                         390625ULL,
                                         1953125ULL,
                                         9765625ULL,
                                         48828125ULL,
                                         244140625ULL,
                                         1220703125ULL,
                                         6103515625ULL,
                                         30517578125ULL,
                                         152587890625ULL,
                                         762939453125ULL,
                                         3814697265625ULL,
                                         19073486328125ULL,
                                         95367431640625ULL,
                                         476837158203125ULL,
                                         2384185791015625ULL};
    // 2 * v * 10^p = odd * 5^p * 2^(zeros + exp2 + 1 + p) must be an odd integer.
    const int zeros = std::countr_zero(b.mantissa);
    const std::uint64_t odd = b.mantissa >> zeros;
    const int p = 14 - exponent;
    if (zeros + b.exp2 + 1 + p != 0) {
        return false;
    }
    // With p >= 0 the factor 5^p keeps the product odd. With p < 0 the odd part must be divisible
    // by 5^-p, and since it is below 2^53 it cannot be a multiple of 5^23 or more, so the table
    // ends at 5^22.
    return p >= 0 || (-p <= 22 && odd % kPow5[-p] == 0);
}

// from_chars accepts a minus sign but not the plus sign that to_chars writes.
int parseExponent(const char* first, const char* last) noexcept {
    if (*first == '+') {
        ++first;
    }
    int e = 0;
    std::from_chars(first, last, e);
    return e;
}

Decimal15 slow(double v, const Binary& b) noexcept {
    // to_chars rounds from the exact value but sends ties to even; a tie is
    // recognised exactly and then taken from the exact 16-digit form.
    char buf[32];
    // The text has a fixed layout: one digit, the point, 14 digits in buf[2..15], 'e' at 16 and
    // the exponent's sign at 17.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    Decimal15 d{static_cast<std::uint64_t>(buf[0] - '0'), 0};
    for (int i = 2; i < 16; ++i) {
        d.significand = d.significand * 10 + static_cast<std::uint64_t>(buf[i] - '0');
    }
    d.exponent = parseExponent(buf + 17, res.ptr);
    if (!isExactTie(b, d.exponent)) {
        return d;
    }
    // In a tie the 16th digit is the final 5. The loop leaves it out and the increment rounds up:
    // 1234567890123125 gives 123456789012312 from the first to_chars call and 123456789012313
    // here.
    std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 15);
    std::uint64_t k = static_cast<std::uint64_t>(buf[0] - '0');
    for (int i = 2; i < 16; ++i) {
        k = k * 10 + static_cast<std::uint64_t>(buf[i] - '0');
    }
    ++k;
    if (k == kDigits15End) {
        return Decimal15{kDigits15Min, d.exponent + 1};
    }
    return Decimal15{k, d.exponent};
}

} // namespace

Decimal15 toDecimal15(double magnitude) noexcept {
    const Binary b = decompose(magnitude);
    Decimal15 d{};
    if (tryFast(b, d)) {
        return d;
    }
    return slow(magnitude, b);
}

int writeDigits(std::uint64_t value, char* out) noexcept {
    // Holds the pairs "00" to "99" in a row, so that each division by 100 yields two characters.
    constexpr auto kPairs = [] {
        std::array<char, 200> a{};
        for (int i = 0; i < 100; ++i) {
            a[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
            a[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
        }
        return a;
    }();
    // The length is counted first because the digits are filled in from the right. The bound of 20
    // keeps the index inside kPow10, and no terminator is written.
    int n = 1;
    while (n < 20 && value >= kPow10[n]) {
        ++n;
    }
    char* p = out + n;
    while (value >= 100) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    }
    if (value >= 10) {
        *--p = kPairs[value * 2 + 1];
        *--p = kPairs[value * 2];
    } else {
        *--p = static_cast<char>('0' + value);
    }
    return n;
}

} // namespace kolom

// Decimal roundings on the decimal text of a number (15 significant digits,
// "." as the point: std::to_chars, whatever the process's locale), the net
// price without VAT and the absolute value.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "udf/udf_frame.h"

namespace {

// The digits of a value's decimal text: its sign, the integer part as a
// number and the digits after the point.
struct decimal_text {
    bool negative = false;
    std::int64_t whole = 0;   // magnitude of the part before the point
    std::string fraction;     // digits after the point, maybe none
};

constexpr std::int64_t kWholeLimit = 2147483648LL;   // the integer part must fit 32 bits

// False when the text is in exponent form, not a number, or its integer
// part does not fit 32 bits.
bool to_decimal(double x, decimal_text& out) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    if (r.ec != std::errc()) return false;
    std::string_view s(buf, r.ptr - buf);
    if (!s.empty() && s[0] == '-') {
        out.negative = true;
        s.remove_prefix(1);
    }
    const std::size_t point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    if (whole.empty() || whole.size() > 10) return false;
    out.whole = 0;
    for (char c : whole) {
        if (c < '0' || c > '9') return false;
        out.whole = out.whole * 10 + (c - '0');
    }
    if (out.whole >= kWholeLimit) return false;
    out.fraction.clear();
    if (point != std::string_view::npos) {
        for (char c : s.substr(point + 1)) {
            if (c < '0' || c > '9') return false;
            out.fraction.push_back(c);
        }
    }
    return true;
}

// The first `n` decimals as a number, missing ones counting as zeros.
int leading_decimals(const std::string& fraction, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (i < static_cast<int>(fraction.size()) ? fraction[i] - '0' : 0);
    return v;
}

// The number written as whole, ".", and `decimals` in `width` digits, with
// the sign; a zero result is plain 0.
double compose(bool negative, std::int64_t whole, int decimals, int width) {
    std::string s = negative ? "-" : "";
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, whole);
    s.append(buf, r.ptr);
    s.push_back('.');
    r = std::to_chars(buf, buf + sizeof buf, decimals);
    s.append(width - static_cast<int>(r.ptr - buf), '0');
    s.append(buf, r.ptr);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v == 0 ? 0.0 : v;
}

bool negligible(double x) { return x > -0.0001 && x < 0.0001; }

// A value that is not a finite number (a net price over a VAT of -100 %)
// gives -1 in every mode that keeps or rounds it: the server refuses such
// a result with an error.
double round_double(double x, std::int32_t mode) {
    if (negligible(x)) return 0;
    if (mode == 100) return std::isfinite(x) ? x : -1;
    if (mode != 2 && mode != 4) return 0;
    decimal_text d;
    if (!to_decimal(x, d)) return -1;
    const int width = mode == 2 ? 3 : 5;
    const int limit = mode == 2 ? 1000 : 100000;
    int b = leading_decimals(d.fraction, width);
    const int c = b % 10;
    b = c < 5 ? b - c : b - c + 10;
    if (b == limit) {
        ++d.whole;
        b = 0;
    }
    return compose(d.negative, d.whole, b, width);
}

// Integer parts beyond 32 bits (and values that are not numbers) give -1,
// as they do in round_double.
double round_price(double x) {
    if (negligible(x)) return 0;
    decimal_text d;
    if (!to_decimal(x, d)) return -1;
    int b = leading_decimals(d.fraction, 3);
    if (x <= 10) {   // step 0.01; every negative value is here
        const int c = b % 10;
        b = c < 5 ? b - c : b + 10 - c;
    } else if (x <= 100) {   // step 0.05
        const int c = b % 100;
        b = c < 25 ? b - c : c < 75 ? b + 50 - c : b + 100 - c;
    } else if (x <= 1000) {   // step 0.1
        const int c = b % 100;
        b = c < 50 ? b - c : b + 100 - c;
    } else if (x <= 10000) {   // step 0.5
        if (b < 250) {
            b = 0;
        } else if (b < 750) {
            b = 500;
        } else {
            b = 0;
            ++d.whole;
        }
    } else {   // step 1
        if (b >= 500) ++d.whole;
        b = 0;
    }
    if (b == 1000) {
        ++d.whole;
        b = 0;
    }
    return compose(d.negative, d.whole, b, 3);
}

}  // namespace

TBUDF_EXPORT double rounddouble(const double* x, const std::int32_t* mode) {
    return tbudf::guarded(0.0, [&] { return round_double(tbudf::arg(x), tbudf::arg(mode)); });
}

TBUDF_EXPORT double roundprice(const double* x) {
    return tbudf::guarded(0.0, [&] { return round_price(tbudf::arg(x)); });
}

TBUDF_EXPORT double forpricends(const double* price, const double* vat, const std::int32_t* mode) {
    return tbudf::guarded(0.0, [&] {
        const double divisor = tbudf::arg(vat) * 0.01 + 1;
        const double net = divisor != 0 ? tbudf::arg(price) / divisor : std::nan("");
        return round_double(net, tbudf::arg(mode));
    });
}

TBUDF_EXPORT double calc_abs(const double* x) {
    return tbudf::guarded(0.0, [&] { return std::fabs(tbudf::arg(x)); });
}

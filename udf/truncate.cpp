// `truncate` alone: the C library declares a function of the same name in
// <unistd.h>, which this file therefore must not include, not even through
// another header.

#include <cmath>
#include <cstdint>

#define TBUDF_EXPORT_TRUNCATE extern "C" __attribute__((visibility("default")))

// x truncated toward zero; values beyond the 32-bit range give its nearest
// end, and a value that is not a number gives 0.
TBUDF_EXPORT_TRUNCATE std::int32_t truncate(const double* x) noexcept {
    if (!x || std::isnan(*x)) return 0;
    const double t = std::trunc(*x);
    if (t >= 2147483647.0) return INT32_MAX;
    if (t <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(t);
}

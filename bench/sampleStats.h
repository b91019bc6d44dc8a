// SPDX-License-Identifier: MIT
// sampleStats.h -- the mean and the percentiles of a benchmark's timings
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// 0 for no samples.
inline double meanOf(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

// The sample at fraction (0 to 1) of the sorted samples: 0.5 the median, 0.99 the 99th
// percentile (the largest for fewer than 100 samples); 0 for none.
inline double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    const size_t at = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(at), values.end());
    return values[at];
}

inline double p99Of(std::vector<double> values) {
    return percentile(std::move(values), 0.99);
}

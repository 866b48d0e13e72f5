#pragma once
// Percentiles of timing samples, for the whole-process benchmarks that compare against a
// reference measured in the same run.

#include <algorithm>
#include <vector>

inline double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

#pragma once
// Median, 99th percentile and longest of a run's per-step (or per-frame) times.
#include <algorithm>
#include <cstddef>
#include <vector>

struct StepStats {
  double median = 0, p99 = 0, max = 0;
  size_t n = 0;
};

inline StepStats StepStatsOf(std::vector<double> v) {
  StepStats s;
  s.n = v.size();
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.median = v[v.size() / 2];
  s.p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
  s.max = v.back();
  return s;
}

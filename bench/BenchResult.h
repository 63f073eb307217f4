#pragma once
// Every bench ends with one machine-readable line, `RESULT {...}`: its figures and their ratios
// as one JSON object, so two runs can be compared without reading the prose above it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

class BenchResult {
 public:
  explicit BenchResult(const std::string& bench) { fields_["bench"] = bench; }

  // Figures are rounded to 4 significant digits: more is timing noise.
  BenchResult& Add(const std::string& key, double value) {
    if (!std::isfinite(value)) return Null(key);
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    fields_[key] = std::strtod(text, nullptr);
    return *this;
  }
  BenchResult& Count(const std::string& key, long long value) {
    fields_[key] = value;
    return *this;
  }
  BenchResult& Flag(const std::string& key, bool value) {
    fields_[key] = value;
    return *this;
  }
  // A ratio of two figures (null when the second is zero).
  BenchResult& Ratio(const std::string& key, double over, double under) {
    return under != 0 ? Add(key, over / under) : Null(key);
  }
  BenchResult& Null(const std::string& key) {
    fields_[key] = nullptr;
    return *this;
  }

  void Print() const {
    std::printf("RESULT %s\n", fields_.dump().c_str());
    std::fflush(stdout);
  }

 private:
  nlohmann::json fields_;
};

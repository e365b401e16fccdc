// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the fuzz targets: cutting an input into field texts,
// snapshots of the shared records and the checks every target makes.

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/engine_scope.h"
#include "catalog/catalog_lookup.h"
#include "engine/results_list.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/finite_floats.h"
#include "state/messages.h"

namespace kestrova::fuzz {

// A broken property: print it and abort, so libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "fuzz property broken: %s %s\n", what, detail.c_str());
  std::abort();
}

#define FUZZ_CHECK(condition, detail)                             \
  do {                                                            \
    if (!(condition)) ::kestrova::fuzz::fail(#condition, detail); \
  } while (0)

// Reads the input front to back: single bytes for choices, then texts.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }

  // The next text up to a line break (not included), at most `limit` bytes; a
  // NUL ends it early, as it would end the C text of an entry field.
  std::string text(std::size_t limit = 64) {
    std::string text;
    while (position_ < size_ && data_[position_] != '\n') {
      if (text.size() < limit) text.push_back(static_cast<char>(data_[position_]));
      ++position_;
    }
    if (position_ < size_) ++position_;
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
  }

  bool done() const { return position_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// Every record a window or the engines share, as at program start, with the
// message boxes dropped (the targets run millions of inputs).
inline void reset_program_state() {
  reset_engine();
  set_message_sink({});
}

// The number fields of a design state: the requirement and parameter tables,
// the working values and the unit factors.
inline bool design_state_finite(const DesignStateRecord& s = DesignState) {
  using S = DesignStateRecord;
  return finite_floats(&s, offsetof(S, RequirementTable),
                       offsetof(S, AmbientTemperature) + sizeof(float)) &&
         finite_floats(&s, offsetof(S, LengthFactor), offsetof(S, WeightFactor) + sizeof(float));
}

// The number fields of the first `rows` rows of a results list.
inline bool results_finite(const ResultsListRecord& list, int rows) {
  for (int i = 0; i < rows; ++i) {
    const DesignResult& r = list.Designs[i];
    if (!std::isfinite(r.Price) || !std::isfinite(r.AL) ||
        !finite_floats(&r, offsetof(DesignResult, WindowFillPercent), sizeof r) ||
        !finite_floats(&list.Wires[i], offsetof(ResultWire, StrandArea), sizeof(ResultWire)) ||
        !finite_floats(&list.Dims[i], 0, sizeof(ResultDims)))
      return false;
  }
  return true;
}

// True when a shown text holds a printf rendering of NaN or infinity: "nan",
// "-nan", "inf", "infinity" in any case, as a word of its own.
inline bool shows_non_finite(const std::string& text) {
  std::string lower;
  for (char c : text)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  const auto alnum = [&lower](std::size_t at) {
    return at < lower.size() && std::isalnum(static_cast<unsigned char>(lower[at]));
  };
  for (const char* word : {"infinity", "nan", "inf"}) {
    const std::size_t n = std::strlen(word);
    for (std::size_t at = 0; (at = lower.find(word, at)) != std::string::npos; ++at)
      if ((at == 0 || !alnum(at - 1)) && !alnum(at + n)) return true;
  }
  return false;
}

template <typename Record>
bool same_bytes(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

}  // namespace kestrova::fuzz

// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/engine_scope.h"

#include <clocale>
#include <utility>

#include "analysis/analysis_engine.h"
#include "catalog/catalog_lookup.h"
#include "engine/results_list.h"
#include "engine/screening.h"
#include "state/current_design.h"
#include "state/design_state.h"

namespace kestrova {

// Brackets one engine call: the constructor resets the shared records, then switches the numeric
// locale and the message sink, and the destructor puts the last two back. The records are not
// reset on exit.
void reset_engine() {
  reset_design_state();
  reset_current_design();
  reset_catalog_state();
  reset_screening();
  reset_results_list();
  reset_analysis_report();
}

EngineScope::EngineScope()
    : EngineScope([this](const std::string& text, const std::string& title) {
        messages_.push_back({title, text});
      }) {}

EngineScope::EngineScope(MessageSink sink) {
  reset_engine();
  const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because the next setlocale call may overwrite the text this pointer
  // refers to.
  saved_locale_ = numeric ? numeric : "C";
  std::setlocale(LC_NUMERIC, "C");
  previous_sink_ = set_message_sink(std::move(sink));
}

EngineScope::~EngineScope() {
  set_message_sink(std::move(previous_sink_));
  std::setlocale(LC_NUMERIC, saved_locale_.c_str());
}

}  // namespace kestrova

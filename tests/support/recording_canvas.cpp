// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recording_canvas.h"

namespace kestrova::testing {

// Keeps drawing calls in lists instead of painting, each with a copy of the font, brush, pen or
// fill color in force, so a later change of state leaves earlier records as they were.
void RecordingCanvas::text_out(int x, int y, std::string_view text) {
  texts.push_back({x, y, std::string(text), font, brush});
}

// Counts bytes, so a two-byte UTF-8 letter is two wide; at height 16, five bytes measure 40.
int RecordingCanvas::text_width(std::string_view text) {
  return static_cast<int>(text.size()) * (font.height / 2);
}

int RecordingCanvas::text_height(std::string_view) { return font.height; }

void RecordingCanvas::fill_rect(int left, int top, int right, int bottom) {
  fills.push_back({left, top, right, bottom, brush.color});
}

void RecordingCanvas::draw_line(Point from, Point to) { lines.push_back({from, to, pen}); }

// The result points into texts, so a later text_out or clear() can invalidate it.
const RecordedText* RecordingCanvas::find_text(std::string_view text) const {
  for (const auto& recorded : texts)
    if (recorded.text == text) return &recorded;
  return nullptr;
}

std::vector<std::string> RecordingCanvas::text_strings() const {
  std::vector<std::string> result;
  result.reserve(texts.size());
  for (const auto& recorded : texts) result.push_back(recorded.text);
  return result;
}

void RecordingCanvas::clear() {
  texts.clear();
  lines.clear();
  fills.clear();
}

}  // namespace kestrova::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#include "html_canvas.h"

#include <emscripten.h>

#include <string>

#include "plot/font_names.h"

namespace kestrova::web {

namespace {

// The texts are Latin-1 bytes, as the desktop reads them.
// clang-format off
EM_JS(void, js_install_text_reader, (), {
  Module.kestrovaLatin1 = function(pointer, length) {
    var text = "";
    // Each byte becomes the character with the same code, which is how Latin-1 maps to Unicode:
    // byte 0xE9 gives U+00E9. The length is passed along because a string_view need not end in a
    // zero byte.
    for (var i = 0; i < length; ++i) text += String.fromCharCode(HEAPU8[pointer + i]);
    return text;
  };
});
EM_JS(void, js_set_font, (const char* css), {
  Module.kestrovaSurface.setFont(UTF8ToString(css));
});
EM_JS(void, js_text_out, (int x, int y, const char* text, int length, int fill, int fill_rgb,
                          int text_rgb), {
  Module.kestrovaSurface.textOut(x, y, Module.kestrovaLatin1(text, length), fill, fill_rgb,
                                 text_rgb);
});
EM_JS(int, js_text_width, (const char* text, int length), {
  return Module.kestrovaSurface.textWidth(Module.kestrovaLatin1(text, length));
});
EM_JS(int, js_text_height, (), { return Module.kestrovaSurface.textHeight(); });
EM_JS(void, js_fill_rect, (int left, int top, int right, int bottom, int rgb), {
  Module.kestrovaSurface.fillRect(left, top, right, bottom, rgb);
});
EM_JS(void, js_line, (int x0, int y0, int x1, int y1, int width, int rgb, int paper), {
  Module.kestrovaSurface.line(x0, y0, x1, y1, width, rgb, paper);
});
// clang-format on

int rgb(Color color) { return color.red << 16 | color.green << 8 | color.blue; }

}  // namespace

// text_out and text_width both call Module.kestrovaLatin1, which exists only once this has run.
void install_html_canvas() { js_install_text_reader(); }

HtmlCanvas::HtmlCanvas(int width, int height, bool paper)
    : width_(width), height_(height), paper_(paper) {}

// A CSS font: the stand-in family (quoted), or the layout's own name.
void HtmlCanvas::apply_font() {
  const MappedFamily mapped = mapped_family(font.name);
  std::string css;
  if (font.italic) css += "italic ";
  if (font.bold || mapped.force_bold) css += "bold ";
  // A height of zero or less becomes 1, which keeps the CSS font valid. An italic, non-bold font
  // of height 12 gives: italic 12px "Name".
  css += std::to_string(font.height > 0 ? font.height : 1) + "px \"";
  css += mapped.family ? mapped.family : font.name;
  css += "\"";
  js_set_font(css.c_str());
}

void HtmlCanvas::text_out(int x, int y, std::string_view text) {
  // The page has one surface for all canvases, and the public font may change between calls, so
  // the font is set again before each text is drawn or measured.
  apply_font();
  js_text_out(x, y, text.data(), static_cast<int>(text.size()), brush.style == BrushStyle::Solid,
              rgb(brush.color), rgb(font.color));
}

int HtmlCanvas::text_width(std::string_view text) {
  apply_font();
  return js_text_width(text.data(), static_cast<int>(text.size()));
}

int HtmlCanvas::text_height(std::string_view) {
  // The height depends on the font alone, so the text is not looked at.
  apply_font();
  return js_text_height();
}

void HtmlCanvas::fill_rect(int left, int top, int right, int bottom) {
  // rgb packs red into the high byte: red 255, green 128, blue 0 is sent as 0xFF8000. The brush's
  // style plays no part here, unlike in text_out.
  js_fill_rect(left, top, right, bottom, rgb(brush.color));
}

void HtmlCanvas::draw_line(Point from, Point to) {
  js_line(from.x, from.y, to.x, to.y, pen.width, rgb(pen.color), paper_);
}

}  // namespace kestrova::web

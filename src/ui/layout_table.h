// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <map>
#include <span>
#include <string>

#include "plot/canvas.h"

class QFont;

namespace kestrova::ui {

// A font as the layouts give it: a face name of the layouts (mapped by the
// platform), a height in pixels, style and colour.
struct LayoutFont {
  const char* name = "MS Sans Serif";
  int pixels = 11;  // 8 pt on the 96-dpi screens the layouts were drawn for
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color color = colors::Black;
};

enum class ControlKind { Label, Button, GroupBox, Panel, Bevel, EntryField, DropDown, CheckBox };

// Flags of a control row.
enum ControlFlag : unsigned {
  Hidden = 1u << 0,
  Centred = 1u << 1,
  WordWrap = 1u << 2,
  RightAligned = 1u << 3,
  NoTabStop = 1u << 4,
  VCentred = 1u << 5,
};

// One control of a fixed layout: design-time pixels relative to its parent's
// client area (the window's when parent is null).
struct ControlRow {
  const char* name;
  ControlKind kind;
  const char* parent;
  int left, top, width, height;
  const char* caption;
  const char* hint = nullptr;
  const LayoutFont* font = nullptr;  // null: the window's font
  unsigned flags = 0;
};

// The controls of one window by name, built from its rows. A name that is not
// in the table, a control of another kind than asked for, or a parent named
// before it is built is a fault of the table: it throws std::logic_error with
// the name rather than hand out a null pointer.
class Controls {
 public:
  // Builds the rows on `client`; geometry and font heights are multiplied by
  // `scale` (a layout drawn for one screen width shown on another).
  Controls(QWidget& client, std::span<const ControlRow> rows, double scale = 1.0);

  QWidget* widget(const std::string& name) const;
  template <class Widget>
  Widget* get(const std::string& name) const {
    Widget* control = qobject_cast<Widget*>(widget(name));
    if (!control) wrong_kind(name, Widget::staticMetaObject.className());
    return control;
  }

 private:
  [[noreturn]] static void wrong_kind(const std::string& name, const char* kind);
  std::map<std::string, QWidget*> widgets_;
};

QFont layout_qfont(const LayoutFont& font, double scale = 1.0);

// Applies the font with its colour to a widget (and, through inheritance, its children).
void apply_layout_font(QWidget& widget, const LayoutFont& font, double scale = 1.0);

void set_background(QWidget& widget, Color color);

// Sizes a label to its text and centres it across its parent.
void centre_in_parent(QWidget& widget);

// Texts of the layouts are Latin-1 C strings.
inline QString latin1(const char* text) { return QString::fromLatin1(text); }

}  // namespace kestrova::ui

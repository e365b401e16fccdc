// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/layout_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <stdexcept>

#include "platform/font_mapping.h"

namespace kestrova::ui {

namespace {

// Turns a table of design-time rows into live Qt widgets and finds them again by name. The rows
// are built in order, because a row looks up its parent among the controls already made.
// Positions, sizes and font heights pass through this function, which drops the fraction: 11 at a
// scale of 0.8 gives 8.8 and so 8.
int scaled(int value, double scale) { return static_cast<int>(value * scale); }

// The new widget belongs to its Qt parent, so the caller must not delete it. Panels, bevels and
// drop-downs ignore the row's caption.
QWidget* make_control(const ControlRow& row, QWidget& parent) {
  const QString caption = row.caption ? latin1(row.caption) : QString();
  switch (row.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(caption, &parent);
      Qt::Alignment alignment = Qt::AlignLeft;
      if (row.flags & Centred) alignment = Qt::AlignHCenter;
      // Tested after Centred, so a row that carries both flags ends up right-aligned.
      if (row.flags & RightAligned) alignment = Qt::AlignRight;
      alignment |= (row.flags & VCentred) ? Qt::AlignVCenter : Qt::AlignTop;
      label->setAlignment(alignment);
      label->setWordWrap(row.flags & WordWrap);
      return label;
    }
    case ControlKind::Button:
      return new QPushButton(caption, &parent);
    case ControlKind::GroupBox:
      return new QGroupBox(caption, &parent);
    case ControlKind::Panel: {
      auto* panel = new QFrame(&parent);
      panel->setFrameShape(QFrame::StyledPanel);
      return panel;
    }
    case ControlKind::Bevel: {
      auto* bevel = new QFrame(&parent);
      bevel->setFrameShape(QFrame::HLine);
      bevel->setFrameShadow(QFrame::Sunken);
      return bevel;
    }
    case ControlKind::EntryField: {
      auto* field = new QLineEdit(caption, &parent);
      Qt::Alignment alignment = Qt::AlignLeft;
      if (row.flags & Centred) alignment = Qt::AlignHCenter;
      if (row.flags & RightAligned) alignment = Qt::AlignRight;
      field->setAlignment(alignment | Qt::AlignVCenter);
      return field;
    }
    case ControlKind::DropDown:
      return new QComboBox(&parent);
    case ControlKind::CheckBox:
      return new QCheckBox(caption, &parent);
  }
  // Reached only by a value outside ControlKind, since the switch returns for each of its kinds.
  return nullptr;
}

}  // namespace

Controls::Controls(QWidget& client, std::span<const ControlRow> rows, double scale) {
  for (const ControlRow& row : rows) {
    // end() stands both for a row without a parent and for a failed search, so the check below
    // also looks at row.parent to tell them apart.
    const auto parent = row.parent ? widgets_.find(row.parent) : widgets_.end();
    if (row.parent && parent == widgets_.end())
      throw std::logic_error(std::string("layout table: ") + row.name + " names the parent " +
                             row.parent + ", which no row before it builds");
    QWidget* control = make_control(row, row.parent ? *parent->second : client);
    control->setObjectName(latin1(row.name));
    control->setGeometry(scaled(row.left, scale), scaled(row.top, scale), scaled(row.width, scale),
                         scaled(row.height, scale));
    if (row.hint) control->setToolTip(latin1(row.hint));
    if (row.font) apply_layout_font(*control, *row.font, scale);
    // ClickFocus takes the control out of the Tab order but still lets a mouse click focus it.
    if (row.flags & NoTabStop) control->setFocusPolicy(Qt::ClickFocus);
    // A child added to a window already on screen stays hidden until it is shown explicitly; in a
    // window not yet shown, this makes it appear along with the window.
    control->setVisible(!(row.flags & Hidden));
    // Names should be unique: a repeated one replaces the earlier entry, whose widget stays on the
    // window but can no longer be found by name.
    widgets_[row.name] = control;
  }
}

QWidget* Controls::widget(const std::string& name) const {
  const auto found = widgets_.find(name);
  if (found == widgets_.end()) throw std::logic_error("layout table: no control named " + name);
  return found->second;
}

// Called by get() when the control exists but the cast to the requested class fails.
void Controls::wrong_kind(const std::string& name, const char* kind) {
  throw std::logic_error("layout table: control " + name + " is not a " + kind);
}

QFont layout_qfont(const LayoutFont& font, double scale) {
  Font face;
  face.name = font.name;
  // At least one pixel, because a small scale can truncate to 0: 11 pixels at 0.05 give 0.55.
  face.height = std::max(1, scaled(font.pixels, scale));
  face.bold = font.bold;
  face.italic = font.italic;
  QFont result = platform::qt_font(face);
  result.setUnderline(font.underline);
  return result;
}

void apply_layout_font(QWidget& widget, const LayoutFont& font, double scale) {
  widget.setFont(layout_qfont(font, scale));
  QPalette palette = widget.palette();
  const QColor color(font.color.red, font.color.green, font.color.blue);
  // Widgets take their text colour from different palette roles: labels from WindowText, buttons
  // from ButtonText and entry fields from Text. Setting the three lets one call serve them all.
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::ButtonText, color);
  palette.setColor(QPalette::Text, color);
  widget.setPalette(palette);
}

void set_background(QWidget& widget, Color color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, QColor(color.red, color.green, color.blue));
  widget.setPalette(palette);
  // A child widget does not fill its background by default, so the palette colour alone would not
  // show.
  widget.setAutoFillBackground(true);
}

// The width must be read after adjustSize. In a parent 400 wide, a label 100 wide moves to x =
// 150; one wider than its parent gets a negative x and overhangs both sides. Without a parent x
// becomes 0.
void centre_in_parent(QWidget& widget) {
  widget.adjustSize();
  const int parent_width = widget.parentWidget() ? widget.parentWidget()->width() : widget.width();
  widget.move((parent_width - widget.width()) / 2, widget.y());
}

}  // namespace kestrova::ui

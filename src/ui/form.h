// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;
class QWidget;

namespace kestrova::ui {

// What every window of the program shares: it is shown by the other windows'
// commands, and it hears when it becomes the program's active window and when
// it stops being so. Activation counts only between the program's own windows,
// once per change: coming back from a message box, a menu or another
// application re-runs nothing, so a window's fields survive its own messages.
class Form {
 public:
  explicit Form(QWidget& window);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  QWidget& window() const { return window_; }

  // Enables, shows, raises and activates the window. Its activation runs at
  // once, so a command's effect does not wait for the window manager.
  void show_form();

  virtual void FormActivate() {}
  virtual void FormDeactivate() {}

  // Loads the window's fields from the design state before a main-window command
  // shows it; the analysis window loads the selected design here.
  virtual void load_fields() {}

  // Makes this the program's active window: the window that was active hears
  // FormDeactivate, then this one FormActivate. Nothing happens when it already is.
  void note_activated();

  static Form* active_form();

 private:
  QWidget& window_;
  QObject* activation_watcher_;
};

}  // namespace kestrova::ui

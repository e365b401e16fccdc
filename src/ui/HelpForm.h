// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include "ui/form.h"

namespace kestrova::ui {

// The help window: the getting-started guide or the help topics, read-only,
// under a heading naming the one shown.
class THelp : public QWidget, public Form {
 public:
  explicit THelp(QWidget* parent = nullptr);

  QLabel* Label1() const { return label1_; }
  QPlainTextEdit* Memo1() const { return memo1_; }
  QPlainTextEdit* Memo2() const { return memo2_; }

  void FormCreate();
  // The main window's two entry points.
  void show_getting_started();
  void show_help_topics();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* label1_;
  QPlainTextEdit* memo1_;
  QPlainTextEdit* memo2_;
};

}  // namespace kestrova::ui

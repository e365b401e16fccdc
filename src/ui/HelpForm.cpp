// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HelpForm.h"

#include <QTextCursor>

#include "platform/screen.h"
#include "ui/help_texts.h"
#include "ui/layout_table.h"

namespace kestrova::ui {

namespace {

// Shows one of two read-only help texts in a single window, under a heading that names the one in
// view. The constructor builds both text boxes hidden, and each show method reveals one, hides the
// other and sets the heading before it shows the window. Every resize places both boxes, the
// hidden one too, so switching between them needs no new layout.
const LayoutFont HeadingFont{"MS Sans Serif", 16, true, true};
const LayoutFont TextFont{"MS Sans Serif", 13};

// The heading sits at the top; the text boxes fill the rest of the window, the
// topics a few pixels lower and to the right of the guide as in the layout.
constexpr int Margin = 8;
constexpr int HeadingHeight = 24;
constexpr int TopicsOffset = 4;

// Line breaks go only between lines, so the text does not end in an empty line. The parent widget
// owns the box and deletes it.
QPlainTextEdit* make_memo(QWidget& parent, std::span<const char* const> lines) {
  auto* memo = new QPlainTextEdit(&parent);
  QString text;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) text += '\n';
    text += latin1(lines[k]);
  }
  memo->setPlainText(text);
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Has to follow setReadOnly, which sets the interaction flags itself and would drop selection by
  // keyboard.
  memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  apply_layout_font(*memo, TextFont);
  memo->hide();
  return memo;
}

}  // namespace

THelp::THelp(QWidget* parent)
    : QWidget(parent, Qt::Window),
      Form(static_cast<QWidget&>(*this)),
      label1_(new QLabel("GETTING STARTED", this)),
      memo1_(make_memo(*this, GettingStartedText)),
      memo2_(make_memo(*this, HelpTopicsText)) {
  setObjectName("Help");
  setWindowTitle("KESTROVA HELP");
  apply_layout_font(*this, LayoutFont{"MS Sans Serif", 11});
  label1_->setObjectName("Label1");
  memo1_->setObjectName("Memo1");
  memo2_->setObjectName("Memo2");
  apply_layout_font(*label1_, HeadingFont);
  FormCreate();
}

void THelp::FormCreate() {
  const platform::ScreenSize screen = platform::screen_size();
  setGeometry(static_cast<int>(0.2 * screen.width), static_cast<int>(0.2 * screen.height),
              static_cast<int>(0.72 * screen.width), static_cast<int>(0.68 * screen.height));
}

void THelp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  label1_->setGeometry(Margin, Margin, width() - 2 * Margin, HeadingHeight);
  const int top = Margin + HeadingHeight + Margin;
  // Narrower and lower by TopicsOffset so that the shifted topics box still keeps the margin: at a
  // width of 600 both are 580 wide, and the topics run from 12 to 592.
  memo1_->setGeometry(Margin, top, width() - 2 * Margin - TopicsOffset,
                      height() - top - Margin - TopicsOffset);
  // Takes its size from memo1_, which must therefore be placed first.
  memo2_->setGeometry(Margin + TopicsOffset, top + TopicsOffset, memo1_->width(), memo1_->height());
}

void THelp::show_getting_started() {
  memo1_->show();
  memo2_->hide();
  label1_->setText("GETTING STARTED");
  show_form();
}

void THelp::show_help_topics() {
  memo1_->hide();
  memo2_->show();
  // The topics open at their beginning each time, wherever the reader left them; the guide keeps
  // its position.
  memo2_->moveCursor(QTextCursor::Start);
  memo2_->ensureCursorVisible();
  label1_->setText("HELP TOPICS");
  show_form();
}

}  // namespace kestrova::ui

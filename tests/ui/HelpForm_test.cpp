// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HelpForm.h"

#include <QScrollBar>

#include "window_fixture.h"

namespace kestrova::ui {
namespace {

class HelpWindowTest : public testing::WindowTest {};

TEST_F(HelpWindowTest, OpensAtItsScreenFractions) {
  THelp help;
  EXPECT_EQ(help.geometry(), QRect(256, 204, 921, 696));  // 20 %, 20 %, 72 %, 68 % of 1280 x 1024
  EXPECT_FALSE(help.isVisible());
}

TEST_F(HelpWindowTest, TopicsAfterTheGuideShowFromTheirFirstLine) {
  THelp help;
  help.show_getting_started();
  EXPECT_EQ(help.Label1()->text(), "GETTING STARTED");
  EXPECT_TRUE(help.Memo1()->isVisible());
  EXPECT_FALSE(help.Memo2()->isVisible());
  EXPECT_TRUE(help.Memo1()->isReadOnly());
  EXPECT_EQ(help.Memo1()->document()->blockCount(), 56);

  help.show_help_topics();
  help.Memo2()->verticalScrollBar()->setValue(help.Memo2()->verticalScrollBar()->maximum());
  help.show_getting_started();
  help.show_help_topics();
  EXPECT_EQ(help.Label1()->text(), "HELP TOPICS");
  EXPECT_FALSE(help.Memo1()->isVisible());
  EXPECT_EQ(help.Memo2()->verticalScrollBar()->value(), 0);
  EXPECT_EQ(help.Memo2()->textCursor().position(), 0);
  // The topics end with the contact lines after the closing sentence.
  const QString topics = help.Memo2()->toPlainText();
  EXPECT_TRUE(topics.startsWith("\nHELP TOPICS\n\tPROGRAM DESCRIPTION\n"));
  EXPECT_TRUE(topics.contains("are available at extra cost from:\n\n\tKESTROVA"));
}

}  // namespace
}  // namespace kestrova::ui

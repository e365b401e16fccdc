// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HelpForm.h"

#include <QScrollBar>

#include "ui/help_texts.h"
#include "window_fixture.h"

namespace kestrova::ui {
namespace {

// Checks the help window's placement, its switching between two texts and what those texts say.
// Memo1 holds the getting started guide and Memo2 the help topics; each show call sets the heading
// in Label1 and leaves just one of the two visible.
class HelpWindowTest : public testing::WindowTest {};

TEST_F(HelpWindowTest, OpensAtItsScreenFractions) {
  THelp help;
  // Fractions of a pixel are dropped: 20 % of 1024 is 204.8 and gives 204, and 72 % of 1280 is
  // 921.6 and gives 921.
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
  // Each entry of GettingStartedText must be a single line, since a line break inside one would
  // add a block and upset this count.
  EXPECT_EQ(help.Memo1()->document()->blockCount(), static_cast<int>(GettingStartedText.size()));

  help.show_help_topics();
  // Scrolling to the end first gives the later check for 0 its meaning: coming back from the guide
  // has to rewind the topics.
  help.Memo2()->verticalScrollBar()->setValue(help.Memo2()->verticalScrollBar()->maximum());
  help.show_getting_started();
  help.show_help_topics();
  EXPECT_EQ(help.Label1()->text(), "HELP TOPICS");
  EXPECT_FALSE(help.Memo1()->isVisible());
  EXPECT_EQ(help.Memo2()->verticalScrollBar()->value(), 0);
  EXPECT_EQ(help.Memo2()->textCursor().position(), 0);
  // The topics end with the contact lines.
  const QString topics = help.Memo2()->toPlainText();
  EXPECT_TRUE(topics.startsWith("\nHELP TOPICS\n\tPROGRAM DESCRIPTION\n"));
  EXPECT_TRUE(topics.contains("on this program:\n\n\tKESTROVA"));
}

// The help describes this program: its windows, files and command line, and
// none of the features or platform of another.
TEST_F(HelpWindowTest, TextsDescribeThisProgram) {
  THelp help;
  // Both texts are there without any show call. The searches below respect case, so DOS is matched
  // in capitals only.
  const QString all = help.Memo1()->toPlainText() + help.Memo2()->toPlainText();
  for (const char* named : {"FILES", "WIRE TABLES", "KESTROVA CATALOG", "DESIGN SPACE", "SPICE",
                            "kestrova-cli", "EXPORT CSV", "at the bottom of"})
    EXPECT_TRUE(all.contains(named)) << named;
  for (const char* foreign : {"Microsoft", "MS Windows", "DOS", "extra cost", "at the top of",
                              "later versions", "later date", "Catalog 4"})
    EXPECT_FALSE(all.contains(foreign)) << foreign;
}

}  // namespace
}  // namespace kestrova::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Cover.h"

#include <algorithm>
#include <cstdlib>

#include "support/recording_canvas.h"
#include "window_fixture.h"

namespace kestrova::ui {
namespace {

TEST(CoverTitle, LinesStackByTheirHeightsOnA1024By768Screen) {
  testing::RecordingCanvas canvas(1024, 768);
  draw_cover_title(canvas, 1024, 768);
  ASSERT_EQ(canvas.texts.size(), 6u);
  // clang-format off
  struct Row { const char* text; int y; int height; const char* face; };
  const Row rows[] = {
      {"Inductor",          96,  96, "Impact"},
      {"Design Software",   192, 96, "Impact"},
      {"Using",             288, 32, "Impact"},
      {"Kestrova",          320, 64, "Impact"},
      {"Iron Powder Cores", 384, 64, "Impact"},
  };
  // clang-format on
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    const testing::RecordedText& line = canvas.texts[k];
    EXPECT_EQ(line.text, rows[k].text);
    EXPECT_EQ(line.y, rows[k].y) << rows[k].text;
    EXPECT_EQ(line.font.height, rows[k].height) << rows[k].text;
    EXPECT_EQ(line.font.name, rows[k].face);
    EXPECT_EQ(line.font.color, colors::Red);
    canvas.font.height = rows[k].height;
    EXPECT_EQ(line.x, (1024 - canvas.text_width(rows[k].text)) / 2) << "centred";
  }
  const testing::RecordedText& closing = canvas.texts[5];
  EXPECT_EQ(closing.x, 563);
  EXPECT_EQ(closing.y, 704);
  EXPECT_EQ(closing.font.height, 32);
  EXPECT_EQ(closing.font.name, "Arial");
  EXPECT_EQ(closing.font.color, colors::White);
}

class CoverWindowTest : public testing::WindowTest {};

TEST_F(CoverWindowTest, CoversTheScreenWithThePictureBelowTheTitle) {
  platform::set_screen_size_for_layout(platform::ScreenSize{1024, 768});
  TCoverForm cover;
  EXPECT_TRUE(cover.isVisible()) << "the cover shows itself";
  EXPECT_EQ(cover.geometry(), QRect(0, 0, 1024, 768));
  EXPECT_EQ(cover.Image1()->geometry(), QRect(256, 499, 512, 161));
}

// The largest difference of one colour channel between two pictures, 255 for
// pictures of different sizes. Drawn twice, the same text can differ by a few
// levels on the edges of its glyphs (a font size's first drawing takes its
// outlines another way than the later ones).
int largest_difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 255;
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

// The picture the start-up draws on worker threads is the one the window
// shows, and a cover of another size draws a picture of its own.
TEST_F(CoverWindowTest, ShowsThePictureDrawnForItsSize) {
  platform::set_screen_size_for_layout(platform::ScreenSize{1024, 768});
  TCoverForm cover;
  const QImage drawn = draw_cover_picture(QSize(1024, 768), cover.devicePixelRatioF());
  EXPECT_LE(largest_difference(cover.grab().toImage(), drawn), 16);
  QImage black(drawn.size(), QImage::Format_RGB32);
  black.fill(Qt::black);
  EXPECT_EQ(largest_difference(drawn, black), 255) << "the title is red, the closing line white";

  cover.resize(800, 600);
  EXPECT_LE(largest_difference(cover.grab().toImage(),
                               draw_cover_picture(QSize(800, 600), cover.devicePixelRatioF())),
            16);
}

TEST_F(CoverWindowTest, AnyKeyOrClickDismissesIt) {
  for (int key : {Qt::Key_Shift, Qt::Key_Up, Qt::Key_A}) {
    TCoverForm cover;
    QTest::keyClick(&cover, static_cast<Qt::Key>(key));
    EXPECT_FALSE(cover.isVisible()) << key;
  }
  TCoverForm cover;
  QTest::mouseClick(cover.Image1(), Qt::LeftButton);
  EXPECT_FALSE(cover.isVisible());
  cover.show_form();  // CATALOG shows it again
  EXPECT_TRUE(cover.isVisible());
  QTest::mouseClick(&cover, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(cover.isVisible());
}

}  // namespace
}  // namespace kestrova::ui

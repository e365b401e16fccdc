// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AnalysisForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/analysis_engine.h"
#include "analysis/report_values.h"
#include "engine/results_list.h"
#include "export/mas_document.h"
#include "export/spice_model.h"
#include "platform/screen.h"
#include "state/design_state.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"
#include "support/test_files.h"
#include "ui/design_document.h"
#include "ui/window_fixture.h"

namespace kestrova::ui {
namespace {

class AnalysisFormTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    reset_analysis_report();
    // A design run's row: a stack of three T106-31 with 40 turns of # 18.
    DesignResult& row = ResultsList.Designs[0];
    std::strcpy(row.PartNumber, "T106-31 x3");
    std::strcpy(row.WireName, "# 18");
    row.Turns = 40;
    row.Strands = 0;
    DesignState.ApplicationType = DcBiased;
    DesignState.MaxCurrent = 5;
    DesignState.PeakInductorVoltage = 20;
    DesignState.DcOutputVoltage = 5;
    DesignState.Frequency = 100;
    DesignState.AmbientTemperature = 25;
    form = std::make_unique<TAnalysis>();
  }
  void TearDown() override {
    form.reset();
    WindowTest::TearDown();
  }

  void open() {
    form->load_fields();
    form->show_form();
    form->FormActivate();
  }
  void set_field(int number, const char* text) { form->field(number)->setText(text); }
  QString text_of(const char* label) const { return form->label(label)->text(); }
  bool shown(int field) const { return !form->field(field)->isHidden(); }

  // Types into the part-number field as a keyboard does: press, then release.
  void type_part_number(const char* keys) {
    QLineEdit* part = form->field(0);
    for (const char* c = keys; *c; ++c) {
      const int key = std::isalpha(static_cast<unsigned char>(*c))
                          ? Qt::Key_A + (std::toupper(static_cast<unsigned char>(*c)) - 'A')
                      : std::isdigit(static_cast<unsigned char>(*c)) ? Qt::Key_0 + (*c - '0')
                                                                     : Qt::Key_Minus;
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(*c)));
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(*c)));
      QApplication::sendEvent(part, &press);
      QApplication::sendEvent(part, &release);
    }
  }

  std::unique_ptr<TAnalysis> form;
};

TEST_F(AnalysisFormTest, OpensOnTheSelectedDesignWithItsStackSplitOff) {
  open();
  const char* expected[10] = {"T106-31", "3",      "# 18 AWG", "40",     "  5.00",
                              " 20.00",  "  5.00", " 100.0",   "  25.0", "1"};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(form->field(k)->text(), expected[k]) << "field " << k;
  EXPECT_EQ(DesignState.StackedCores, 3);
  EXPECT_EQ(text_of("Header"), "DC BIASED OUTPUT FILTER INDUCTOR ANALYSIS");

  form->button("Button_OK")->click();
  ASSERT_TRUE(form->analysed());
  EXPECT_GT(AnalysisReportRows[0].Value, 0);
  EXPECT_STREQ(CurrentDesign.PartNumber, "T106-31");
}

TEST_F(AnalysisFormTest, RowsAndCaptionsFollowTheApplication) {
  DesignState.ApplicationType = PfcBoost;
  open();
  EXPECT_TRUE(shown(5) && shown(6));
  EXPECT_EQ(text_of("Label5"), "PEAK REGULATOR INPUT VOLTAGE  ");
  EXPECT_EQ(text_of("Label6"), "REGULATOR DC OUTPUT VOLTAGE  ");

  DesignState.ApplicationType = PowerlineFrequency;
  form->FormActivate();
  EXPECT_FALSE(shown(5) || shown(6));
  EXPECT_TRUE(form->label("Label15")->isHidden());
  EXPECT_EQ(text_of("Label4"), "AC CURRENT");
  EXPECT_EQ(text_of("Label14"), "AMPERES RMS");
  EXPECT_EQ(text_of("Label17"), "HERTZ");
  // The printout carries the current captions, hidden rows with what they hold.
  const AnalysisPrintout printout = form->printout();
  EXPECT_EQ(printout.AnalysisCaption, "POWERLINE REQUENCY INDUCTOR ANALYSIS");
  EXPECT_EQ(printout.Rows[4].Caption, "AC CURRENT");
  EXPECT_EQ(printout.Rows[4].UnitText, "AMPERES RMS");
  EXPECT_EQ(printout.Rows[5].Caption, "PEAK REGULATOR INPUT VOLTAGE  ");

  DesignState.ApplicationType = Resonant;
  form->FormActivate();
  EXPECT_TRUE(shown(5));
  EXPECT_FALSE(shown(6));
  EXPECT_EQ(text_of("Label4"), "PEAK CURRENT");
  EXPECT_EQ(text_of("Label5"), "PEAK VOLTAGE");
  EXPECT_EQ(text_of("Label17"), "k HERTZ");
}

TEST_F(AnalysisFormTest, PartNumberIsUpperCasedAndForeignCharactersAreNamed) {
  testing::MessageRecorder messages;
  open();
  form->field(0)->clear();
  type_part_number("t63-31");
  EXPECT_EQ(form->field(0)->text(), "T63-31");
  EXPECT_TRUE(messages.messages().empty());

  type_part_number("k2");
  EXPECT_EQ(form->field(0)->text(), "T63-31K2");
  ASSERT_FALSE(messages.messages().empty());
  EXPECT_EQ(messages.messages()[0].Text, "INVALID CHARACTER K");
  EXPECT_EQ(messages.messages()[0].Title, "ERROR");
  EXPECT_EQ(messages.messages().back().Text, "INVALID CHARACTER K2");
}

// Ctrl+A selects the part number, so a new one can be typed over it: the
// upper-casing on the release of A leaves an upper-case text and its selection.
TEST_F(AnalysisFormTest, SelectAllInThePartNumberKeepsItsSelection) {
  open();
  QLineEdit* part = form->field(0);
  part->setFocus();
  QTest::keyClick(part, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(part->selectedText(), "T106-31");
  type_part_number("t94-26");
  EXPECT_EQ(part->text(), "T94-26");
}

// The Return that closes the part-number message is pressed in the box and let
// go in the field behind it: that release must not check the field again and
// reopen the box. Ctrl+A and an Alt chord are commands, not typing.
TEST_F(AnalysisFormTest, TheKeyThatClosesAMessageAndChordsDoNotReopenIt) {
  show_active(*form);
  QLineEdit* part = form->field(0);
  part->clear();
  testing::ReturnClosedMessageBoxes boxes;
  type_part_number("T50-57K");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown[0], "INVALID CHARACTER K");
  for (int press = 0; press < 3; ++press) QTest::keyRelease(part, Qt::Key_Return);
  EXPECT_EQ(boxes.count(), 1) << "the closing Return was read again by the field";

  QTest::keyClick(part, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(boxes.count(), 1) << "Ctrl+A was read as the letter A";
  EXPECT_EQ(part->selectedText(), "T50-57K");
  QTest::keyClick(part, Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(part->text(), "T50-57K") << "Alt+N typed its letter";

  // Return pressed and let go in the field is still the field's own Enter.
  QTest::keyClick(part, Qt::Key_Return);
  EXPECT_EQ(boxes.count(), 2);
}

// Pasted text is counted in characters: a character outside Latin-1 is kept
// whole and named as it is, not as "?".
TEST_F(AnalysisFormTest, APastedForeignCharacterIsNamedAsItIs) {
  show_active(*form);
  QLineEdit* part = form->field(0);
  part->clear();
  testing::ReturnClosedMessageBoxes boxes;
  QApplication::clipboard()->setText(QString::fromUtf8("T50-\u03a9"));
  QTest::keyClick(part, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(part, Qt::Key_Return);
  EXPECT_EQ(part->text(), QString::fromUtf8("T50-\u03a9"));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.shown[0], QString::fromUtf8("INVALID CHARACTER \u03a9"));
}

TEST_F(AnalysisFormTest, RejectedEntriesAreToldAndKeepTheLastReport) {
  struct Case {
    int field;
    const char* text;
    const char* message;
    const char* title;
  };
  // clang-format off
  const Case cases[] = {
      {1, "0",    "CHECK TURNS, STRANDS, STACKED CORES",          "ESSENTIAL DATA MISSING"},
      {2, "2/0",  "INVALID CHARACTER  2 in Parameter 2.  2/0 ",   "DATA ENTRY ERROR"},
      {2, "# 99", "Invalid Wire Size",                            "DATA ENTRY ERROR"},
      {0, "T106", "\n MISSING DASH (-) IN CORE PART NUMBER",      "DATA ENTRY ERROR"},
      {0, "",     "MISSING CORE PART NUMBER",                     "DATA ENTRY ERROR"},
      {7, "1OO",  "INVALID CHARACTER  2 in Parameter 7.  1OO ",   "DATA ENTRY ERROR"},
  };
  // clang-format on
  for (const Case& c : cases) {
    open();
    form->button("Button_OK")->click();
    ASSERT_TRUE(form->analysed());
    const float inductance = AnalysisReportRows[0].Value;
    DesignState.GraphKind = 0;

    testing::MessageRecorder messages;
    set_field(c.field, c.text);
    form->button("L_vs_I")->click();
    ASSERT_EQ(messages.messages().size(), 1u) << c.text;
    EXPECT_EQ(messages.messages()[0].Text, c.message) << c.text;
    EXPECT_EQ(messages.messages()[0].Title, c.title) << c.text;
    EXPECT_FALSE(form->analysed()) << c.text;
    EXPECT_EQ(AnalysisReportRows[0].Value, inductance) << c.text;
    // No graph of a design that does not match the fields.
    EXPECT_EQ(DesignState.GraphKind, 0) << c.text;
  }
}

TEST_F(AnalysisFormTest, ButtonsAnalyseFirstThenActOnTheAnalysedDesign) {
  struct Case {
    const char* button;
    int graph_kind;
    int graph_source;
    int report_view;
  };
  // clang-format off
  const Case cases[] = {
      {"Perm_vs_Idc",     2, 1, 0},
      {"Perm_vs_AC_Flux", 3, 1, 0},
      {"L_vs_I",          7, 1, 0},
      {"Temp_Rise",       9, 1, 0},
      {"Mechanical",      0, 0, 1},
      {"Electrical",      0, 0, 0},
  };
  // clang-format on
  open();
  for (const Case& c : cases) {
    DesignState.GraphKind = 0;
    DesignState.GraphSource = 0;
    DesignState.GraphMaterial[0] = '\0';
    set_field(3, "44");
    form->button(c.button)->click();
    EXPECT_EQ(CurrentDesign.Turns, 44.0f) << c.button;
    EXPECT_TRUE(form->analysed()) << c.button;
    EXPECT_EQ(DesignState.GraphKind, c.graph_kind) << c.button;
    EXPECT_EQ(DesignState.GraphSource, c.graph_source) << c.button;
    if (c.graph_kind) {
      EXPECT_STREQ(DesignState.GraphMaterial, "-31") << c.button;
    }
    EXPECT_EQ(form->ReportView(), c.report_view) << c.button;
  }
}

TEST_F(AnalysisFormTest, FieldsTypeAsInTheOtherInputWindows) {
  open();
  show_active(*form);
  // A fresh field is replaced by what is typed; Enter twice presses OK.
  type_into(*form->field(3), "44");
  EXPECT_EQ(form->field(3)->text(), "44");
  press(*form->field(3), Qt::Key_Return);
  EXPECT_TRUE(form->field(4)->hasFocus());
  press(*form->field(4), Qt::Key_Return);
  EXPECT_TRUE(form->analysed());
  EXPECT_EQ(CurrentDesign.Turns, 44.0f);

  // The part number keeps its own rule: Enter goes to the stack count.
  form->field(0)->setFocus(Qt::MouseFocusReason);
  press(*form->field(0), Qt::Key_Return);
  EXPECT_TRUE(form->field(1)->hasFocus());
  // The wire field types freely: the letters of a gauge label stay.
  form->field(2)->clear();
  type_into(*form->field(2), "# 20 AWG");
  EXPECT_EQ(form->field(2)->text(), "# 20 AWG");
}

TEST_F(AnalysisFormTest, ClosingGivesTheRequirementsBack) {
  DesignState.Frequency = 100.25f;
  open();
  set_field(7, "250");
  set_field(4, "7.5");
  form->button("Button_OK")->click();
  ASSERT_EQ(DesignState.Frequency, 250.0f);
  form->close();
  EXPECT_EQ(DesignState.Frequency, 100.25f);
  EXPECT_EQ(DesignState.MaxCurrent, 5.0f);
}

TEST_F(AnalysisFormTest, InputsSitBetweenTheTimeLineAndTheReportOnEveryScreen) {
  const platform::ScreenSize screens[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}};
  const char* const report_buttons[] = {"Electrical",      "Mechanical", "Loss",     "PRINT",
                                        "SPICE",           "MAS",        "OpenMas",  "Perm_vs_Idc",
                                        "Perm_vs_AC_Flux", "L_vs_I",     "Temp_Rise"};
  for (const platform::ScreenSize screen : screens) {
    platform::set_screen_size_for_layout(screen);
    TAnalysis window;
    DesignState.ApplicationType = PfcBoost;  // the longest captions
    window.FormActivate();
    const int font = QFontInfo(window.font()).pixelSize();
    const int time_bottom = 26 + QFontMetrics(window.font()).height();
    const int report_top = 21 * font;
    const int report_bottom = report_top + 9 * static_cast<int>(1.4 * font);
    const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    for (QWidget* control : window.findChildren<QWidget*>()) {
      const std::string name = control->objectName().toStdString();
      if (control->isHidden() || !control->isVisibleTo(&window) || name == "Header" ||
          name == "Panel1" || name == "Panel2" || control->size().isEmpty())
        continue;
      const QRect box(control->mapTo(&window, QPoint(0, 0)), control->size());
      // The buttons and the status line stand below the report.
      const bool report_button = std::find(std::begin(report_buttons), std::end(report_buttons),
                                           name) != std::end(report_buttons) ||
                                 name == "StatusLine";
      if (report_button) {
        EXPECT_GE(box.top(), report_bottom) << name << " " << at;
        EXPECT_LE(box.bottom(), window.height()) << name << " " << at;
      } else {
        EXPECT_GE(box.top(), time_bottom) << name << " " << at;
        EXPECT_LE(box.bottom(), report_top) << name << " " << at;
      }
      // Captions fit their labels.
      if (auto* label = qobject_cast<QLabel*>(control)) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << name << " " << at;
      }
    }
  }
}

TEST_F(AnalysisFormTest, EveryRepaintDrawsTheReport) {
  open();
  form->button("Button_OK")->click();
  // The report band starts 21 font heights down (16-pixel font on this screen).
  for (int paint = 0; paint < 2; ++paint) {
    const QImage image = form->grab().toImage();
    int dark = 0;
    for (int y = 21 * 16; y < 21 * 16 + 9 * 22 && y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 64) ++dark;
    EXPECT_GT(dark, 500) << "paint " << paint;
  }
}

// Dark pixels of the report band below its first line, where the rows are.
int dark_pixels_below_the_first_report_line(QWidget& window) {
  const QImage image = window.grab().toImage();
  int dark = 0;
  for (int y = 21 * 16 + 22; y < 21 * 16 + 9 * 22 && y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 64) ++dark;
  return dark;
}

// Reopened on another design, the window must not show the previous design's
// report under the new part number.
TEST_F(AnalysisFormTest, ReloadedInputsClearThePreviousReport) {
  DesignResult& other = ResultsList.Designs[1];
  std::strcpy(other.PartNumber, "T106-23");
  std::strcpy(other.WireName, "# 16");
  other.Turns = 30;
  open();
  form->button("Button_OK")->click();
  ASSERT_TRUE(form->analysed());
  EXPECT_GT(dark_pixels_below_the_first_report_line(*form), 500);

  DesignState.SelectedDesign = 1;
  open();
  EXPECT_EQ(form->field(0)->text(), "T106-23");
  EXPECT_FALSE(form->analysed());
  EXPECT_EQ(dark_pixels_below_the_first_report_line(*form), 0);
  form->button("Button_OK")->click();
  EXPECT_TRUE(form->analysed());
  EXPECT_GT(dark_pixels_below_the_first_report_line(*form), 500);
}

// Before any run the window starts at the ambient of the requirements and
// names the first input that is missing, the part number.
TEST_F(AnalysisFormTest, AnEmptyWindowStartsAtTheCommonAmbientAndAsksForThePartFirst) {
  reset_design_state();
  ResultsList.Designs[0] = DesignResult{};
  open();
  EXPECT_EQ(form->field(8)->text(), "  55.0");
  testing::MessageRecorder messages;
  form->button("Button_OK")->click();
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].Text, "MISSING CORE PART NUMBER");
}

}  // namespace
}  // namespace kestrova::ui

namespace kestrova::ui {
namespace {

using testing::read_file;

// SPICE saves the model of what OK analyses, into the file the user picks; a
// cancelled choice writes nothing and an analysis that fails asks for no file.
TEST_F(AnalysisFormTest, SpiceSavesTheAnalysedInductorWhereTheUserPicks) {
  char folder[] = "/tmp/kestrova-spice-ui-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const DesignFileDialogs saved_dialogs = design_file_dialogs();
  std::vector<std::string> suggestions;
  std::string answer;
  design_file_dialogs().ChooseFile = [&](FileChoice choice, const std::string& suggested) {
    EXPECT_EQ(choice, FileChoice::SaveSpice);
    suggestions.push_back(suggested);
    return answer;
  };
  testing::MessageRecorder messages;
  open();

  answer = std::string(folder) + "/stack";
  form->button("SPICE")->click();
  ASSERT_TRUE(form->analysed());
  SpiceModel model;
  ASSERT_TRUE(build_spice_model(model));
  EXPECT_EQ(read_file(answer + ".cir"), spice_model_text(model));
  EXPECT_NE(model.Header.find("stack of 3 cores"), std::string::npos);
  // The window says what it wrote, and where.
  EXPECT_EQ(form->label("StatusLine")->text().toStdString(),
            "SAVED SPICE MODEL " + model.Name + ": " + answer + ".cir");
  ASSERT_EQ(suggestions.size(), 1u);
  EXPECT_EQ(suggestions[0].substr(suggestions[0].rfind('/')), "/T106_31_X3_N40.cir");

  answer.clear();
  form->button("SPICE")->click();
  EXPECT_EQ(suggestions.size(), 2u);

  set_field(0, "T106-99");
  form->button("SPICE")->click();
  EXPECT_FALSE(form->analysed());
  EXPECT_EQ(suggestions.size(), 2u);
  ASSERT_FALSE(messages.messages().empty());
  EXPECT_EQ(messages.messages().back().Title, "ERROR ");

  design_file_dialogs() = saved_dialogs;
  std::remove((std::string(folder) + "/stack.cir").c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace kestrova::ui

namespace kestrova::ui {
namespace {

// Every report value ends two sevenths of the window's width right of its
// label; on each screen the longest labels must end before their values begin,
// with the aging times at their widest "%9.3g" form.
TEST_F(AnalysisFormTest, ReportLabelsEndBeforeTheirValuesOnEveryScreen) {
  const platform::ScreenSize screens[] = {
      {1024, 768}, {1280, 1024}, {1366, 768}, {1600, 900}, {1920, 1080}};
  for (ReportRow& row : AnalysisReportRows) row.Value = 123456.0f;
  for (const platform::ScreenSize screen : screens) {
    platform::set_screen_size_for_layout(screen);
    TAnalysis window;
    const QFontMetrics metrics(window.font());
    const int value_width = static_cast<int>(0.2857142857142857 * window.width());
    const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    for (const ReportRow& row : AnalysisReportRows) {
      if (std::strchr(row.Format, 'g') == nullptr) continue;
      const std::string value = report_row_text(row).ValueText;
      EXPECT_LT(metrics.horizontalAdvance(row.Label) + metrics.horizontalAdvance(" "),
                value_width - metrics.horizontalAdvance(QString::fromStdString(value)))
          << row.Label << " " << value << " " << at;
    }
    EXPECT_LE(window.x() + window.width(), screen.width) << at;
  }
}

}  // namespace
}  // namespace kestrova::ui

namespace kestrova::ui {
namespace {

// MAS saves the analysed inductor; OPEN MAS loads a document's design into the
// fields and analyses it to the same report, and refuses a foreign document in
// a box, leaving the fields as they were.
TEST_F(AnalysisFormTest, MasSavesTheDesignAndOpenMasAnalysesItAgain) {
  char folder[] = "/tmp/kestrova-mas-ui-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/design.json";
  const DesignFileDialogs saved_dialogs = design_file_dialogs();
  std::vector<FileChoice> asked;
  design_file_dialogs().ChooseFile = [&](FileChoice choice, const std::string&) {
    asked.push_back(choice);
    return path;
  };
  testing::MessageRecorder messages;
  open();
  form->button("MAS")->click();
  ASSERT_TRUE(form->analysed());
  const std::string written = read_file(path);
  EXPECT_EQ(written, mas_document_text(MasRequirement::AnalysedInductance));
  EXPECT_EQ(form->label("StatusLine")->text().toStdString(), "SAVED MAS DOCUMENT: " + path);
  std::vector<float> report;
  for (const ReportRow& row : AnalysisReportRows) report.push_back(row.Value);

  set_field(0, "T80-26");
  set_field(3, "7");
  form->button("OpenMas")->click();
  EXPECT_TRUE(messages.messages().empty());
  ASSERT_TRUE(form->analysed());
  EXPECT_EQ(form->field(0)->text(), "T106-31");
  EXPECT_EQ(form->field(3)->text(), "40");
  for (int k = 0; k < ReportRowCount; ++k)
    EXPECT_EQ(AnalysisReportRows[k].Value, report[k]) << AnalysisReportRows[k].Label;

  std::FILE* file = std::fopen(path.c_str(), "w");
  std::fputs(written.substr(0, written.find("\"-31\"")).c_str(), file);
  std::fputs("\"N87\"", file);
  std::fputs(written.substr(written.find("\"-31\"") + 5).c_str(), file);
  std::fclose(file);
  set_field(3, "7");
  form->button("OpenMas")->click();
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].Title, "MAS DOCUMENT ERROR");
  EXPECT_NE(messages.messages()[0].Text.find("'N87' is not a Kestrova grade"), std::string::npos);
  EXPECT_EQ(form->field(3)->text(), "7");
  EXPECT_EQ(asked, (std::vector<FileChoice>{FileChoice::SaveMas, FileChoice::OpenMas,
                                            FileChoice::OpenMas}));

  design_file_dialogs() = saved_dialogs;
  std::remove(path.c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace kestrova::ui

// SPDX-License-Identifier: GPL-3.0-or-later
// The FILES menu: a design saved, cleared and opened again comes back as it
// was; unsaved work is never dropped without the user's answer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/design_driver.h"
#include "files/design_file.h"
#include "files/design_state_compare.h"
#include "files/results_csv.h"
#include "platform/screen.h"
#include "support/design_setup.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"
#include "support/test_files.h"
#include "ui/Kestro0.h"
#include "ui/Tab_data.h"
#include "ui/design_document.h"
#include "ui/forms.h"

namespace kestrova::ui {
namespace {

namespace fs = std::filesystem;

using testing::read_file;

// Drives the main window's FILES items, keys and close against real files in a temporary folder.
// The four dialog callbacks are replaced by lambdas that record or count each question and return
// an answer the test has set beforehand. A test sets next_file_ and the answers, triggers an item,
// then compares the files on disk, the global DesignState and ResultsList, the window title and
// the recorded messages. The callbacks and the screen size are global too, so SetUp sets them
// before it makes the form and TearDown puts them back.
class FilesMenuTest : public testing::StateTest {
 public:
  void SetUp() override {
    StateTest::SetUp();
    // mkdtemp writes the chosen letters over the X's, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/kestrova-files-menu-XXXXXX";
    folder_ = mkdtemp(pattern);
    platform::set_screen_size_for_layout(platform::ScreenSize{1024, 768});
    // The whole set is kept for TearDown: the lambdas below capture this fixture and must not stay
    // installed once it is gone.
    saved_dialogs_ = design_file_dialogs();
    design_file_dialogs() = {[this](FileChoice choice, const std::string&) {
                               choices_.push_back(choice);
                               // The answer for opening, saving and exporting alike; choices_
                               // tells which of them asked.
                               return next_file_;
                             },
                             [this] {
                               ++unsaved_questions_;
                               return unsaved_answer_;
                             },
                             [this] {
                               ++new_questions_;
                               return confirm_new_;
                             },
                             [this](const std::string& path) {
                               read_only_questions_.push_back(path);
                               return replace_read_only_;
                             }};
    // The form is made for a design that has no file and no changes, whatever an earlier test left
    // behind.
    mark_design_clean("");
    form_ = std::make_unique<TMainForm>();
  }
  void TearDown() override {
    // The window goes first, while the replaced dialogs and the folder it may use are still in
    // place.
    form_.reset();
    design_file_dialogs() = saved_dialogs_;
    platform::set_screen_size_for_layout(std::nullopt);
    fs::remove_all(folder_);
  }

  // Fills the form's values and runs the design without any dialog. The ASSERT leaves only this
  // helper when it fails; the calling test is marked as failed but goes on.
  void run_design() {
    testing::enter_requirements(DcBiased,
                                {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
    run_auto_design();
    ASSERT_GT(DesignState.DesignCount, 0);
  }
  // The replaced dialogs answer at once, so the item's work is finished when this returns and the
  // checks can follow directly.
  void trigger(const char* item) { form_->menu_item(item)->trigger(); }
  // The main window's close as the window system asks it; true when it closes.
  bool close_main_window() {
    // Sending the event, where close() would also hide the window, leaves the form as it was, so
    // one test can ask it to close several times.
    QCloseEvent event;
    QCoreApplication::sendEvent(form_.get(), &event);
    return event.isAccepted();
  }

  fs::path folder_;
  std::unique_ptr<TMainForm> form_;
  DesignFileDialogs saved_dialogs_;
  std::string next_file_;
  std::vector<FileChoice> choices_;
  // A test that sets no answer keeps the design when asked about unsaved work, and keeps a
  // read-only file, but does let NEW go ahead.
  UnsavedAnswer unsaved_answer_ = UnsavedAnswer::Cancel;
  int unsaved_questions_ = 0;
  bool confirm_new_ = true;
  int new_questions_ = 0;
  std::vector<std::string> read_only_questions_;
  bool replace_read_only_ = false;
  testing::MessageRecorder messages_;
};

// The FILES keys of the main window: Ctrl+S saves to the design's file and
// asks for a name only while there is none; Ctrl+N and Ctrl+O are NEW and OPEN.
TEST_F(FilesMenuTest, CtrlKeysSaveNewAndOpen) {
  form_->show();
  // Qt matches shortcuts only in the active window, so the key clicks would do nothing before the
  // wait below succeeds.
  QApplication::setActiveWindow(form_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  run_design();
  const auto ctrl = [this](Qt::Key key) { QTest::keyClick(form_.get(), key, Qt::ControlModifier); };
  next_file_ = (folder_ / "keys.kid").string();
  ctrl(Qt::Key_S);
  EXPECT_EQ(choices_, std::vector<FileChoice>{FileChoice::SaveDesign}) << "no file yet: it asks";
  ASSERT_TRUE(fs::exists(folder_ / "keys.kid"));

  DesignState.SelectedDesign = 3;  // a change, saved where the design came from
  choices_.clear();
  ctrl(Qt::Key_S);
  EXPECT_TRUE(choices_.empty()) << "saving to the current file asked for a name";
  EXPECT_FALSE(design_has_unsaved_changes());

  // The design was just saved, so the question here is the one for NEW, which confirm_new_ answers
  // with yes.
  ctrl(Qt::Key_N);
  EXPECT_EQ(DesignState.DesignCount, 0);
  ctrl(Qt::Key_O);
  // The list was cleared before the second save, and neither that save nor NEW added to it, so a
  // single entry means that only OPEN asked for a file.
  EXPECT_EQ(choices_, std::vector<FileChoice>{FileChoice::OpenDesign});
  // NEW emptied the design, so the 3 can only come from the file, which the second Ctrl+S wrote.
  EXPECT_EQ(DesignState.SelectedDesign, 3);
}

TEST_F(FilesMenuTest, SaveAsNewAndOpenBringTheSavedRunBack) {
  run_design();
  DesignState.SelectedDesign = 4;
  // NEW wipes both globals further down, so these copies are the only record of the run that
  // OPEN's result can be compared with.
  const auto state = std::make_unique<DesignStateRecord>(DesignState);
  const auto results = std::make_unique<ResultsListRecord>(ResultsList);
  EXPECT_TRUE(design_has_unsaved_changes());

  next_file_ = (folder_ / "filter").string();  // the extension is added
  trigger("SAVEAS1");
  const fs::path saved = folder_ / "filter.kid";
  ASSERT_TRUE(fs::exists(saved));
  // Nothing has changed since the save, so the text made from the present state must equal the
  // file byte for byte.
  EXPECT_EQ(read_file(saved), design_file_text());
  EXPECT_TRUE(form_->windowTitle().contains("filter.kid"));
  EXPECT_FALSE(form_->isWindowModified());

  // NEW after a saved run still asks, since the results go.
  trigger("NEW1");
  EXPECT_EQ(new_questions_, 1);
  EXPECT_EQ(DesignState.DesignCount, 0);
  // An empty first part number shows that the result rows were wiped, not just their count.
  EXPECT_EQ(ResultsList.Designs[0].PartNumber[0], '\0');
  EXPECT_EQ(form_->windowTitle(), "KESTROVA INDUCTORS FOR POWER FILTER APPLICATIONS");

  next_file_ = saved.string();
  trigger("OPEN1");
  testing::expect_same_design(DesignState, *state);
  testing::expect_same_results(ResultsList, *results);
  EXPECT_FALSE(design_has_unsaved_changes());
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(FilesMenuTest, ARefusedFileIsReportedOnceAndChangesNothing) {
  run_design();
  next_file_ = (folder_ / "first.kid").string();
  trigger("SAVEAS1");
  const auto state = std::make_unique<DesignStateRecord>(DesignState);
  // A row of 100000 opening brackets goes far past the 16 levels the message names, so the reader
  // has to stop early instead of following the nesting down.
  const std::size_t depth = 100000;  // once a stack overflow that ended the program
  const struct {
    const char* Name;
    std::string Text;
    const char* Fault;
  } cases[] = {
      {"broken.kid", read_file(folder_ / "first.kid").substr(0, 500), ": it is truncated"},
      {"deep.kid", "{\"Format\": " + std::string(depth, '[') + std::string(depth, ']') + "}",
       ": it nests lists and objects more than 16 deep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path broken = folder_ / c.Name;
    // The unnamed stream closes at the end of this statement, so the text is on disk before OPEN
    // reads it.
    std::ofstream(broken) << c.Text;
    // Messages pile up over the cases, so each case counts from what was shown before it.
    const std::size_t shown = messages_.messages().size();
    next_file_ = broken.string();
    trigger("OPEN1");
    ASSERT_EQ(messages_.messages().size(), shown + 1);
    EXPECT_EQ(messages_.messages().back().Title, DesignFileErrorTitle);
    // Path and fault are searched for as one string: the message must name this very file,
    // directly followed by the reason.
    EXPECT_NE(messages_.messages().back().Text.find(broken.string() + c.Fault), std::string::npos)
        << messages_.messages().back().Text;
    testing::expect_same_design(DesignState, *state);
    EXPECT_TRUE(form_->windowTitle().contains("first.kid")) << "the open file stays the design's";
  }
}

TEST_F(FilesMenuTest, SavingOverAReadOnlyFileAsksFirst) {
  run_design();
  const fs::path kept = folder_ / "kept.kid";
  std::ofstream(kept) << "old";
  // The mode is changed after the write, since 0444 takes away the right that writing \"old\"
  // needed.
  fs::permissions(kept, fs::perms(0444));
  next_file_ = kept.string();

  replace_read_only_ = false;
  trigger("SAVEAS1");
  EXPECT_EQ(read_only_questions_, std::vector<std::string>{kept.string()});
  EXPECT_EQ(read_file(kept), "old");
  EXPECT_TRUE(messages_.messages().empty()) << "the user's no is no failure";
  EXPECT_FALSE(form_->windowTitle().contains("kept.kid"));

  replace_read_only_ = true;
  trigger("SAVEAS1");
  // The list is not cleared between the saves, so two entries mean one question for each.
  EXPECT_EQ(read_only_questions_.size(), 2u);
  EXPECT_EQ(read_file(kept), design_file_text());
  EXPECT_TRUE(form_->windowTitle().contains("kept.kid"));
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(FilesMenuTest, OpeningAFifoIsRefusedWithoutWaitingForAWriter) {
  const fs::path fifo = folder_ / "fifo.kid";
  // Opening a FIFO for reading normally blocks until somebody opens it for writing, which nobody
  // does here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  next_file_ = fifo.string();
  alarm(20);  // an open that waits for a writer ends the test instead of hanging it
  trigger("OPEN1");
  // The alarm belongs to the whole process; left running it would end a later test.
  alarm(0);
  ASSERT_EQ(messages_.messages().size(), 1u);
  EXPECT_EQ(messages_.messages()[0].Text,
            fifo.string() + ": cannot be read: it is not a regular file");
}

TEST_F(FilesMenuTest, UnsavedWorkIsDroppedOnlyAsTheUserAnswers) {
  struct Case {
    const char* Name;
    std::function<bool(FilesMenuTest&)> Act;  // true when the design was given up
    UnsavedAnswer Answer;
    bool GoesOn;
  };
  auto new_design = [](FilesMenuTest& t) {
    t.trigger("NEW1");
    return DesignState.DesignCount == 0;
  };
  auto open_design = [](FilesMenuTest& t) {
    t.trigger("OPEN1");
    // Reaching the file dialog counts as going on, even when no file is then given. Answering Save
    // would put SaveDesign into choices_ as well, so this check could not tell the two apart; the
    // table has no such row for OPEN.
    return !t.choices_.empty();
  };
  auto quit = [](FilesMenuTest& t) { return t.close_main_window(); };
  const Case cases[] = {
      {"new, cancel", new_design, UnsavedAnswer::Cancel, false},
      {"new, discard", new_design, UnsavedAnswer::Discard, true},
      {"new, save", new_design, UnsavedAnswer::Save, true},
      {"open, cancel", open_design, UnsavedAnswer::Cancel, false},
      {"open, discard", open_design, UnsavedAnswer::Discard, true},
      {"quit, cancel", quit, UnsavedAnswer::Cancel, false},
      {"quit, save", quit, UnsavedAnswer::Save, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The qualified call runs the base class's part only, so the same window, folder and replaced
    // dialogs serve all the cases. That is why the counters are set back by hand below.
    StateTest::SetUp();
    mark_design_clean("");
    run_design();
    choices_.clear();
    unsaved_questions_ = new_questions_ = 0;
    unsaved_answer_ = c.Answer;
    const fs::path target = folder_ / (std::string(c.Name) + ".kid");
    // A name is given only where a save is expected. Each case has its own, such as \"new,
    // save.kid\", so a file left by one case cannot satisfy another.
    next_file_ = c.Answer == UnsavedAnswer::Save ? target.string() : "";
    EXPECT_EQ(c.Act(*this), c.GoesOn);
    EXPECT_EQ(unsaved_questions_, 1);
    EXPECT_EQ(new_questions_, 0) << "one question is enough";
    EXPECT_EQ(fs::exists(target), c.Answer == UnsavedAnswer::Save);
  }
  // Nothing unsaved: quitting asks nothing.
  StateTest::SetUp();
  mark_design_clean("");
  unsaved_questions_ = 0;
  EXPECT_TRUE(close_main_window());
  EXPECT_EQ(unsaved_questions_, 0);
}

TEST_F(FilesMenuTest, OpenShowsTheDataTableAtTheSavedRowWhoseButtonExportsIt) {
  TDataForm1 table(form_.get());
  // The global points at a local window, so it has to be cleared again before this test returns.
  forms().DataForm1 = &table;
  run_design();
  DesignState.SelectedDesign = 6;
  next_file_ = (folder_ / "six.kid").string();
  trigger("SAVEAS1");
  trigger("NEW1");
  // NEW has moved the bar back to 0, so the 6 found after OPEN comes from the file and is not left
  // over from the run.
  EXPECT_EQ(table.ScrollBar1()->value(), 0);

  trigger("OPEN1");
  EXPECT_TRUE(table.isVisible());
  EXPECT_EQ(table.ScrollBar1()->value(), 6);
  EXPECT_EQ(DesignState.SelectedDesign, 6);

  choices_.clear();
  next_file_ = (folder_ / "six.csv").string();
  table.button("CsvBtn")->click();
  forms().DataForm1 = nullptr;
  EXPECT_EQ(choices_, std::vector<FileChoice>{FileChoice::SaveCsv});
  EXPECT_EQ(read_file(folder_ / "six.csv"), results_csv_text());
}

TEST_F(FilesMenuTest, ExportWritesTheRunsRowsAsTheCommandLineCsv) {
  next_file_ = (folder_ / "rows").string();
  trigger("EXPORTCSV1");
  ASSERT_EQ(messages_.messages().size(), 1u) << "nothing to export before a run";
  // The refusal comes before the file dialog, so the user is not asked for a name in vain.
  EXPECT_TRUE(choices_.empty());

  run_design();
  trigger("EXPORTCSV1");
  ASSERT_EQ(choices_, std::vector<FileChoice>{FileChoice::SaveCsv});
  EXPECT_EQ(read_file(folder_ / "rows.csv"), results_csv_text());
}

}  // namespace
}  // namespace kestrova::ui

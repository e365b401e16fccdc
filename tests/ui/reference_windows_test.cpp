// SPDX-License-Identifier: GPL-3.0-or-later
// The WIRE TABLES and KESTROVA CATALOG windows show what the command line
// reports, open from their menu items and buttons, sort and filter.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/cli_runner.h"
#include "platform/screen.h"
#include "state/messages.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"
#include "ui/AnalysisForm.h"
#include "ui/CatalogForm.h"
#include "ui/Kestro0.h"
#include "ui/WireTables.h"
#include "ui/design_document.h"
#include "ui/forms.h"

namespace kestrova::ui {
namespace {

using testing::run_cli;

// Checks the wire and catalog reference tables twice: as text and values against the JSON that the
// command line prints, and as windows that are sorted, filtered, measured and opened. The table
// functions and the windows take units and wire standard from global state, so a test sets these
// and calls apply_unit_labels before it builds a table or shows a window. The screen size is an
// override as well, and has to be set before a window is constructed; a test that needs another
// size replaces the one from SetUp.
class ReferenceWindowTest : public testing::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    platform::set_screen_size_for_layout(platform::ScreenSize{1280, 1024});
  }
  void TearDown() override { platform::set_screen_size_for_layout(std::nullopt); }
};

// The row of the table whose first cell reads `gauge`.
const std::vector<ReferenceCell>* row_of(const ReferenceTable& table, const std::string& gauge) {
  for (const auto& row : table.Rows)
    if (row[0].Text == gauge) return &row;
  // Null when no row matches, so callers check before using it. A found row points into the
  // caller's table and is valid only as long as that table.
  return nullptr;
}

TEST_F(ReferenceWindowTest, WireTableAgreesWithTheCommandLine) {
  // CliGauge is how the command line is asked for the wire and Shown is how the table writes it:
  // 0.5 is looked up as \"0.50\", 18 as \"# 18\".
  struct Case {
    std::uint8_t Standard;
    std::uint8_t Units;
    const char* CliStandard;
    const char* CliGauge;
    const char* Shown;
    std::size_t Rows;
  };
  const Case cases[] = {
      {AwgGauge, EnglishUnits, "awg", "0000", "# 0000", 54},
      {AwgGauge, EnglishUnits, "awg", "18", "# 18", 54},
      {SwgGauge, EnglishUnits, "swg", "30", "# 30", 50},
      {MetricGauge, MetricUnits, "metric", "0.5", "0.50", 40},
      {MetricGauge, MetricUnits, "metric", "1.6", "1.60", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    // wire_table_text takes no arguments, so standard and units have to be in place before it is
    // called.
    DesignState.WireGaugeStandard = c.Standard;
    DesignState.MeasurementUnits = c.Units;
    apply_unit_labels(c.Units, c.Standard);
    const ReferenceTable table = wire_table_text();
    EXPECT_EQ(table.Rows.size(), c.Rows);
    const auto* row = row_of(table, c.Shown);
    ASSERT_NE(row, nullptr);
    const auto cli = run_cli(std::string("wire --standard ") + c.CliStandard + " --by gauge " +
                             c.CliGauge + " --format json");
    ASSERT_EQ(cli.status, 0) << cli.err;
    const auto wire = nlohmann::json::parse(cli.out);
    const bool metric = c.Units == MetricUnits;
    // The command line reports in inches and per foot whatever the units are. The table shows
    // resistance per 1000 feet, or in metric per 1000 metres, which are 1000 / 0.3048 or about
    // 3280.84 feet.
    const double length = metric ? 25.4 : 1.0, per = metric ? 1000 / 0.3048 : 1000.0;
    const double weight = metric ? 453.6 * 1000 / 0.3048 : 1000.0;
    const double area = metric ? 5.067075e-4 : 1.0;
    // The order is that of the table's columns after the gauge; entry k is compared with column k
    // + 1.
    const std::pair<const char*, double> expected[] = {
        {"BareDiameter", length}, {"InsulatedDiameter", length}, {"MaxInsulatedDiameter", length},
        {"StrandArea", area},     {"OhmsPerFoot", per},          {"WeightPerFoot", weight}};
    for (std::size_t k = 0; k < std::size(expected); ++k) {
      const double value = wire[expected[k].first].get<double>() * expected[k].second;
      // The tolerance is relative above 1 and absolute below: a value of 250 may be off by 0.0025,
      // one of 0.04 by 0.00001.
      EXPECT_NEAR((*row)[k + 1].Value, value, 1e-5 * std::max(1.0, std::fabs(value)))
          << expected[k].first;
    }
  }
}

TEST_F(ReferenceWindowTest, CatalogAgreesWithTheCommandLineRowByRow) {
  for (auto [shape, name] : {std::pair{ECore, "ecore"}, std::pair{Composite, "composite"}}) {
    SCOPED_TRACE(name);
    const auto cli = run_cli(std::string("catalog --shape ") + name + " --format json");
    ASSERT_EQ(cli.status, 0) << cli.err;
    const auto rows = nlohmann::json::parse(cli.out);
    const ReferenceTable table = catalog_table_text(shape, catalog_listing(shape));
    // The loop below uses one index for both lists, so it must not start with unequal lengths.
    ASSERT_EQ(table.Rows.size(), rows.size());
    // These follow the table's columns from 2 on, after part number and material: AL is column 3,
    // CoreDim1 column 7 and Price column 10.
    const char* fields[] = {"InitialPerm", "AL",       "Ac",       "Lm",   "WindowArea",
                            "CoreDim1",    "CoreDim2", "CoreDim3", "Price"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // Row r is compared with row r, so the order of the parts is checked along with their
      // contents.
      EXPECT_EQ(table.Rows[r][0].Text, rows[r]["PartNumber"]) << r;
      EXPECT_EQ(table.Rows[r][1].Text, rows[r]["Material"]) << r;
      for (std::size_t k = 0; k < std::size(fields); ++k)
        EXPECT_FLOAT_EQ(table.Rows[r][k + 2].Value, rows[r][fields[k]].get<double>())
            << r << " " << fields[k];
    }
  }
}

TEST_F(ReferenceWindowTest, CatalogSortsByValueAndFiltersByMaterialAndSize) {
  TCatalogForm catalog;
  QTableWidget& table = *catalog.table();
  const int all = catalog.visible_rows();
  EXPECT_EQ(all, table.rowCount());
  table.sortByColumn(3, Qt::DescendingOrder);  // AL, as numbers
  // The cells are read back as numbers because a sort by text would put 9 above 10 and still look
  // ordered as text.
  for (int row = 1; row < table.rowCount(); ++row)
    ASSERT_GE(table.item(row - 1, 3)->text().toDouble(), table.item(row, 3)->text().toDouble())
        << row;

  catalog.material_list()->setCurrentText("-31");
  const int of_material = catalog.visible_rows();
  // More than none and fewer than all: the filter must both keep and hide something.
  EXPECT_GT(of_material, 0);
  EXPECT_LT(of_material, all);
  catalog.size_list()->setCurrentText("106");
  ASSERT_GT(catalog.visible_rows(), 0);
  for (int row = 0; row < table.rowCount(); ++row) {
    // Filtering hides rows and leaves them in the table, so rowCount still counts them. The rows
    // left must meet both filters, which shows that the size narrows the material's choice and
    // does not replace it.
    if (table.isRowHidden(row)) continue;
    EXPECT_EQ(table.item(row, 1)->text(), "-31");
    EXPECT_EQ(part_size(table.item(row, 0)->text().toStdString()), "106");
  }
  // A shape's value is also its index in the list. The handler is called directly, so the test
  // does not depend on which signal a change made by code sends.
  catalog.shape_list()->setCurrentIndex(ECore);
  catalog.ShapeListChange();
  EXPECT_EQ(catalog.material_list()->currentText(), "ALL") << "a new shape shows all its parts";
  EXPECT_TRUE(table.item(0, 0)->text().startsWith("E"));
}

// The number of decimals of a cell's text, -1 for one in exponent form.
int decimals_of(const std::string& text) {
  // Examples: \"1.52\" has its point at 1 and gives 4 - 1 - 1 = 2, \"40\" gives 0 and \"1e-05\"
  // gives -1.
  if (text.find_first_of("eE") != std::string::npos) return -1;
  const std::size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// Each numeric column of a reference table reads in one number form, the
// dimensions in the chosen units, the materials in their order, and the rows
// are as tall as their text.
TEST_F(ReferenceWindowTest, ReferenceTablesReadInOneFormAndTheChosenUnits) {
  for (auto [units, gauge] :
       {std::pair{EnglishUnits, AwgGauge}, std::pair{MetricUnits, MetricGauge},
        std::pair{EnglishUnits, SwgGauge}}) {
    DesignState.MeasurementUnits = units;
    DesignState.WireGaugeStandard = gauge;
    apply_unit_labels(units, gauge);
    for (const ReferenceTable& table :
         {wire_table_text(), catalog_table_text(Toroid, catalog_listing(Toroid))}) {
      // Column 0 holds the gauge or part number, which is a name and has no number form.
      for (std::size_t column = 1; column < table.Headers.size(); ++column) {
        // -2 means that no number has been seen yet; it has to differ from -1, which decimals_of
        // returns for exponent form.
        int form = -2;
        for (const auto& row : table.Rows) {
          const ReferenceCell& cell = row[column];
          // Cells of text and negative values take no part in the comparison.
          if (!cell.Numeric || cell.Value < 0) continue;
          const int decimals = decimals_of(cell.Text);
          EXPECT_GE(decimals, 0) << table.Headers[column] << ": " << cell.Text;
          // The first number sets the form for its column: after \"0.50\" a \"1.6\" would fail,
          // with one decimal against two.
          if (form == -2) form = decimals;
          EXPECT_EQ(decimals, form) << table.Headers[column] << ": " << cell.Text;
        }
      }
    }
  }

  // Metric: T12-11 is 0.060 x 0.120 x 0.050 in, 1.52 x 3.05 x 1.27 mm.
  apply_unit_labels(MetricUnits, MetricGauge);
  const ReferenceTable metric = catalog_table_text(Toroid, catalog_listing(Toroid));
  EXPECT_EQ(metric.Headers[7], "ID, mm");
  EXPECT_EQ(metric.Headers[9], "HT, mm");
  ASSERT_EQ(metric.Rows[0][0].Text, "T12-11");
  // 0.060 x 25.4 is 1.524 and 0.120 x 25.4 is 3.048, so these two cells also show the rounding to
  // two decimals.
  EXPECT_EQ(metric.Rows[0][7].Text, "1.52");
  EXPECT_EQ(metric.Rows[0][8].Text, "3.05");
  EXPECT_EQ(metric.Rows[0][9].Text, "1.27");

  // The open window follows a change of units when it comes back.
  apply_unit_labels(EnglishUnits, AwgGauge);
  TCatalogForm catalog;
  catalog.show_form();
  EXPECT_EQ(catalog.table()->horizontalHeaderItem(7)->text(), "ID, in.");
  catalog.hide();
  // The units change while the window is hidden, so its headings are out of date until it is shown
  // again.
  apply_unit_labels(MetricUnits, MetricGauge);
  // Another form is noted as activated in between, which makes the second show_form a return to
  // the catalog from elsewhere. The bare widget is the catalog's child and is deleted with it.
  Form elsewhere_form(*new QWidget(&catalog));
  elsewhere_form.note_activated();
  catalog.show_form();
  EXPECT_EQ(catalog.table()->horizontalHeaderItem(7)->text(), "ID, mm");

  QComboBox& materials = *catalog.material_list();
  ASSERT_GT(materials.count(), 2);
  // The comparison starts with items 1 and 2, leaving out item 0. mid(1) drops the leading sign,
  // so \"-31\" counts as 31 and the order is by number: as text, \"-18\" would come before \"-8\".
  for (int k = 2; k < materials.count(); ++k)
    EXPECT_LT(materials.itemText(k - 1).mid(1).toInt(), materials.itemText(k).mid(1).toInt())
        << materials.itemText(k - 1).toStdString() << " before "
        << materials.itemText(k).toStdString();

  TWireTables wires;
  const int text_height = QFontMetrics(wires.table()->font()).height();
  EXPECT_LE(wires.table()->rowHeight(0), text_height + 6);
  EXPECT_LE(catalog.table()->rowHeight(0), text_height + 6);
}

// On the smallest screen both windows show every column without a sideways
// scroll, also after a sort: at nine tenths of 1024 pixels the catalog's PRICE
// column was cut, and the sort indicator's room on every heading pushed the
// wire table's WEIGHT column out.
TEST_F(ReferenceWindowTest, EveryColumnShowsOnTheSmallestScreen) {
  platform::set_screen_size_for_layout(platform::ScreenSize{1024, 768});
  TCatalogForm catalog;
  TWireTables wires;
  for (QWidget* window : {static_cast<QWidget*>(&catalog), static_cast<QWidget*>(&wires)}) {
    const std::string name = window->windowTitle().toStdString();
    QTableWidget& table = *window->findChild<QTableWidget*>();
    window->show();
    // Column and viewport widths are final only after the pending layout events have run.
    QApplication::processEvents();
    // -1 measures the window as it opens, 3 measures it again after a click on the heading of
    // column 3.
    for (int sorted : {-1, 3}) {
      if (sorted >= 0) {
        QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(table.horizontalHeader()->sectionViewportPosition(sorted) + 5, 5));
        QApplication::processEvents();
        // Without this a click that missed would measure the unsorted table a second time and
        // pass.
        ASSERT_EQ(table.horizontalHeader()->sortIndicatorSection(), sorted) << name;
      }
      int columns = 0;
      for (int c = 0; c < table.columnCount(); ++c) columns += table.columnWidth(c);
      // Columns no wider than the viewport in total leave nothing to scroll sideways.
      EXPECT_LE(columns, table.viewport()->width()) << name << " sorted by " << sorted;
    }
    EXPECT_GE(window->frameGeometry().left(), 0) << name;
    EXPECT_LE(window->frameGeometry().right(), 1024) << name;
  }
}

// Both windows open centred across the screen: at 1024 pixels the catalog's
// filter row is wider than its columns, and the window grew to the right of
// the place worked out for the columns alone.
TEST_F(ReferenceWindowTest, BothWindowsOpenCentredAcrossTheScreen) {
  for (const int width : {1024, 1280, 1920}) {
    // Integer arithmetic gives 768, 960 and 1440 as the heights.
    platform::set_screen_size_for_layout(platform::ScreenSize{width, width * 3 / 4});
    TCatalogForm catalog;
    TWireTables wires;
    for (QWidget* window : {static_cast<QWidget*>(&catalog), static_cast<QWidget*>(&wires)}) {
      window->show();
      QApplication::processEvents();
      const QRect place = window->geometry();
      // One pixel is allowed for halving odd widths: a window 901 wide at 61 has its middle at 61
      // + 450 = 511, while that of a 1024 screen is 512.
      EXPECT_LE(std::abs(place.left() + place.width() / 2 - width / 2), 1)
          << window->windowTitle().toStdString() << " at " << place.left() << " of width "
          << place.width() << " on a screen " << width << " wide";
      // A window squeezed below what its contents need could be centred too, so its width is
      // checked as well.
      EXPECT_GE(place.width(), window->minimumSizeHint().width());
    }
  }
}

TEST_F(ReferenceWindowTest, BothWindowsOpenFromTheirMenuItemsAndButtons) {
  mark_design_clean("");
  TMainForm main;
  // The main window is never shown here, so isVisible would be false for each of its buttons;
  // isHidden tells whether this one was hidden on purpose.
  EXPECT_FALSE(main.button("CATALOG")->isHidden());
  const struct {
    const char* Item;
    const char* Button;
    const char* Window;
  } routes[] = {{"WIRETABLESm", "WIRE", "WireTables"},
                {"KESTROVACATALOG1", "CATALOG", "KestrovaCatalog"}};
  for (const auto& route : routes) {
    SCOPED_TRACE(route.Window);
    main.menu_item(route.Item)->trigger();
    // Found by object name among the main window's children, so the item must have made the window
    // by now.
    QWidget* window = main.findChild<QWidget*>(route.Window);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    window->hide();
    main.button(route.Button)->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(main.findChildren<QWidget*>(route.Window).size(), 1) << "made once, shown again";
  }
}

TEST_F(ReferenceWindowTest, DoubleClickOpensTheAnalysisWindowOnThatPart) {
  testing::MessageRecorder messages;
  TCatalogForm catalog;
  catalog.table()->sortByColumn(0, Qt::DescendingOrder);
  // Read after the sort: row 2 means the row as shown, and the handler has to find the same part
  // from it.
  const QString part = catalog.table()->item(2, 0)->text();
  catalog.TableDoubleClick(2);
  EXPECT_EQ(messages.messages().size(), 1u) << "no analysis window: the user is told";

  // A design analysed before: the part double-clicked must not stand over its report.
  TAnalysis analysis;
  const char* fields[10] = {"T106-31", "1", "# 18", "40", "5", "12", "5", "100", "55", "1"};
  for (int k = 0; k < 10; ++k) analysis.field(k)->setText(fields[k]);
  analysis.button("Button_OK")->click();
  // The report has to exist first, or the check at the end that it is gone would prove nothing.
  ASSERT_TRUE(analysis.analysed());
  forms().Analysis = &analysis;
  catalog.show();
  // The click position below is taken from the laid-out table, which needs the window on the
  // screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&catalog));
  QTableWidget& table = *catalog.table();
  ASSERT_EQ(table.item(2, 0)->text(), part);
  // The rectangle is in the viewport's coordinates, so the mouse events go to the viewport and not
  // to the table.
  const QPoint at = table.visualItemRect(table.item(2, 0)).center();
  // A double-click as a window system delivers it: a click, then a second
  // press followed by its double-click event (QTest's double-click alone does
  // not send that second press, which the view needs).
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
  QTest::mousePress(table.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);
  // The global must not outlive the local analysis window it points at.
  forms().Analysis = nullptr;
  EXPECT_TRUE(analysis.isVisible());
  EXPECT_EQ(analysis.field(0)->text(), part);
  EXPECT_FALSE(analysis.analysed()) << "the previous design's report stood under the new part";
  // Still the one message from before: with an analysis window present the double-click reports
  // nothing.
  EXPECT_EQ(messages.messages().size(), 1u);
}

}  // namespace
}  // namespace kestrova::ui

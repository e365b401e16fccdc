// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_runner.h"

namespace kestrova {
namespace {

using testing::run_cli;

TEST(MaterialCli, DcBiasCurveAsJson) {
  const auto result = run_cli("material -31 --curve dc-bias --format json");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto points = nlohmann::json::parse(result.out);
  // Without --points the curve has 60 points, the first at 3 and the last at 350. The last check
  // compares only these two ends, so it does not prove that the curve falls at every step between
  // them.
  ASSERT_EQ(points.size(), 60u);
  EXPECT_EQ(points[0].at("x"), 3.0);
  EXPECT_EQ(points[59].at("x"), 350.0);
  EXPECT_LE(points[59].at("y").get<double>(), points[0].at("y").get<double>());
}

TEST(MaterialCli, CurvesAsTextAndCsv) {
  const auto text = run_cli("material -57 --curve core-loss --frequency 1000 --points 5");
  ASSERT_EQ(text.status, 0) << text.err;
  // rfind with position 0 can match only at the start, which makes this a test for a prefix.
  EXPECT_EQ(text.out.rfind("peak AC flux (G)", 0), 0u) << text.out;
  EXPECT_NE(text.out.find("core loss (mW/cm3)"), std::string::npos);

  const auto csv = run_cli("material -57 --curve frequency --points 3 --format csv");
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out.rfind("frequency (Hz),effective permeability\n1000,", 0), 0u) << csv.out;
  // One header line and three points, each ending in a newline, make 4.
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 4);
}

TEST(MaterialCli, DataHoldsTheMaterialRecords) {
  const auto result = run_cli("material -31 --data --format json");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto data = nlohmann::json::parse(result.out);
  EXPECT_EQ(data.at("Designation"), "-31");
  // The same initial permeability is also held by the AC flux limit record checked below, and the
  // two must agree on 60.
  EXPECT_EQ(data.at("CatalogMaterial").at("InitialPerm"), 60.0);
  EXPECT_EQ(data.at("DcBiasCurve").at("FitForm"), 7143);
  EXPECT_EQ(data.at("DcBiasCurve").at("Coefficients").size(), 11u);
  EXPECT_EQ(data.at("AcFluxLimit").at("InitialPerm"), 60.0);
  for (const char* record : {"AcFluxCurve", "FrequencyCurve", "CoreLossCoeffs", "AgingCoeffs"})
    EXPECT_TRUE(data.contains(record)) << record;

  // A composite material has no AC, loss or aging records of its own.
  const auto composite = nlohmann::json::parse(run_cli("material -181 --data --format json").out);
  EXPECT_TRUE(composite.contains("DcBiasCurve"));
  // FrequencyCurve is in the list above but not in this one, so nothing is claimed here about a
  // composite's frequency curve.
  for (const char* record : {"AcFluxCurve", "CoreLossCoeffs", "AgingCoeffs"})
    EXPECT_FALSE(composite.contains(record)) << record;
}

TEST(MaterialCli, AgingAsJson) {
  const auto result = run_cli(
      "aging --material -57 --bac 300 --frequency 100000 --ac 1 --ambient 55 --loss-mw 2000 "
      "--surface 30 --volume 5 --exponent 0.833 --format json");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto aging = nlohmann::json::parse(result.out);
  ASSERT_EQ(aging.at("LossPoints").size(), 32u);
  ASSERT_EQ(aging.at("TemperaturePoints").size(), 32u);
  // Both curves share one x axis; the sixth point stands as a sample for it.
  EXPECT_EQ(aging.at("LossPoints")[5].at("x"), aging.at("TemperaturePoints")[5].at("x"));
  const double t115 = aging.at("TimeTo115PercentLoss").get<double>();
  // The 115 percent time must lie after the first plotted point, and the life limit may equal that
  // time but not come before it.
  EXPECT_GT(t115, aging.at("LossPoints")[0].at("x").get<double>());
  EXPECT_GE(aging.at("LifeLimit").get<double>(), t115);
}

// Two kinds of failure are kept apart: a known material that lacks the requested curve exits 1
// with a plain line, while a material that does not exist is a usage error with status 2 and the
// program's name in front.
TEST(MaterialCli, MissingCurveExitsOne) {
  const auto result = run_cli("material -181 --curve ac-flux");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "no ac-flux curve for -181\n");

  const auto unknown = run_cli("material -99 --curve ac-flux");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "kestrova-cli: unknown material -99\n");
}

TEST(MaterialCli, BadInputIsAUsageError) {
  // Holds every option of a valid command except --loss-mw. The cases below can add a bad loss,
  // add a good loss with a format the command refuses, or use the text as it is to leave the loss
  // out.
  const std::string aging =
      "aging --material -57 --bac 300 --frequency 1e5 --ac 1 --ambient 55 --surface 30 "
      "--volume 5 --exponent 0.833 ";
  // The elements are all spelled as std::string because the list needs one type, and the aging
  // cases are already strings. For --points, 61 is one more than the 60 points a curve has by
  // default, and 0 asks for none.
  for (const std::string& args : {
           std::string("material -99 --curve dc-bias"),
           std::string("material -31 --curve dc-bias --points 61"),
           std::string("material -31 --curve dc-bias --points 0"),
           std::string("material -31 --curve permeability"),
           std::string("material -31"),
           std::string("material -31 --curve dc-bias --data"),
           std::string("material -31 --data --format csv"),
           std::string("material -31 --curve core-loss --frequency fast"),
           std::string("material -31 --curve dc-bias --frequency 1000"),
           aging + "--loss-mw 0",
           aging + "--loss-mw -5",
           aging + "--loss-mw 2000 --format csv",
           aging,
       }) {
    testing::expect_usage_error(args);
  }
}

}  // namespace
}  // namespace kestrova

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kestrova::testing {

struct CliResult {
  int status;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs the built kestrova-cli with `args` (shell words) and captures its streams.
// `before` goes in front of the program in the shell command: a wrapper such as
// "timeout 10 ", or shell commands that end in "; ".
inline CliResult run_cli(const std::string& args, const std::string& before = "") {
  char err_path[] = "/tmp/kestrova-cli-err-XXXXXX";
  const int err_fd = mkstemp(err_path);
  if (err_fd >= 0) close(err_fd);
  const std::string command =
      before + "'" + KESTROVA_CLI_PATH + "' " + args + " 2>'" + err_path + "' </dev/null";

  CliResult result{-1, {}, {}};
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
      result.out.append(buffer, count);
    const int status = pclose(pipe);
    if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  }
  std::ifstream err_file(err_path);
  std::ostringstream err;
  err << err_file.rdbuf();
  result.err = err.str();
  std::remove(err_path);
  return result;
}

// A usage error: exit status 2, nothing on stdout and one line on stderr.
inline void expect_usage_error(const std::string& args) {
  const CliResult result = run_cli(args);
  EXPECT_EQ(result.status, 2) << args;
  EXPECT_EQ(result.out, "") << args;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << args << ": " << result.err;
}

}  // namespace kestrova::testing

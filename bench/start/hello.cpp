// SPDX-License-Identifier: GPL-3.0-or-later
// A program that only says hello, linked with the libraries kestrova-cli links:
// the least a one-shot command can cost to start (bench/start_bench.sh).
#include <cstdio>

int main() {
  std::puts("hello");
  return 0;
}

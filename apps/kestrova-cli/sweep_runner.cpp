// SPDX-License-Identifier: GPL-3.0-or-later
// Sweep points run in forked worker processes. The engine keeps its state in
// program-wide records and routine statics, as the desktop program's one thread
// wants it; a process per worker isolates all of it, including state added to
// the engine later, without the engine knowing about workers at all.
#include "sweep_runner.h"

#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "analysis/engine_scope.h"
#include "catalog/catalog_lookup.h"
#include "engine/design_driver.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova::cli {

namespace {

bool is_design(const DesignResult& row) {
  return std::strcmp(row.PartNumber, TerminatorPartNumber) != 0;
}

SweepPick pick_at(int row) {
  return {ResultsList.Designs[row], ResultsList.Wires[row], ResultsList.Dims[row]};
}

void take_picks(PointOutcome& outcome) {
  const int count = outcome.DesignCount;
  int lowest_loss = -1, lowest_price = -1;
  for (int row = 0; row < count; ++row) {
    const DesignResult& r = ResultsList.Designs[row];
    if (!is_design(r)) continue;
    const float loss = r.CoreLoss + r.CopperLoss;
    if (lowest_loss < 0 || loss < ResultsList.Designs[lowest_loss].CoreLoss +
                                      ResultsList.Designs[lowest_loss].CopperLoss)
      lowest_loss = row;
    // A price of -1 means the material has no price row: not a cheap core.
    if (r.Price >= 0 && (lowest_price < 0 || r.Price < ResultsList.Designs[lowest_price].Price))
      lowest_price = row;
  }
  if (count > 0) outcome.First = pick_at(0);
  if (lowest_loss >= 0) outcome.LowestLoss = pick_at(lowest_loss);
  if (lowest_price >= 0) outcome.LowestPrice = pick_at(lowest_price);
}

// --- Passing outcomes from a worker to the parent -------------------------

static_assert(std::is_trivially_copyable_v<SweepPick>);

void put_bytes(std::string& out, const void* data, std::size_t size) {
  out.append(static_cast<const char*>(data), size);
}
void put_u32(std::string& out, std::uint32_t value) { put_bytes(out, &value, sizeof value); }
void put_text(std::string& out, const std::string& text) {
  put_u32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}
void put_pick(std::string& out, const std::optional<SweepPick>& pick) {
  out += pick ? '\1' : '\0';
  if (pick) put_bytes(out, &*pick, sizeof *pick);
}

struct Reader {
  const char* Data;
  std::size_t Size, At = 0;
  void bytes(void* target, std::size_t size) {
    if (At + size > Size) throw std::runtime_error("sweep worker sent a short record");
    std::memcpy(target, Data + At, size);
    At += size;
  }
  std::uint32_t u32() {
    std::uint32_t value = 0;
    bytes(&value, sizeof value);
    return value;
  }
  std::string text() {
    std::string value(u32(), '\0');
    bytes(value.data(), value.size());
    return value;
  }
  std::optional<SweepPick> pick() {
    char present = 0;
    bytes(&present, 1);
    if (!present) return std::nullopt;
    SweepPick value;
    bytes(&value, sizeof value);
    return value;
  }
};

// A frame: its length, the point index, then the outcome.
std::string encode(std::uint32_t point, const PointOutcome& o) {
  std::string body;
  put_u32(body, point);
  put_u32(body, static_cast<std::uint32_t>(o.DesignCount));
  put_pick(body, o.First);
  put_pick(body, o.LowestLoss);
  put_pick(body, o.LowestPrice);
  put_text(body, o.Refusal);
  put_u32(body, static_cast<std::uint32_t>(o.Messages.size()));
  for (const SweepMessage& m : o.Messages) {
    put_text(body, m.Title);
    put_text(body, m.Text);
  }
  put_text(body, o.Rendered);
  std::string frame;
  put_u32(frame, static_cast<std::uint32_t>(body.size()));
  return frame + body;
}

std::uint32_t decode(const char* data, std::size_t size, PointOutcome& o) {
  Reader in{data, size};
  const std::uint32_t point = in.u32();
  o.DesignCount = static_cast<std::int32_t>(in.u32());
  o.First = in.pick();
  o.LowestLoss = in.pick();
  o.LowestPrice = in.pick();
  o.Refusal = in.text();
  o.Messages.resize(in.u32());
  for (SweepMessage& m : o.Messages) {
    m.Title = in.text();
    m.Text = in.text();
  }
  o.Rendered = in.text();
  return point;
}

bool write_all(int fd, const std::string& data) {
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Every catalog table builds its cached rows before the workers are forked, so
// they share them instead of building them once each.
void build_catalog_rows() {
  build_catalog_cache();
  reset_catalog_state();
}

struct Worker {
  pid_t Pid = -1;
  int Fd = -1;
  std::string Pending;
};

PointOutcome finished_point(std::size_t point,
                            const std::function<DesignOptions(std::size_t)>& options_of,
                            const PointFinisher& finish) {
  PointOutcome outcome = run_point(options_of(point));
  if (finish) finish(point, outcome);
  return outcome;
}

[[noreturn]] void worker_main(int fd, std::atomic<std::size_t>* next, std::size_t count,
                              const std::function<DesignOptions(std::size_t)>& options_of,
                              const PointFinisher& finish) {
  for (;;) {
    const std::size_t point = next->fetch_add(1);
    if (point >= count) break;
    const PointOutcome outcome = finished_point(point, options_of, finish);
    if (!write_all(fd, encode(static_cast<std::uint32_t>(point), outcome))) _exit(1);
  }
  _exit(0);
}

}  // namespace

PointOutcome run_point(const DesignOptions& options) {
  PointOutcome outcome;
  const EngineScope scope([&outcome](const std::string& text, const std::string& title) {
    outcome.Messages.push_back({title, text});
  });
  try {
    apply_design_options(options);
    run_auto_design();
    outcome.DesignCount = DesignState.DesignCount;
    take_picks(outcome);
  } catch (const UsageError& refusal) {
    outcome.Refusal = refusal.what();
  }
  return outcome;
}

int available_cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

std::vector<PointOutcome> run_points(std::size_t count,
                                     const std::function<DesignOptions(std::size_t)>& options_of,
                                     int workers, const PointFinisher& finish,
                                     const std::function<void(std::size_t)>& progress) {
  if (workers > static_cast<int>(count)) workers = static_cast<int>(count);
  if (workers <= 1) {
    std::vector<PointOutcome> outcomes(count);
    for (std::size_t point = 0; point < count; ++point) {
      outcomes[point] = finished_point(point, options_of, finish);
      progress(point + 1);
    }
    return outcomes;
  }

  build_catalog_rows();
  // The next point to take, shared by the workers: each takes one at a time, so
  // slow points do not leave the other workers idle at the end.
  void* shared = mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::runtime_error("cannot share memory with sweep workers");
  auto* next = new (shared) std::atomic<std::size_t>(0);
  std::fflush(nullptr);  // a worker must not write the parent's buffered output again

  std::vector<Worker> pool;
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (pipe(fds) != 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(fds[0]);
      for (const Worker& other : pool) ::close(other.Fd);
      worker_main(fds[1], next, count, options_of, finish);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      break;
    }
    pool.push_back({pid, fds[0], {}});
  }
  if (pool.empty()) {
    munmap(shared, sizeof(std::atomic<std::size_t>));
    throw std::runtime_error("cannot start sweep workers");
  }

  // Made after the forks, so that no worker starts with a copy of it.
  std::vector<PointOutcome> outcomes(count);
  std::vector<bool> done(count, false);
  std::size_t finished = 0;
  std::vector<pollfd> polls;
  for (;;) {
    polls.clear();
    for (const Worker& worker : pool)
      if (worker.Fd >= 0) polls.push_back({worker.Fd, POLLIN, 0});
    if (polls.empty()) break;
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("lost the sweep workers");
    }
    for (Worker& worker : pool) {
      if (worker.Fd < 0) continue;
      bool ready = false;
      for (const pollfd& p : polls) ready = ready || (p.fd == worker.Fd && p.revents);
      if (!ready) continue;
      char buffer[65536];
      const ssize_t n = ::read(worker.Fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(worker.Fd);
        worker.Fd = -1;
        continue;
      }
      worker.Pending.append(buffer, static_cast<std::size_t>(n));
      std::size_t at = 0;
      while (worker.Pending.size() - at >= 4) {
        std::uint32_t length = 0;
        std::memcpy(&length, worker.Pending.data() + at, 4);
        if (worker.Pending.size() - at - 4 < length) break;
        PointOutcome outcome;
        const std::uint32_t point = decode(worker.Pending.data() + at + 4, length, outcome);
        at += 4 + length;
        if (point < count && !done[point]) {
          outcomes[point] = std::move(outcome);
          done[point] = true;
          progress(++finished);
        }
      }
      worker.Pending.erase(0, at);
    }
  }
  for (const Worker& worker : pool) waitpid(worker.Pid, nullptr, 0);
  munmap(shared, sizeof(std::atomic<std::size_t>));

  // A worker that died on a point (a crash in its run) took that point with it;
  // the other points are whole, so only that one is marked.
  for (std::size_t point = 0; point < count; ++point)
    if (!done[point]) outcomes[point].Refusal = "the design run of this point stopped abnormally";
  return outcomes;
}

}  // namespace kestrova::cli

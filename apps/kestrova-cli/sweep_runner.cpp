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

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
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

// The terminator row is known by its part number alone; take_picks leaves it out of the loss and
// price comparisons.
bool is_design(const DesignResult& row) {
  return std::strcmp(row.PartNumber, TerminatorPartNumber) != 0;
}

// The three lists run in parallel: one row number gives the result, wire and dimensions of the
// same design.
SweepPick pick_at(int row) {
  return {ResultsList.Designs[row], ResultsList.Wires[row], ResultsList.Dims[row]};
}

// Makes one pass over the first DesignCount rows and keeps row numbers, with -1 for none found
// yet. The comparisons are strict, so the earliest row wins a tie: losses 3, 2, 2 pick row 1.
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

// Values travel in this machine's own byte order and struct layout. That works because a worker is
// a fork of the parent, so both ends agree on them.
void put_bytes(std::string& out, const void* data, std::size_t size) {
  out.append(static_cast<const char*>(data), size);
}
void put_u32(std::string& out, std::uint32_t value) { put_bytes(out, &value, sizeof value); }
void put_text(std::string& out, const std::string& text) {
  put_u32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}
// One flag byte, then the raw struct only when there is one. Reader::pick takes the same two
// steps.
void put_pick(std::string& out, const std::optional<SweepPick>& pick) {
  out += pick ? '\1' : '\0';
  if (pick) put_bytes(out, &*pick, sizeof *pick);
}

// A cursor over one frame's body. The other reads all go through bytes, whose length check makes a
// truncated body throw instead of reading past the end.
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
  // Nothing in the frame names its fields, so decode must read them in exactly this order; a field
  // added here needs its twin there.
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
  // The length leaves out its own four bytes, as read_frames expects: a 30-byte body makes a
  // 34-byte frame.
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

// A pipe may take only part of the data, so the loop goes on from where the last write stopped. An
// interrupted call is tried again; other errors give false.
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

// Used by the workers and by the in-process loop of run_points, so a point is treated alike in
// both.
PointOutcome finished_point(std::size_t point,
                            const std::function<DesignOptions(std::size_t)>& options_of,
                            const PointFinisher& finish) {
  PointOutcome outcome = run_point(options_of(point));
  if (finish) finish(point, outcome);
  return outcome;
}

// As the largest size_t it also fails the test point < count_ in lose, so an idle slot needs no
// test of its own there.
constexpr std::size_t NoPoint = static_cast<std::size_t>(-1);

// Shared by the parent and its workers: the next point to take (each worker
// takes one at a time, so slow points do not leave the others idle at the end)
// and the point each worker slot is running, which the parent reads when it
// loses the worker.
class SharedState {
 public:
  // Entry 0 is the next-point counter and the worker slots follow it: 4 workers need 5 entries.
  explicit SharedState(int slots) : count_(1 + static_cast<std::size_t>(slots)) {
    // MAP_SHARED keeps these pages common after fork. In ordinary memory each worker would count
    // on a copy of its own, and all would run the same points.
    void* memory =
        mmap(nullptr, bytes(), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("cannot share memory with sweep workers");
    atoms_ = static_cast<std::atomic<std::size_t>*>(memory);
    new (&atoms_[0]) std::atomic<std::size_t>(0);
    for (std::size_t k = 1; k < count_; ++k) new (&atoms_[k]) std::atomic<std::size_t>(NoPoint);
  }
  ~SharedState() { munmap(atoms_, bytes()); }
  SharedState(const SharedState&) = delete;
  SharedState& operator=(const SharedState&) = delete;

  std::atomic<std::size_t>& next() { return atoms_[0]; }
  std::atomic<std::size_t>& running(int slot) { return atoms_[1 + static_cast<std::size_t>(slot)]; }

 private:
  std::size_t bytes() const { return count_ * sizeof(std::atomic<std::size_t>); }
  std::size_t count_;
  std::atomic<std::size_t>* atoms_ = nullptr;
};

// Runs the points it was handed, then takes more from the shared counter. The handed points were
// counted when they were first taken, so they do not pass through the counter again.
[[noreturn]] void worker_main(int fd, SharedState* shared, int slot,
                              const std::vector<std::size_t>& first, std::size_t count,
                              const std::function<DesignOptions(std::size_t)>& options_of,
                              const PointFinisher& finish) {
  std::atomic<std::size_t>& running = shared->running(slot);
  auto run = [&](std::size_t point) {
    // Set before the run and cleared only once the whole frame is written, so a worker lost in
    // between leaves its point where lose finds it.
    running = point;
    const PointOutcome outcome = finished_point(point, options_of, finish);
    if (!write_all(fd, encode(static_cast<std::uint32_t>(point), outcome))) _exit(1);
    running = NoPoint;
  };
  for (const std::size_t point : first) run(point);
  for (;;) {
    // The counter may pass count, by one for each worker that finds nothing left: 10 points and 3
    // workers without losses end at 13.
    const std::size_t point = shared->next().fetch_add(1);
    if (point >= count) break;
    run(point);
  }
  // _exit runs no destructors or exit handlers, so the child does not tear down the pool it
  // inherited from the parent.
  _exit(0);
}

using Clock = std::chrono::steady_clock;

// Pending holds bytes that do not yet make a whole frame. LastSign, from which silence is
// measured, starts at the fork and moves with each read that brings data.
struct Worker {
  pid_t Pid = -1;
  int Fd = -1;
  int Slot = 0;
  std::string Pending;
  Clock::time_point LastSign;
};

std::string exit_text(int status) {
  if (WIFSIGNALED(status)) return message_text("killed by signal %d", WTERMSIG(status));
  if (WIFEXITED(status)) return message_text("exited with status %d", WEXITSTATUS(status));
  return "stopped";
}

// The parent's side of a parallel sweep: the pool, the outcomes that came in
// ahead of their turn, and the workers lost on the way.
class WorkerPool {
 public:
  // The callbacks are held by reference and must outlive the pool. If a spawn fails, the sweep
  // goes on with the workers already started; only an empty pool is an error.
  WorkerPool(std::size_t count, const std::function<DesignOptions(std::size_t)>& options_of,
             int workers, const PointFinisher& finish, const PointSink& sink,
             const std::function<void(std::size_t)>& progress)
      : count_(count),
        options_of_(options_of),
        finish_(finish),
        sink_(sink),
        progress_(progress),
        shared_(workers),
        done_(count, false),
        limit_(worker_silence_limit()) {
    // More losses than this are no passing fault but a sweep that cannot run.
    spawn_budget_ = 2 * static_cast<std::size_t>(workers) + 16;
    for (int slot = 0; slot < workers; ++slot)
      if (!spawn(slot, {})) break;
    if (pool_.empty()) throw std::runtime_error("cannot start sweep workers");
  }

  // Workers are still here when an exception, for instance from the sink, cut run short.
  ~WorkerPool() {
    for (Worker& worker : pool_) end(worker);
  }

  // Runs until every point is done and every worker has ended: a worker that
  // neither ends nor finishes a point counts as lost, even with no point left.
  std::vector<std::string> run() {
    while (finished_ < count_ || !pool_.empty()) {
      // Either adds a worker or throws, so the poll below always has a pipe to watch.
      if (pool_.empty()) restart_missing();
      wait_for_workers();
    }
    return losses_;
  }

 private:
  // Forks a worker and keeps the read end of its pipe. The child finds first in its copy of
  // memory, so nothing has to be sent to it. On false, pool_ is unchanged.
  bool spawn(int slot, const std::vector<std::size_t>& first) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);  // a worker must not write the parent's buffered output again
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(fds[0]);
      for (const Worker& other : pool_) ::close(other.Fd);
      worker_main(fds[1], &shared_, slot, first, count_, options_of_, finish_);
    }
    ::close(fds[1]);
    // The write end had to be closed here first: while the parent held it open, the worker's exit
    // would not show as end of file.
    if (pid < 0) {
      ::close(fds[0]);
      return false;
    }
    pool_.push_back({pid, fds[0], slot, {}, Clock::now()});
    return true;
  }

  // SIGKILL is followed by waitpid so that no zombie stays behind. With both fields at -1, a
  // second call does nothing.
  static void end(Worker& worker) {
    if (worker.Fd >= 0) ::close(worker.Fd);
    worker.Fd = -1;
    if (worker.Pid > 0) {
      kill(worker.Pid, SIGKILL);
      waitpid(worker.Pid, nullptr, 0);
    }
    worker.Pid = -1;
  }

  // Accepts outcomes in any order and passes them on without gaps. If points 1 and 2 come first
  // they wait in early_; when 0 arrives, the loop hands on 0, 1 and 2, and emitted_ becomes 3.
  void deliver(std::size_t point, PointOutcome&& outcome) {
    // The first outcome of a point stands. A repeat is not counted, so finished_ cannot pass
    // count_.
    if (point >= count_ || done_[point]) return;
    done_[point] = true;
    progress_(++finished_);
    early_.emplace(point, std::move(outcome));
    for (auto next = early_.begin(); next != early_.end() && next->first == emitted_;
         next = early_.begin()) {
      sink_(next->first, next->second);
      early_.erase(next);
      ++emitted_;
    }
  }

  // One read may bring several frames or part of one. Given 50 bytes that start with a 30-byte
  // body, 34 are used up, and the other 16 stay in Pending if their frame is longer.
  void read_frames(Worker& worker) {
    std::size_t at = 0;
    while (worker.Pending.size() - at >= 4) {
      std::uint32_t length = 0;
      std::memcpy(&length, worker.Pending.data() + at, 4);
      if (worker.Pending.size() - at - 4 < length) break;
      PointOutcome outcome;
      const std::uint32_t point = decode(worker.Pending.data() + at + 4, length, outcome);
      at += 4 + length;
      deliver(point, std::move(outcome));
    }
    worker.Pending.erase(0, at);
  }

  // Ends a worker that is gone or silent, reports it, and starts a replacement
  // in its slot that first runs the point it was running.
  void lose(std::size_t index, pid_t pid, const std::string& how) {
    // Taken out of the pool first, so that the replacement's child does not go through a dead
    // worker's entry in spawn.
    Worker worker = std::move(pool_[index]);
    pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(index));
    // Reads the mark and clears it in one step, so the replacement does not inherit it.
    const std::size_t point = shared_.running(worker.Slot).exchange(NoPoint);
    std::string line = "sweep worker " + std::to_string(pid) + " " + how;
    std::vector<std::size_t> again;
    if (point < count_ && !done_[point]) {
      line += message_text(" during point %zu", point + 1);
      // The first loss counts 1 and the point runs again. The second counts 2, and a refusal is
      // delivered in its place; without it the sink would wait at this point forever.
      if (++losses_of_[point] < 2) {
        again.push_back(point);
        line += ", which ran again";
      } else {
        PointOutcome stopped;
        stopped.Refusal = "the design run of this point stopped abnormally";
        deliver(point, std::move(stopped));
        line += ", which is marked as stopped";
      }
    }
    losses_.push_back(line);
    const bool untaken = shared_.next().load() < count_;
    if ((!again.empty() || untaken) && spawn_budget_ > 0) {
      --spawn_budget_;
      // A failed start is tolerated here: if the pool runs empty with points left, restart_missing
      // tries again.
      spawn(worker.Slot, again);
    }
  }

  // Every worker is gone with points not done (points taken by a worker that was
  // lost before it said which, or no replacement could start): run them afresh.
  void restart_missing() {
    // Lists only points below the counter, as the new worker takes the later ones from the counter
    // itself. With 0, 1 and 3 done and the counter at 5, the list is 2 and 4.
    std::vector<std::size_t> missing;
    for (std::size_t point = 0; point < count_; ++point)
      if (!done_[point] && point < shared_.next().load()) missing.push_back(point);
    if (spawn_budget_ == 0 || !spawn(0, missing))
      throw std::runtime_error("the sweep workers keep failing; " +
                               std::to_string(count_ - finished_) + " points did not run");
    --spawn_budget_;
  }

  void wait_for_workers() {
    const Clock::time_point now = Clock::now();
    // Finds the nearest silence deadline: with a limit of 60 s, a worker quiet for 45 s leaves 15
    // s. An overdue one gives zero, since a negative timeout would make poll wait without end.
    Clock::duration wait = limit_;
    for (const Worker& worker : pool_)
      wait = std::min<Clock::duration>(
          wait, std::max<Clock::duration>(worker.LastSign + limit_ - now, {}));
    std::vector<pollfd> polls;
    for (const Worker& worker : pool_) polls.push_back({worker.Fd, POLLIN, 0});
    // Rounded up, so that poll does not wake just short of the deadline and spin.
    const int timeout =
        static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
    if (poll(polls.data(), polls.size(), timeout) < 0) {
      if (errno == EINTR) return;
      throw std::runtime_error("lost the sweep workers");
    }
    // Goes backwards because lose erases entry w and may append a replacement; the entries below w
    // still match polls.
    for (std::size_t w = pool_.size(); w-- > 0;) {
      Worker& worker = pool_[w];
      // Hang-ups set revents too. The read then returns 0 at end of file and the worker is reaped
      // below.
      if (polls[w].revents) {
        char buffer[65536];
        const ssize_t n = ::read(worker.Fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
          worker.LastSign = Clock::now();
          worker.Pending.append(buffer, static_cast<std::size_t>(n));
          read_frames(worker);
          continue;
        }
        ::close(worker.Fd);
        worker.Fd = -1;
        int status = 0;
        const pid_t pid = worker.Pid;
        waitpid(pid, &status, 0);
        worker.Pid = -1;
        // A normal end needs both status 0 and a cleared mark; leaving with status 0 in the middle
        // of a point still counts as a loss.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
            shared_.running(worker.Slot).load() == NoPoint) {
          pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(w));
          continue;
        }
        lose(w, pid, exit_text(status));
        continue;
      }
      if (Clock::now() - worker.LastSign >= limit_) {
        // Saved first, because end sets Pid to -1 and the report needs the number.
        const pid_t pid = worker.Pid;
        end(worker);
        lose(w, pid,
             message_text("finished no point for %.6g s and was ended",
                          std::chrono::duration<double>(limit_).count()));
      }
    }
  }

  std::size_t count_;
  const std::function<DesignOptions(std::size_t)>& options_of_;
  const PointFinisher& finish_;
  const PointSink& sink_;
  const std::function<void(std::size_t)>& progress_;
  SharedState shared_;
  std::vector<Worker> pool_;
  std::vector<bool> done_;
  std::map<std::size_t, PointOutcome> early_;  // done, waiting for the points before them
  std::map<std::size_t, int> losses_of_;
  std::vector<std::string> losses_;
  std::size_t finished_ = 0, emitted_ = 0, spawn_budget_ = 0;
  Clock::duration limit_;
};

}  // namespace

// The scope's callback fills outcome, which is declared first and so outlives it. Only a
// UsageError becomes a Refusal; other exceptions pass to the caller.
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

std::chrono::milliseconds worker_silence_limit() {
  constexpr std::chrono::milliseconds Default = std::chrono::seconds(60);
  const char* text = std::getenv("KESTROVA_SWEEP_WORKER_TIMEOUT");
  if (!text || !*text) return Default;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  // Written as !(seconds > 0) so that NaN fails as well. The upper bound of 1e6 s is 1e9 ms, which
  // still fits the int that poll takes.
  if (*end != '\0' || !(seconds > 0) || seconds > 1e6) return Default;
  // At least 1 ms: 0.0001 s would round to 0, and a worker would count as silent at once.
  return std::chrono::milliseconds(std::max<long long>(1, std::llround(seconds * 1000)));
}

std::vector<std::string> run_points(std::size_t count,
                                    const std::function<DesignOptions(std::size_t)>& options_of,
                                    int workers, const PointFinisher& finish, const PointSink& sink,
                                    const std::function<void(std::size_t)>& progress) {
  if (workers > static_cast<int>(count)) workers = static_cast<int>(count);
  // One worker or fewer, which includes a single point, needs no fork; outcomes then come in order
  // by themselves.
  if (workers <= 1) {
    for (std::size_t point = 0; point < count; ++point) {
      PointOutcome outcome = finished_point(point, options_of, finish);
      progress(point + 1);
      sink(point, outcome);
    }
    return {};
  }
  WorkerPool pool(count, options_of, workers, finish, sink, progress);
  return pool.run();
}

}  // namespace kestrova::cli

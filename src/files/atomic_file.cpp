// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace kestrova {

namespace {

// The temporary file of a save is ".k", a hash of the file's name and six
// random characters: short, so that a name of the longest length the system
// allows still has room for it beside it, and tied to the file, so that the
// next save of that file finds what a killed save left behind.
constexpr std::size_t TempRandomLength = 6;

std::string temp_prefix(const std::string& name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char ch : name) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  char text[16];
  std::snprintf(text, sizeof text, ".k%08x-", static_cast<unsigned>(hash));
  return text;
}

bool same_file(int fd, const std::string& path) {
  struct stat open_file {
  }, named{};
  return fstat(fd, &open_file) == 0 && lstat(path.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

// Earlier versions named the temporary file ".NAME.XXXXXX" and held no lock;
// one of those that has not changed for this long is taken as left behind.
constexpr time_t UnlockedTemporaryAge = time_t{10} * 60;

bool has_prefix_and_random_end(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + TempRandomLength && name.rfind(prefix, 0) == 0;
}

// Every save holds a lock on its temporary file while it lives, so one that
// nobody holds belongs to a save that was killed, and goes.
void remove_stale_temporaries(const SaveTarget& target) {
  const std::string prefix = temp_prefix(target.Name);
  const std::string earlier_prefix = "." + target.Name + ".";
  DIR* folder = opendir(target.Folder.c_str());
  if (!folder) return;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    const bool locked_kind = has_prefix_and_random_end(name, prefix);
    if (!locked_kind && !has_prefix_and_random_end(name, earlier_prefix)) continue;
    const std::string path = target.Folder + "/" + name;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    const bool stale = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                       (locked_kind || info.st_mtime < time(nullptr) - UnlockedTemporaryAge);
    if (stale && flock(fd, LOCK_EX | LOCK_NB) == 0 && same_file(fd, path)) unlink(path.c_str());
    close(fd);
  }
  closedir(folder);
}

// Makes the temporary file and takes its lock. A cleaner may take the lock in
// the moment between the two and remove the file; then it is made anew.
int make_locked_temporary(const SaveTarget& target, std::string& temp) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string pattern = target.Folder + "/" + temp_prefix(target.Name) + "XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX) == 0 && same_file(fd, pattern)) {
      temp = pattern;
      return fd;
    }
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

bool write_all(int fd, const std::string& contents) {
  const char* data = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// One file of a save on its way: its target and, unless it is rewritten in
// place, its temporary file, still open and locked.
struct Staged {
  const PendingFile* File = nullptr;
  SaveTarget Target;
  std::string Temp;
  int Fd = -1;
};

void discard(std::vector<Staged>& staged) {
  for (Staged& s : staged) {
    if (s.Fd < 0) continue;
    unlink(s.Temp.c_str());
    close(s.Fd);
    s.Fd = -1;
  }
}

// Writes the new contents into the temporary file and flushes them.
FileOutcome stage(Staged& s) {
  remove_stale_temporaries(s.Target);
  s.Fd = make_locked_temporary(s.Target, s.Temp);
  auto failed = [&](const std::string& fault) { return save_failure(s.File->Path, fault, errno); };
  if (s.Fd < 0) {
    const int error = errno;
    return save_failure(s.File->Path, "no temporary file can be made in " + s.Target.Folder, error);
  }
  if (fchmod(s.Fd, s.Target.Mode) != 0) return failed("its permissions cannot be set");
  // The superuser saving another user's file leaves it theirs.
  if (s.Target.Exists && geteuid() == 0 && fchown(s.Fd, s.Target.Owner, s.Target.Group) != 0)
    return failed("its owner cannot be kept");
  if (!write_all(s.Fd, s.File->Contents)) return failed("writing failed");
  if (fsync(s.Fd) != 0) return failed("flushing to the disk failed");
  return {};
}

// Rewrites a file where it stands. The disk first gives the whole length, so a
// full disk is found before the old contents are touched.
FileOutcome write_in_place(const PendingFile& file, const SaveTarget& target) {
  if (target.Stream >= 0) {
    if (!write_all(target.Stream, file.Contents))
      return save_failure(file.Path, "writing failed", errno);
    return {};
  }
  const int fd = open(target.Path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return save_failure(file.Path, "it cannot be opened for writing", errno);
  auto give_up = [&](const std::string& fault, int error) {
    close(fd);
    return save_failure(file.Path, fault, error);
  };
  const off_t size = static_cast<off_t>(file.Contents.size());
  if (!target.Device) {
    const int room = size > 0 ? posix_fallocate(fd, 0, size) : 0;
    if (room != 0 && room != EOPNOTSUPP && room != EINVAL)
      return give_up("the disk has no room for it", room);
  }
  if (!write_all(fd, file.Contents)) return give_up("writing failed", errno);
  if (!target.Device) {
    if (ftruncate(fd, size) != 0) return give_up("its old end cannot be cut off", errno);
    if (fsync(fd) != 0) return give_up("flushing to the disk failed", errno);
  }
  if (close(fd) != 0) return save_failure(file.Path, "closing failed", errno);
  return {};
}

void sync_folder(const std::string& folder) {
  // The rename itself reaches the disk only with the folder's entry.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

FileOutcome write_files_atomically(const std::vector<PendingFile>& files, ReadOnlyFiles policy) {
  std::vector<Staged> staged(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const SavePlan plan = plan_save(files[i].Path, policy);
    if (!plan.Outcome.Ok) return plan.Outcome;
    staged[i].File = &files[i];
    staged[i].Target = plan.Target;
    for (std::size_t j = 0; j < i; ++j)
      if (staged[j].Target.Path == plan.Target.Path && !plan.Target.Device)
        return save_failure(files[i].Path, "it is also " + files[j].Path + ", written before", 0);
  }
  for (Staged& s : staged) {
    if (s.Target.InPlace) continue;
    FileOutcome written = stage(s);
    if (!written.Ok) {
      discard(staged);
      return written;
    }
  }
  for (const Staged& s : staged) {
    if (!s.Target.InPlace) continue;
    FileOutcome written = write_in_place(*s.File, s.Target);
    if (!written.Ok) {
      discard(staged);
      return written;
    }
  }
  FileOutcome outcome;
  for (Staged& s : staged) {
    if (s.Target.InPlace) continue;
    if (outcome.Ok && rename(s.Temp.c_str(), s.Target.Path.c_str()) != 0)
      outcome = save_failure(s.File->Path, "the new file cannot replace the old one", errno);
    else if (outcome.Ok)
      sync_folder(s.Target.Folder);
    if (!outcome.Ok) unlink(s.Temp.c_str());
    close(s.Fd);
  }
  return outcome;
}

FileOutcome write_file_atomically(const std::string& path, const std::string& contents,
                                  ReadOnlyFiles policy) {
  return write_files_atomically({{path, contents}}, policy);
}

FileOutcome read_whole_file(const std::string& path, std::size_t max_bytes, std::string& contents) {
  auto failure = [&](const std::string& fault) {
    return FileOutcome{false, path + ": cannot be read: " + fault};
  };
  // Opening a FIFO waits for a writer unless it is opened without blocking;
  // the check that it is a regular file comes before any read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failure(std::strerror(errno));
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return failure("it is not a regular file");
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  contents.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      return failure(std::strerror(error));
    }
    if (count == 0) break;
    contents.append(buffer, static_cast<std::size_t>(count));
    if (contents.size() > max_bytes) {
      close(fd);
      return failure("it is larger than " + std::to_string(max_bytes) + " bytes");
    }
  }
  close(fd);
  return {};
}

}  // namespace kestrova

// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace kestrova {

namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int MaxLinkHops = 40;

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the file they finally name, which need not exist
// yet: saving through a dangling link creates its target. Returns false with
// errno set when the links go round in a circle.
bool follow_links(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    char text[PATH_MAX];
    const ssize_t length = readlink(target.c_str(), text, sizeof text - 1);
    if (length < 0) return false;
    const std::string next(text, static_cast<std::size_t>(length));
    target = next.front() == '/' ? next : folder_of(target) + "/" + next;
  }
  errno = ELOOP;
  return false;
}

// The descriptor that a name of the process's own open files stands for, or -1.
int stream_of(const std::string& path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const char* folder : {"/dev/fd/", "/proc/self/fd/"}) {
    const std::string prefix = folder;
    if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size() ||
        path.size() > prefix.size() + 6)
      continue;
    const std::string number = path.substr(prefix.size());
    if (number.find_first_not_of("0123456789") == std::string::npos) return std::stoi(number);
  }
  return -1;
}

mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  // The owner can always read back what was saved, whatever the mask says
  // (the browser build's C library reports a mask of everything).
  return (0666 & ~mask) | 0600;
}

}  // namespace

FileOutcome save_failure(const std::string& path, const std::string& fault, int error) {
  std::string message = path + ": cannot be saved: " + fault;
  if (error != 0) message += std::string(": ") + std::strerror(error);
  message += " (the previous file, if any, is unchanged)";
  return {false, message};
}

SavePlan plan_save(const std::string& path, ReadOnlyFiles policy) {
  SavePlan plan;
  SaveTarget& t = plan.Target;
  auto refuse = [&](const std::string& fault, int error) {
    plan.Outcome = save_failure(path, fault, error);
    return plan;
  };
  if (path.empty() || path.back() == '/') return refuse("the name is a folder", 0);
  // Following such a name would reach the file behind the descriptor and
  // replace it under the process's feet (stdout redirected to a file).
  t.Stream = stream_of(path);
  if (t.Stream >= 0) {
    if (fcntl(t.Stream, F_GETFL) < 0) return refuse("it names no open file", EBADF);
    t.Path = path;
    t.Exists = t.InPlace = t.Device = true;
    return plan;
  }
  if (!follow_links(path, t.Path)) return refuse("its symbolic links cannot be followed", errno);
  t.Folder = folder_of(t.Path);
  t.Name = t.Path.substr(t.Path.find_last_of('/') + 1);

  struct stat folder {};
  if (stat(t.Folder.c_str(), &folder) != 0)
    return refuse("its folder " + t.Folder + " cannot be used", errno);
  if (!S_ISDIR(folder.st_mode)) return refuse(t.Folder + " is not a folder", 0);

  struct stat file {};
  t.Exists = stat(t.Path.c_str(), &file) == 0;
  if (!t.Exists) {
    if (errno != ENOENT) return refuse("it cannot be examined", errno);
    t.Mode = new_file_mode();
  } else {
    if (S_ISDIR(file.st_mode)) return refuse("it is a folder", 0);
    t.Device = S_ISCHR(file.st_mode);
    if (!S_ISREG(file.st_mode) && !t.Device) return refuse("it is not a regular file", 0);
    t.Mode = file.st_mode & 07777;
    t.Owner = file.st_uid;
    t.Group = file.st_gid;
    // The superuser may write anything, so the owner's bits say what is meant:
    // a file marked read-only stays so for everyone unless the user insists.
    const bool own = geteuid() == 0 || file.st_uid == geteuid();
    const bool writable = faccessat(AT_FDCWD, t.Path.c_str(), W_OK, AT_EACCESS) == 0;
    if (!writable && !own)
      return refuse("it belongs to another user and may not be written by you", EACCES);
    if (!t.Device && !(file.st_mode & S_IWUSR) && own && policy == ReadOnlyFiles::Refuse) {
      plan.ReadOnly = true;
      return refuse("it is read-only", 0);
    }
    t.InPlace = t.Device || file.st_nlink > 1 || !own;
  }
  if (!t.InPlace && faccessat(AT_FDCWD, t.Folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    const int error = errno;
    // A file that may be written in a folder that may not be is rewritten
    // where it stands.
    if (t.Exists && faccessat(AT_FDCWD, t.Path.c_str(), W_OK, AT_EACCESS) == 0)
      t.InPlace = true;
    else
      return refuse("its folder " + t.Folder + " may not be written", error);
  }
  return plan;
}

}  // namespace kestrova

// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kestrova {

namespace {

FileOutcome save_failure(const std::string& path, const std::string& fault, int error) {
  std::string message = path + ": cannot be saved: " + fault;
  if (error != 0) message += std::string(": ") + std::strerror(error);
  message += " (the previous file, if any, is unchanged)";
  return {false, message};
}

// A link is followed, so that saving through it replaces the file it names
// rather than the link itself.
std::string resolved_target(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char target[PATH_MAX];
  return realpath(path.c_str(), target) ? std::string(target) : path;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t mode_for(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  // The owner can always read back what was saved, whatever the mask says
  // (the browser build's C library reports a mask of everything).
  return (0666 & ~mask) | 0600;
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

}  // namespace

FileOutcome write_file_atomically(const std::string& requested_path, const std::string& contents) {
  const std::string path = resolved_target(requested_path);
  const std::string folder = folder_of(path);
  const std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.empty()) return save_failure(requested_path, "the name is a folder", 0);

  std::vector<char> temp(folder.begin(), folder.end());
  const std::string pattern = "/." + name + ".XXXXXX";
  temp.insert(temp.end(), pattern.begin(), pattern.end());
  temp.push_back('\0');
  const int fd = mkstemp(temp.data());
  if (fd < 0)
    return save_failure(requested_path, "no temporary file can be made in " + folder, errno);

  auto give_up = [&](const std::string& fault) {
    const int error = errno;
    close(fd);
    unlink(temp.data());
    return save_failure(requested_path, fault, error);
  };
  if (fchmod(fd, mode_for(path)) != 0) return give_up("its permissions cannot be set");
  if (!write_all(fd, contents)) return give_up("writing failed");
  if (fsync(fd) != 0) return give_up("flushing to the disk failed");
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temp.data());
    return save_failure(requested_path, "closing failed", error);
  }
  if (rename(temp.data(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temp.data());
    return save_failure(requested_path, "the new file cannot replace the old one", error);
  }
  // The rename itself reaches the disk only with the folder's entry.
  const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folder_fd >= 0) {
    fsync(folder_fd);
    close(folder_fd);
  }
  return {};
}

FileOutcome read_whole_file(const std::string& path, std::size_t max_bytes, std::string& contents) {
  auto failure = [&](const std::string& fault) {
    return FileOutcome{false, path + ": cannot be read: " + fault};
  };
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return failure(std::strerror(errno));
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return failure("it is not a regular file");
  }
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

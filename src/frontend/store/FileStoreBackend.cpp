#include "frontend/store/FileStoreBackend.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace cargas::frontend {
namespace {

// Tries at fresh temporary names before a write gives up: each try fails only when a
// file already sits at a name nobody could guess.
constexpr int kTemporaryTries = 8;

bool makeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  std::stringstream ss(path);
  std::string piece;
  if (path[0] == '/') partial = "/";
  while (std::getline(ss, piece, '/')) {
    if (piece.empty()) continue;
    partial += piece;
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    partial += "/";
  }
  return true;
}

bool writeAll(const FileCalls& calls, int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

int posixOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

// A suffix no other user can predict, so nobody can plant a link at the name beforehand.
std::string unpredictableSuffix() {
  static std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), static_cast<unsigned>(getpid())};
    return std::mt19937_64(seed);
  }();
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 2; ++i) {
    const std::uint64_t v = generator();
    for (int k = 0; k < 16; ++k) out += hex[(v >> (4 * k)) & 15];
  }
  return out;
}

// A regular file owned by this user, not something another user put in a shared folder.
bool isOwnRegularFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == geteuid(); }

}  // namespace

FileCalls FileCalls::posix() { return {posixOpen, ::write, ::fsync, ::close, ::rename, ::unlink}; }

FileStoreBackend::FileStoreBackend(std::string folder, std::function<void(const std::string&)> report, FileCalls calls)
    : folder_(std::move(folder)), report_(std::move(report)), calls_(calls) {}

std::string FileStoreBackend::defaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/cargas";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/cargas";
  return ".cargas";
}

std::string FileStoreBackend::fileNameFor(const std::string& storeName) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  bool onlyDots = true;
  for (unsigned char c : storeName) {
    const bool safe =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (c != '.') onlyDots = false;
    if (safe) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  // "", "." and ".." would name the folder itself or its parent.
  if (storeName.empty()) return "%";
  if (onlyDots) {
    std::string escaped;
    for (size_t i = 0; i < storeName.size(); ++i) escaped += "%2E";
    return escaped;
  }
  return out;
}

std::string FileStoreBackend::pathFor(const std::string& storeName) const {
  return folder_ + "/" + fileNameFor(storeName);
}

// Only a regular file is read: never through a link, and never a FIFO or a device,
// which would block start-up or never end; those read as missing.
std::optional<std::string> FileStoreBackend::read(const std::string& storeName) {
  const int fd = ::open(pathFor(storeName).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    // Larger than any store written: not ours.
    if (bytes.size() > rt::kMaxStoreBytes) {
      bytes.clear();
      break;
    }
  }
  ::close(fd);
  return bytes;
}

// A writer killed between opening and renaming leaves its temporary file behind
// ("<file>.tmp<PID>.<random>", or "<file>.tmp<PID>" from older versions). Those of
// processes that no longer exist are removed; a live writer's (another running copy of
// the app) is left alone, and so is anything that is not a regular file of this user:
// in a shared folder it may be someone else's.
void FileStoreBackend::removeStaleTemporaries(const std::string& target) const {
  const std::string name = target.substr(folder_.size() + 1) + ".tmp";
  DIR* dir = opendir(folder_.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string file = entry->d_name;
    if (file.size() <= name.size() || file.compare(0, name.size(), name) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(file.c_str() + name.size(), &end, 10);
    if ((*end != '\0' && *end != '.') || pid <= 0 || pid == getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    const std::string path = folder_ + "/" + file;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !isOwnRegularFile(st)) continue;
    ::unlink(path.c_str());
  }
  closedir(dir);
}

bool FileStoreBackend::write(const std::string& storeName, const std::string& bytes) {
  auto fail = [&](const std::string& step) {
    if (report_) report_("store " + storeName + ": " + step + " failed: " + std::strerror(errno));
    return false;
  };
  if (bytes.size() > rt::kMaxStoreBytes) {
    errno = EFBIG;
    return fail("writing");
  }
  if (!makeFolders(folder_)) return fail("creating " + folder_);
  const std::string target = pathFor(storeName);
  // The temporary file is always a new one, created here: never a name that already
  // exists, never through a link, readable by this user only.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryTries && fd < 0; ++attempt) {
    temp = target + ".tmp" + std::to_string(getpid()) + "." + unpredictableSuffix();
    fd = calls_.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail("opening " + temp);
  struct stat st {};
  if (const bool unknown = fstat(fd, &st) != 0; unknown || !isOwnRegularFile(st)) {
    const int reason = unknown ? errno : EPERM;
    calls_.close(fd);
    errno = reason;
    return fail("checking " + temp);
  }
  // Removes the temporary file after a failed call, keeping the errno that says why.
  auto undo = [&](bool closeFirst) {
    const int reason = errno;
    if (closeFirst) calls_.close(fd);
    calls_.unlink(temp.c_str());
    errno = reason;
  };
  if (!writeAll(calls_, fd, bytes)) {
    undo(true);
    return fail("writing " + temp);
  }
  if (calls_.fsync(fd) != 0) {
    undo(true);
    return fail("syncing " + temp);
  }
  if (calls_.close(fd) != 0) {
    undo(false);
    return fail("closing " + temp);
  }
  if (calls_.rename(temp.c_str(), target.c_str()) != 0) {
    undo(false);
    return fail("renaming to " + target);
  }
  removeStaleTemporaries(target);
  // The rename itself must reach the disk too. The new value is in place either way, so
  // a failure here is only reported: it may not survive a power cut.
  int dir = calls_.open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir < 0) {
    fail("opening the folder " + folder_ + " to sync it");
    return true;
  }
  if (calls_.fsync(dir) != 0) fail("syncing the folder " + folder_);
  calls_.close(dir);
  return true;
}

}  // namespace cargas::frontend

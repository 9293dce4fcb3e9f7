// Keeps each named store in one file of the per-user data folder. A store name is
// mapped to a safe file name inside that folder and never used as a path. Writes are
// atomic: a temporary file is written, synced and renamed over the old one.
#pragma once
#include <functional>
#include <string>
#include <sys/types.h>

#include "runtime/KeyValueStore.h"

namespace cargas::frontend {

// The system calls a write goes through. Tests put calls that fail, or that end the
// process, in their place; the app always uses the POSIX ones.
struct FileCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  static FileCalls posix();
};

class FileStoreBackend : public rt::StoreBackend {
 public:
  // The folder is created on the first write. A failure is reported through `report`
  // (the debug output) and leaves the old file in place.
  explicit FileStoreBackend(std::string folder, std::function<void(const std::string&)> report = nullptr,
                            FileCalls calls = FileCalls::posix());

  std::optional<std::string> read(const std::string& storeName) override;
  bool write(const std::string& storeName, const std::string& bytes) override;

  // "/texto.txt" -> "%2Ftexto.txt": letters, digits, '.', '_' and '-' stay, everything else
  // is escaped, and a name made only of dots is escaped too, so no name leaves the folder.
  static std::string fileNameFor(const std::string& storeName);
  std::string pathFor(const std::string& storeName) const;
  const std::string& folder() const { return folder_; }

  // The default folder: $XDG_DATA_HOME/cargas, else $HOME/.local/share/cargas.
  static std::string defaultFolder();

 private:
  void removeStaleTemporaries(const std::string& target) const;
  std::string folder_;
  std::function<void(const std::string&)> report_;
  FileCalls calls_;
};

}  // namespace cargas::frontend

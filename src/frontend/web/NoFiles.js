// The web module keeps no files: its layouts are compiled in and its preferences live in
// the page's storage, so it is linked without emscripten's file system, whose setup cost
// the start a few milliseconds. Whatever still asks for a file is told there is none,
// rather than reaching parts of a file system that is not there.
var cargasNoFiles = {};
["open", "unlink", "rename", "mkdir", "stat64", "lstat64", "fstat64", "fstatat64", "getdents64", "fcntl64",
  "ioctl"].forEach(function (name) {
  cargasNoFiles["__syscall_" + name] = function () { return -{{{ cDefine('ENOSYS') }}}; };
});
// Only the console's streams exist; reading gives nothing.
cargasNoFiles.fd_read = function (fd, iov, iovcnt, pnum) {
  {{{ makeSetValue('pnum', 0, '0', 'i32') }}};
  return fd === 0 ? 0 : {{{ cDefine('EBADF') }}};
};
cargasNoFiles.fd_seek = function () { return {{{ cDefine('ESPIPE') }}}; };
cargasNoFiles.fd_sync = function () { return 0; };
cargasNoFiles.fd_close = function () { return 0; };
mergeInto(LibraryManager.library, cargasNoFiles);

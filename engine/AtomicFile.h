#pragma once
// Whole-file replacement that a crash cannot half-do: the bytes go to "<path>.tmp" in the
// same folder, are flushed to disk, and the temporary file is then renamed over the old
// one. Until the rename the old file stays as it was; after it the new one is complete.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace engine {

class AtomicFile {
 public:
  // Bytes are written in chunks of this size.
  static constexpr size_t ChunkSize = 4096;

  // Writes the file readable by the user only (mode 0600). False with `error` filled when
  // it cannot be written; the old file is then untouched and no temporary file is left.
  static bool Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

  // Flushes the entry list of the file's folder, so a rename or unlink there survives a
  // power loss; best effort.
  static void SyncFolder(const std::string& path);

  // Test seam: called after each chunk (bytesWritten so far) and once more right before
  // the rename (bytesWritten = the whole size, beforeRename = true). A hook that throws
  // makes the write fail as an I/O error would.
  using FaultHook = std::function<void(size_t bytesWritten, bool beforeRename)>;
  static void SetFaultHookForTests(FaultHook hook);
};

}  // namespace engine

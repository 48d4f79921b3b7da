#pragma once

#include "model/errors.h"

#include <functional>
#include <string>
#include <string_view>

// A failed save: what() is the kind of failure ("Disk write error", "File access
// denied"), the file as given and the reason, as in
// `Disk write error. File "/a/lot.lvx": No space left on device`; a file that
// cannot be made reads `Cannot create file "/a/lot.lvx": File name too long`.
class SaveError : public InOutError {
public:
    SaveError(const std::string& kind, const std::string& path, std::string reason);
    // The system's reason, or ours ("the file is read-only"); empty when none is known.
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// Replaces the file at `path` with `data` so that no failure or crash ever leaves
// it damaged: the bytes go to `<name>.<16 hex digits>.tmp` beside it, created no
// more open than the old file (owner-only when there is none), flushed and synced,
// then renamed over the target, and the folder is synced so the rename lasts.
// The replaced file's permissions are kept. Temporaries that a killed save left
// beside the target are removed by the next save of it; one that a save running
// elsewhere (another copy of the program) is still writing is left to it.
//
// A target that is a symbolic link is written through: the file it leads to is
// replaced in its own folder and the link stays. A target that exists and is no
// regular file (a folder, FIFO or device), or that may not be written, is refused
// with SaveError "File access denied" and left as it is; other failures raise
// SaveError as well.
void SaveFileSafely(const std::string& path, std::string_view data);

// The same save for bytes made a piece at a time, so they need not be held
// whole: the temporary is made and the target checked on construction, Write
// adds bytes, Commit syncs and renames. Left uncommitted, the temporary goes.
class TSafeFile {
public:
    explicit TSafeFile(const std::string& path);
    ~TSafeFile();
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    void Write(std::string_view data);
    void Commit();

private:
    std::string path_;   // as given, for messages
    std::string target_; // the file replaced: path_ with its links followed
    std::string temporary_;
    int fd_ = -1;
    int held_ = -1; // keeps the temporary locked past the close of fd_, until the rename
    bool replacing_ = false;
    bool renamed_ = false;
};

// Test seam: runs after the temporary file is written and synced, before the
// rename. An exception thrown here abandons the save like a real failure.
void SetBeforeReplaceHook(std::function<void()> hook);

#pragma once

#include <functional>
#include <string>
#include <string_view>

// Replaces the file at `path` with `data` so that no failure or crash ever leaves
// it damaged: the bytes go to `<name>.<16 hex digits>.tmp` beside it, created no
// more open than the old file (owner-only when there is none), flushed and synced,
// then renamed over the target, and the folder is synced so the rename lasts.
// The replaced file's permissions are kept. Temporaries that a killed save left
// beside the target are removed once a save of it succeeds.
//
// A target that may not be written is refused with InOutError("File access
// denied") and left as it is; other failures raise InOutError as well.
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
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    bool replacing_ = false;
    bool renamed_ = false;
};

// Test seam: runs after the temporary file is written and synced, before the
// rename. An exception thrown here abandons the save like a real failure.
void SetBeforeReplaceHook(std::function<void()> hook);

#include "byte_image.h"
#include "model/errors.h"
#include "model/safe_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string contentOf(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writePlain(const std::string& name, const std::string& content, fs::perms perms) {
    std::ofstream(name, std::ios::binary) << content;
    fs::permissions(name, perms);
}

std::set<std::string> entries(const TempFolder& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Folder()))
        names.insert(entry.path().filename().string());
    return names;
}

// The one temporary file beside the target while the hook runs.
fs::path onlyTemporary(const TempFolder& folder) {
    fs::path found;
    for (const auto& entry : fs::directory_iterator(folder.Folder()))
        if (entry.path().extension() == ".tmp")
            found = entry.path();
    return found;
}

struct HookScope {
    ~HookScope() { SetBeforeReplaceHook({}); }
};

constexpr auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
} // namespace

TEST(SafeSave, TheTemporaryIsNeverMoreOpenThanTheFileItReplaces) {
    HookScope restore;
    TempFolder folder;
    const std::string name = folder.Path("lot.lvx");
    const auto groupReadable = ownerOnly | fs::perms::group_read;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const auto created = static_cast<fs::perms>(0666 & ~mask);
    struct Case {
        bool exists;
        fs::perms before;
        fs::perms during;
    };
    for (const Case& c : {Case{true, ownerOnly, ownerOnly},
                          Case{true, groupReadable, groupReadable}, Case{false, {}, created}}) {
        fs::remove(name);
        if (c.exists)
            writePlain(name, "old", c.before);
        fs::perms seen{};
        std::string written;
        SetBeforeReplaceHook([&] {
            const fs::path temporary = onlyTemporary(folder);
            seen = fs::status(temporary).permissions();
            written = contentOf(temporary.string());
        });
        SaveFileSafely(name, "new bytes");
        EXPECT_EQ(seen, c.during) << "existing " << c.exists;
        EXPECT_EQ(written, "new bytes") << "the bytes are in before the rename";
        EXPECT_EQ(contentOf(name), "new bytes");
        EXPECT_EQ(fs::status(name).permissions(), c.during);
    }
}

TEST(SafeSave, AFailureBeforeTheRenameLeavesTheOldFileAndNoTemporary) {
    HookScope restore;
    TempFolder folder;
    const std::string name = folder.Path("lot.lvx");
    writePlain(name, "old", ownerOnly);
    SetBeforeReplaceHook([] { throw InOutError("disk full"); });
    EXPECT_THROW(SaveFileSafely(name, "new"), InOutError);
    EXPECT_EQ(contentOf(name), "old");
    EXPECT_EQ(entries(folder), std::set<std::string>{"lot.lvx"});
}

TEST(SafeSave, AKilledSaveLeavesTheOldFileAndTheNextSaveRemovesItsTemporary) {
    TempFolder folder;
    const std::string name = folder.Path("lot.lvx");
    writePlain(name, "old", ownerOnly);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SetBeforeReplaceHook([] { _exit(0); }); // dies between writing and renaming
        SaveFileSafely(name, "the new parcel");
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(contentOf(name), "old");
    const fs::path stale = onlyTemporary(folder);
    ASSERT_FALSE(stale.empty());
    EXPECT_EQ(fs::file_size(stale), 14u) << "the killed save's full image";

    // Only this target's own temporaries go; look-alikes stay.
    for (const char* other :
         {"other.lvx.0123456789abcdef.tmp", "lot.lvx.backup.tmp", "lot.lvx.0123456789ABCDEF.tmp"})
        writePlain(folder.Path(other), "keep", ownerOnly);
    SaveFileSafely(name, "saved again");
    EXPECT_EQ(contentOf(name), "saved again");
    EXPECT_EQ(entries(folder),
              (std::set<std::string>{"lot.lvx", "other.lvx.0123456789abcdef.tmp",
                                     "lot.lvx.backup.tmp", "lot.lvx.0123456789ABCDEF.tmp"}));
}

TEST(SafeSave, AReadOnlyTargetIsRefusedAndLeftAsItWas) {
    TempFolder folder;
    const std::string name = folder.Path("lot.lvx");
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read;
    writePlain(name, "old", readOnly);
    try {
        SaveFileSafely(name, "new");
        FAIL() << "expected InOutError";
    } catch (const InOutError& e) {
        EXPECT_STREQ(e.what(), "File access denied");
    }
    EXPECT_EQ(contentOf(name), "old");
    EXPECT_EQ(fs::status(name).permissions(), readOnly);
    EXPECT_EQ(entries(folder), std::set<std::string>{"lot.lvx"});
}

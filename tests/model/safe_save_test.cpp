#include "byte_image.h"
#include "model/errors.h"
#include "model/file_size_limit.h"
#include "model/safe_save.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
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

// Two copies of the program write the same settings file at close: a temporary the
// other one is still writing stays for it, one whose writer is gone goes.
TEST(SafeSave, ASaveElsewhereLeavesATemporaryStillBeingWritten) {
    HookScope restore;
    TempFolder folder;
    const std::string name = folder.Path("lumivant.ini");
    const std::string dead = name + ".0123456789abcdef.tmp";
    const auto saveElsewhere = [&] {
        SaveFileSafely(name, "elsewhere");
        EXPECT_EQ(contentOf(name), "elsewhere");
        EXPECT_FALSE(fs::exists(dead));
    };
    const struct {
        const char* when;
        std::function<void()> save;
    } cases[] = {
        {"while it writes",
         [&] {
             TSafeFile file(name);
             file.Write("ours");
             saveElsewhere();
             file.Commit();
         }},
        {"between its last write and the rename",
         [&] {
             bool saved = false;
             SetBeforeReplaceHook([&] {
                 if (!std::exchange(saved, true))
                     saveElsewhere();
             });
             SaveFileSafely(name, "ours");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        writePlain(name, "old", ownerOnly);
        writePlain(dead, "stale", ownerOnly);
        EXPECT_NO_THROW(c.save());
        EXPECT_EQ(contentOf(name), "ours");
        EXPECT_EQ(entries(folder), std::set<std::string>{"lumivant.ini"});
    }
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
        EXPECT_EQ(std::string(e.what()),
                  "File access denied. File \"" + name + "\": the file is read-only");
    }
    EXPECT_EQ(contentOf(name), "old");
    EXPECT_EQ(fs::status(name).permissions(), readOnly);
    EXPECT_EQ(entries(folder), std::set<std::string>{"lot.lvx"});
}

// A link is written through: the file it leads to is replaced in its own folder, with
// its permissions, and the link stays. A link to nothing makes the file it names.
TEST(SafeSave, ALinkIsWrittenThroughAndStays) {
    TempFolder folder;
    fs::create_directory(folder.Path("kept"));
    const std::string real = folder.Path("kept/lot.lvx");
    const auto groupReadable = ownerOnly | fs::perms::group_read;
    struct Case {
        const char* kind;
        std::vector<std::pair<std::string, std::string>> links; // name, where it leads
        bool exists;
    };
    const Case cases[] = {
        {"absolute", {{"lot.lvx", real}}, true},
        {"relative", {{"lot.lvx", "kept/lot.lvx"}}, true},
        {"chain", {{"lot.lvx", "middle.lvx"}, {"middle.lvx", "kept/lot.lvx"}}, true},
        {"to nothing yet", {{"lot.lvx", "kept/lot.lvx"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const auto& [name, to] : c.links) {
            fs::remove(folder.Path(name));
            fs::create_symlink(to, folder.Path(name));
        }
        fs::remove(real);
        if (c.exists)
            writePlain(real, "old", groupReadable);
        // A killed save of the file left this beside it.
        writePlain(real + ".0123456789abcdef.tmp", "stale", ownerOnly);
        SaveFileSafely(folder.Path("lot.lvx"), "new");
        EXPECT_TRUE(fs::is_symlink(folder.Path("lot.lvx")));
        EXPECT_EQ(contentOf(real), "new");
        if (c.exists) {
            EXPECT_EQ(fs::status(real).permissions(), groupReadable);
        }
        std::set<std::string> kept;
        for (const auto& entry : fs::directory_iterator(folder.Path("kept")))
            kept.insert(entry.path().filename().string());
        EXPECT_EQ(kept, std::set<std::string>{"lot.lvx"});
    }
}

// A FIFO would block the save, a device would be replaced by a plain file and a
// folder cannot be: each is refused, named, before anything is made.
TEST(SafeSave, ATargetThatIsNoRegularFileIsRefusedAndLeftAsItWas) {
    TempFolder folder;
    const std::string name = folder.Path("lot.lvx");
    // A null device of our own where we may make one: where the rule failed, only that
    // one would be replaced. Elsewhere the system's, in a folder we cannot write to.
    const bool ownDevice = ::mknod(name.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    fs::remove(name);
    ASSERT_TRUE(ownDevice || ::access("/dev", W_OK) != 0);
    const struct {
        const char* kind;
        std::function<void()> make;
        std::string named;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }, name},
        {"folder", [&] { fs::create_directory(name); }, name},
        {"link to a FIFO",
         [&] {
             ASSERT_EQ(::mkfifo(folder.Path("pipe").c_str(), 0600), 0);
             fs::create_symlink("pipe", name);
         },
         name},
        {"device",
         [&] {
             if (ownDevice) {
                 ASSERT_EQ(::mknod(name.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
             }
         },
         ownDevice ? name : "/dev/null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(name);
        fs::remove(folder.Path("pipe"));
        c.make();
        const std::set<std::string> before = entries(folder);
        const fs::file_type type = fs::status(c.named).type();
        try {
            SaveFileSafely(c.named, "new");
            FAIL() << "expected SaveError";
        } catch (const SaveError& e) {
            EXPECT_EQ(std::string(e.what()), "File access denied. File \"" + c.named +
                                                 "\": the file is not a regular file");
        }
        EXPECT_EQ(entries(folder), before);
        EXPECT_EQ(fs::status(c.named).type(), type);
    }
}

// Every failure names the file as given and the system's reason.
TEST(SafeSave, FailuresNameTheFileAndTheReason) {
    TempFolder folder;
    const std::string tooLong = folder.Path(std::string(300, 'a') + ".lvx");
    try {
        SaveFileSafely(tooLong, "new");
        FAIL() << "expected SaveError";
    } catch (const SaveError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + tooLong + "\": " +
                                             std::generic_category().message(ENAMETOOLONG));
    }
    const std::string loop = folder.Path("loop.lvx");
    fs::create_symlink("loop.lvx", loop);
    try {
        SaveFileSafely(loop, "new");
        FAIL() << "expected SaveError";
    } catch (const SaveError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + loop + "\": " + std::generic_category().message(ELOOP));
    }

    // A file-size limit fails the writes part-way, also for root.
    const std::string name = folder.Path("lot.lvx");
    writePlain(name, "old", ownerOnly);
    std::string message;
    try {
        const FileSizeLimit small(1000);
        SaveFileSafely(name, std::string(5000, 'x'));
    } catch (const SaveError& e) {
        message = e.what();
    }
    EXPECT_EQ(message,
              "Disk write error. File \"" + name + "\": " + std::generic_category().message(EFBIG));
    EXPECT_EQ(contentOf(name), "old");
    EXPECT_EQ(entries(folder), (std::set<std::string>{"loop.lvx", "lot.lvx"}));
}

// A name the folder holds is saved even where the temporary's suffix would make the
// name too long; a killed save's temporary of it goes with the next save.
TEST(SafeSave, TheLongestNameIsSavedAndItsTemporariesGo) {
    TempFolder folder;
    const std::string longest = std::string(NAME_MAX - 4, 'b') + ".lvx";
    const std::string name = folder.Path(longest);
    const std::string stale =
        folder.Path(longest.substr(0, NAME_MAX - 21) + ".0123456789abcdef.tmp");
    writePlain(stale, "stale", ownerOnly);
    SaveFileSafely(name, "new");
    EXPECT_EQ(contentOf(name), "new");
    EXPECT_EQ(entries(folder), std::set<std::string>{longest});
}

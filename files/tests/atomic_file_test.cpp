/*
 * Tests the atomic save in a fresh folder for each test under the test framework's temporary
 * directory. They check the bytes written, that no entry is left beside the target, and the error
 * text. On POSIX they also cover links, permission bits and owners, a device, and signals, which
 * run in forked children.
 */
#include "atomic_file.h"
#include "interrupt_cleanup.h"

#include <gtest/gtest.h>

#include <fstream>

#ifndef _WIN32
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

std::string ReadBytes(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    // The whole file as bytes; a missing file reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class AtomicFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // Named after the test: the cases may run side by side in separate processes.
        m_folder = std::filesystem::path(testing::TempDir())
            / ("atomic_file_"
               + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Emptied first, so that entries left by an earlier run do not change the counts.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

std::size_t EntryCount(const std::filesystem::path &folder)
{
    // Every entry is counted, temporaries included, so a temporary left behind shows in the count.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST_F(AtomicFile, GbkBytesWithCrLfAndNoByteOrderMark)
{
    // Chinese text, symbols, an empty line, and last a line whose emoji has no GBK form and so
    // must come out as "?".
    const std::vector<std::string> lines = {"计算时间：2024/3/5", "μ∑①", "", "a€\U0001F600b"};
    ASSERT_EQ(SaveTextFile(m_folder, "书.txt", lines), std::nullopt);
    const std::string expected = "\xBC\xC6\xCB\xE3\xCA\xB1\xBC\xE4\xA3\xBA"
                                 "2024/3/5\r\n"
                                 "\xA6\xCC\xA1\xC6\xA2\xD9\r\n"
                                 "\r\n"
                                 "a\x80?b\r\n";
    // Each line, the last included, ends in CR LF, and nothing comes before the first line's
    // bytes.
    EXPECT_EQ(ReadBytes(m_folder / std::filesystem::path(u8"书.txt")), expected);
}

TEST_F(AtomicFile, EmptyReportGivesEmptyFile)
{
    // With no lines, Commit still puts an empty file in place.
    ASSERT_EQ(SaveTextFile(m_folder, "empty.txt", {}), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(m_folder / "empty.txt"));
    EXPECT_EQ(std::filesystem::file_size(m_folder / "empty.txt"), 0u);
}

TEST_F(AtomicFile, ReplacesAnOlderFileAndLeavesNoTemporary)
{
    // The old contents are longer than the new, so any bytes left over from them would show in the
    // result.
    std::ofstream(m_folder / "report.txt") << "old contents that are longer";
    ASSERT_EQ(SaveTextFile(m_folder, "report.txt", {"new"}), std::nullopt);
    EXPECT_EQ(ReadBytes(m_folder / "report.txt"), "new\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(AtomicFile, FailedSaveReportsTheSystemMessage)
{
    // The folder does not exist, so the temporary cannot be created; nothing is created in its
    // place.
    const auto error = SaveTextFile(m_folder / "missing", "report.txt", {"x"});
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("No such file or directory"), std::string::npos) << *error;
    EXPECT_FALSE(std::filesystem::exists(m_folder / "missing"));
}

TEST_F(AtomicFile, TheTemporaryNameDoesNotGrowWithTheTargetName)
{
    // At 255 characters, a common limit for a file name, a temporary derived from the target's
    // name would fail, but the 24-character random name does not. Each name is created,
    // overwritten with "old", then replaced.
    for (const std::size_t length : {243u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".txt";
        EXPECT_EQ(SaveTextFile(m_folder, name, {"x"}), std::nullopt) << length;
        std::ofstream(m_folder / name) << "old";
        EXPECT_EQ(SaveTextFile(m_folder, name, {"new"}), std::nullopt) << length;
        EXPECT_EQ(ReadBytes(m_folder / name), "new\r\n");
    }
    // Only the three targets remain; no temporary is left.
    EXPECT_EQ(EntryCount(m_folder), 3u);
}

TEST_F(AtomicFile, FailuresLeaveTheOldFileAndNameTheReason)
{
    // The target is a non-empty folder, so the final step of putting the file in place fails.
    std::filesystem::create_directories(m_folder / "report.txt" / "inside");
    const auto error = SaveTextFile(m_folder, "report.txt", {"x"});
    ASSERT_TRUE(error);
    // The message begins with the target as named, then ": ".
    EXPECT_TRUE(error->starts_with((m_folder / "report.txt").string() + ": ")) << *error;
#ifndef _WIN32
    EXPECT_NE(error->find("Is a directory"), std::string::npos) << *error;
#endif
    EXPECT_TRUE(std::filesystem::exists(m_folder / "report.txt" / "inside"));
    // Only the folder remains: the temporary was removed on failure.
    EXPECT_EQ(EntryCount(m_folder), 1u);
}

#ifndef _WIN32

// Runs `body` in a child process; gives the signal that ended it, 0 when it exited.
template<typename TBody>
int SignalOfChild(TBody body)
{
    // The child leaves through _exit, so it never returns into the test framework.
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST_F(AtomicFile, FailedSaveLeavesThePreviousFileIntact)
{
    // A folder that nobody, not even root, can write into, holding a file of that name.
    const std::string before = ReadBytes("/proc/version");
    ASSERT_FALSE(before.empty());
    const auto error = SaveTextFile("/proc", "version", {"x"});
    ASSERT_TRUE(error);
    EXPECT_EQ(ReadBytes("/proc/version"), before);
}

// Through a link, the file it points to is replaced in its own folder, and the link stays.
TEST_F(AtomicFile, SavingThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    const std::filesystem::path real = m_folder / "real";
    const std::filesystem::path links = m_folder / "links";
    std::filesystem::create_directories(real);
    std::filesystem::create_directories(links);
    std::ofstream(real / "report.txt") << "old";
    // A relative link resolves against the link's own folder.
    std::filesystem::create_symlink("../real/report.txt", links / "report.txt");
    // second.txt points by an absolute path to report.txt, which in turn points into real.
    std::filesystem::create_symlink(links / "report.txt", links / "second.txt"); // a chain
    // Its target does not exist yet; the save creates it there.
    std::filesystem::create_symlink("../real/new.txt", links / "dangling.txt");

    ASSERT_EQ(SaveTextFile(links, "second.txt", {"new"}), std::nullopt);
    ASSERT_EQ(SaveTextFile(links, "dangling.txt", {"created"}), std::nullopt);
    EXPECT_EQ(ReadBytes(real / "report.txt"), "new\r\n");
    EXPECT_EQ(ReadBytes(real / "new.txt"), "created\r\n");
    for (const char *name : {"report.txt", "second.txt", "dangling.txt"})
        EXPECT_TRUE(std::filesystem::is_symlink(links / name)) << name;
    EXPECT_EQ(EntryCount(links), 3u);
    // real holds report.txt and new.txt and no temporary.
    EXPECT_EQ(EntryCount(real), 2u);
}

TEST_F(AtomicFile, AReplacedFileKeepsItsPermissionsAndOwner)
{
    for (const mode_t mode : {0600, 0640, 0444, 0755}) {
        const std::filesystem::path path = m_folder / "report.txt";
        std::filesystem::remove(path);
        std::ofstream(path) << "old";
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        const bool root = geteuid() == 0;
        // Only root may give a file arbitrary ids such as 1234 and 5678; the save must then carry
        // them over.
        if (root) {
            ASSERT_EQ(chown(path.c_str(), 1234, 5678), 0);
        }
        // Without root, the write-access check refuses a 0444 file. Under root that check passes,
        // so the file is replaced and keeps mode 0444.
        if (mode == 0444 && !root) {
            // A file the user may not write is not replaced either.
            EXPECT_TRUE(SaveTextFile(m_folder, "report.txt", {"new"}));
            EXPECT_EQ(ReadBytes(path), "old");
            continue;
        }
        ASSERT_EQ(SaveTextFile(m_folder, "report.txt", {"new"}), std::nullopt) << mode;
        struct stat info
        { };
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        if (root) {
            EXPECT_EQ(info.st_uid, 1234u);
            EXPECT_EQ(info.st_gid, 5678u);
        }
        EXPECT_EQ(ReadBytes(path), "new\r\n");
    }
}

TEST_F(AtomicFile, AFullDeviceNamesTheReasonAndStaysADevice)
{
    // A character device is written into directly. A line of 100000 characters passes FlushSize,
    // so it is written before Commit, and /dev/full refuses it.
    const auto full = SaveTextFile("/dev", "full", {std::string(100000, 'x')});
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, "/dev/full: No space left on device");
    struct stat info
    { };
    ASSERT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)); // a device stays a device
}

// However the process ends in the middle of a save, the old file stays and nothing is left
// beside it.
TEST_F(AtomicFile, AnInterruptedSaveLeavesNothingBehind)
{
    // SIGKILL cannot be caught, so it relies on the unnamed temporary; the others reach the
    // handler. The 100000 lines of 22 bytes each make about 2.2 MB, about 33 flushes, so the
    // signal arrives mid-save.
    for (const int signal : {SIGKILL, SIGTERM, SIGINT, SIGHUP}) {
        std::ofstream(m_folder / "report.txt") << "old";
        const int ended = SignalOfChild([&] {
            TAtomicFile writer(m_folder / "report.txt");
            for (int i = 0; i < 100000; ++i)
                writer.WriteLine("a line of the report");
            raise(signal);
        });
        // The child ended by the same signal, so the handler's re-raise took the default action.
        EXPECT_EQ(ended, signal);
        EXPECT_EQ(ReadBytes(m_folder / "report.txt"), "old");
        EXPECT_EQ(EntryCount(m_folder), 1u) << signal;
    }
}

// Where a temporary file has a name, an interruption removes it, and the signal still ends the
// process.
TEST_F(AtomicFile, ANamedTemporaryIsRemovedOnInterruption)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const std::filesystem::path temporary = m_folder / "temporary";
        const int ended = SignalOfChild([&] {
            std::ofstream(temporary) << "partial";
            // Watched directly, without a writer, to test the handler alone.
            WatchTemporaryFile(temporary);
            raise(signal);
        });
        EXPECT_EQ(ended, signal);
        EXPECT_FALSE(std::filesystem::exists(temporary)) << signal;
    }
    // Not watched any more: the file stays.
    const std::filesystem::path kept = m_folder / "kept";
    std::ofstream(kept) << "complete";
    EXPECT_EQ(SignalOfChild([&] {
                  // Unwatching the only slot restores the default actions, so SIGTERM ends the
                  // child without removing the file.
                  UnwatchTemporaryFile(WatchTemporaryFile(kept));
                  raise(SIGTERM);
              }),
              SIGTERM);
    EXPECT_TRUE(std::filesystem::exists(kept));
}

#endif

} // namespace

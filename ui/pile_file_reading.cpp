#include "pile_file_reading.h"

#include "qt_text.h"

#include "atomic_file.h"
#include "pile_file.h"
#include "pile_file_error.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <cerrno>
#include <iterator>
#include <new>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr const char *NotARegularFile = "：不是普通文件（管道、设备或文件夹不能打开）";

#ifndef _WIN32
// A file the system cannot open or read, with its reason in both languages.
TPileFileError SystemRefusal(const std::string &path, const char *english, const char *chinese,
                             int error)
{
    return TPileFileError(path + ": " + english + ": " + SystemReason(error),
                          path + "：" + chinese + "：" + ChineseSystemReason(error));
}
#endif

// The bytes of a pile file that is a regular file. A pipe or a device is refused before anything
// is read from it (opening one waits for a writer); the file is opened without waiting and checked
// again once open, so that nothing put in its place meanwhile blocks either. Null for anything but
// a regular file.
std::optional<std::string> ReadRegularFile(const std::string &path)
{
#ifdef _WIN32
    std::error_code error;
    const auto status = std::filesystem::status(FilePath({}, path), error);
    if (!error && status.type() != std::filesystem::file_type::regular)
        return std::nullopt;
    return ReadInputText(path);
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw SystemRefusal(path, "cannot be opened", "无法打开", errno);
    struct CloseOnExit
    {
        int fd;
        ~CloseOnExit() { ::close(fd); }
    } closer {fd};
    struct stat info
    { };
    if (::fstat(fd, &info) != 0)
        throw SystemRefusal(path, "cannot be read", "无法读取", errno);
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    std::string text;
    char chunk[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw SystemRefusal(path, "cannot be read", "无法读取", errno);
        if (got == 0)
            break;
        if (text.size() + std::size_t(got) > MaxInputBytes) {
            const std::string limit = std::to_string(MaxInputBytes >> 20);
            throw TPileFileError(path + ": larger than " + limit
                                     + " MB, the limit of an input file",
                                 path + "：大于 " + limit + " MB，超出了输入文件的上限");
        }
        text.append(chunk, std::size_t(got));
    }
    return text;
#endif
}

} // namespace

bool IsPileFileName(const QString &path)
{
    return PileFileFormatOf(ToStd(path)) == TPileFileFormat::Csv
        || path.endsWith(".json", Qt::CaseInsensitive);
}

std::optional<TOpenedPiles> ReadPileFiles(const QStringList &paths, const TRefusal &refuse)
{
    TOpenedPiles opened;
    bool readable = true;
    for (const QString &path : paths) {
        const QString file = paths.size() > 1 ? QFileInfo(path).fileName() + " " : QString();
        TOpenedPiles read;
        try {
            const std::string name = ToStd(path);
            const std::optional<std::string> bytes = ReadRegularFile(name);
            if (!bytes) {
                refuse("无法打开桩数据文件：" + path + NotARegularFile);
                readable = false;
                continue;
            }
            // A pile of a table is named with its row too, as a spreadsheet numbers it.
            ForEachPile(
                *bytes, PileFileFormatOf(name), InputName(name),
                [&](const TPileInput &pile, const TPileOrigin &origin) {
                    QString where = file + QString("第%1根桩").arg(read.piles.size() + 1);
                    if (origin.row > 0)
                        where += QString("（第%1行）").arg(origin.row);
                    read.origins.push_back(where);
                    read.piles.push_back(pile);
                },
                &read.project);
        } catch (const TPileFileError &error) {
            refuse("无法打开桩数据文件：" + ToQ(error.Chinese()));
            readable = false;
            continue;
        } catch (const std::bad_alloc &) {
            refuse("无法打开桩数据文件：" + path + "：内存不足");
            readable = false;
            continue;
        }
        if (!read.project.Empty())
            opened.project = std::move(read.project);
        opened.origins.insert(opened.origins.end(), read.origins.begin(), read.origins.end());
        opened.piles.insert(opened.piles.end(), std::make_move_iterator(read.piles.begin()),
                            std::make_move_iterator(read.piles.end()));
    }
    // Several files open as one append only when every one can be read.
    if (!readable)
        return std::nullopt;
    return opened;
}

QStringList DroppedPileFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl &url : data->urls()) {
        const QString path = url.toLocalFile();
        if (path.isEmpty() || !IsPileFileName(path))
            return {};
        paths.append(path);
    }
    return paths;
}

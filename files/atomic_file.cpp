/*
 * The platform-independent part of TAtomicFile: buffering, keeping the first error, committing,
 * and the two whole-file helpers. The constructor opens the temporary file through the platform's
 * OpenTemporary. Writes collect in m_buffer and reach the file in blocks of at least FlushSize
 * bytes. Commit writes whatever is left and calls the platform's PutInPlace, and the destructor
 * discards anything not committed. Once an error is recorded, later writes are skipped, so Commit
 * reports the earliest cause.
 */
#include "atomic_file.h"

#include "interrupt_cleanup.h"

#include <system_error>

namespace {

// 65536 bytes; the buffer is written out once it holds at least this much.
constexpr std::size_t FlushSize = 1 << 16;

std::string ErrorText(const std::filesystem::path &path, const std::string &message)
{
    const std::u8string name = path.u8string();
    // The UTF-8 bytes of the path are copied as they stand, so the message is UTF-8 even where the
    // native path is wide.
    return std::string(name.begin(), name.end()) + ": " + message;
}

} // namespace

std::filesystem::path FilePath(const std::filesystem::path &folder, std::string_view fileName)
{
    const std::u8string name(fileName.begin(), fileName.end());
    return folder / std::filesystem::path(name);
}

TAtomicFile::TAtomicFile(std::filesystem::path target)
    : m_target(std::move(target))
{
    OpenTemporary();
    // Room for two blocks, so a buffer just below FlushSize can take another line of up to that
    // size without growing.
    m_buffer.reserve(FlushSize * 2);
}

TAtomicFile::~TAtomicFile()
{
    // After Commit m_file is null, so only the watch is stopped; an uncommitted writer closes and
    // removes its temporary here.
    Discard();
}

void TAtomicFile::Discard()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
        RemoveTemporary();
    }
    StopWatching();
}

void TAtomicFile::RemoveTemporary()
{
    if (m_temporary.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(m_temporary, ignored);
    m_temporary.clear();
}

void TAtomicFile::StopWatching()
{
    UnwatchTemporaryFile(m_cleanupSlot);
    m_cleanupSlot = -1;
}

void TAtomicFile::Fail(const std::filesystem::path &path, int error)
{
    Fail(path, std::generic_category().message(error));
}

void TAtomicFile::Fail(const std::filesystem::path &path, const std::string &message)
{
    // Only the first failure is kept: a later one, such as a close after a failed write, does not
    // hide the cause.
    if (!m_error)
        m_error = ErrorText(path, message);
}

void TAtomicFile::WriteLine(std::string_view utf8)
{
    if (m_error)
        return;
    m_buffer += ToSystemCodePage(utf8);
    m_buffer += "\r\n";
    FlushFull();
}

void TAtomicFile::WriteBytes(std::string_view bytes)
{
    if (m_error)
        return;
    // A large block skips the buffer only when the buffer is empty, so bytes never reach the file
    // out of order.
    if (m_buffer.empty() && bytes.size() >= FlushSize) {
        // A large block goes to the file as it stands.
        if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
            Fail(m_target, errno);
        return;
    }
    m_buffer += bytes;
    FlushFull();
}

void TAtomicFile::FlushFull()
{
    if (m_buffer.size() >= FlushSize) {
        if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
            Fail(m_target, errno);
        m_buffer.clear();
    }
}

std::optional<std::string> TAtomicFile::Commit()
{
    // What is left is written only if nothing failed before; the buffer is cleared either way.
    if (!m_error && !m_buffer.empty()
        && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
        Fail(m_target, errno);
    m_buffer.clear();
    // m_file is null when OpenTemporary failed, and the error it recorded is returned.
    if (m_file)
        PutInPlace();
    return m_error;
}

std::optional<std::string> SaveBinaryFile(const std::filesystem::path &folder,
                                          std::string_view fileName, std::string_view bytes)
{
    TAtomicFile writer(FilePath(folder, fileName));
    writer.WriteBytes(bytes);
    return writer.Commit();
}

std::optional<std::string> SaveTextFile(const std::filesystem::path &folder,
                                        std::string_view fileName,
                                        const std::vector<std::string> &lines)
{
    TAtomicFile writer(FilePath(folder, fileName));
    for (const std::string &line : lines)
        writer.WriteLine(line);
    return writer.Commit();
}

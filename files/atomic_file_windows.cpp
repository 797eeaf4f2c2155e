#include "atomic_file.h"

#include "interrupt_cleanup.h"
#include "temporary_name.h"
#include "windows_text.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// Created only if it does not exist yet; the "x" mode is unknown to the older C runtimes.
std::FILE *OpenForWriting(const std::filesystem::path &path)
{
    const int descriptor =
        _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0)
        return nullptr;
    std::FILE *file = _fdopen(descriptor, "wb");
    if (!file) {
        // The file was created: it goes again.
        const int error = errno;
        _close(descriptor);
        _wremove(path.c_str());
        errno = error;
    }
    return file;
}

} // namespace

// The lines go to a temporary file beside the target, which is flushed to the disk and then moved
// over the target in one step.
void TAtomicFile::OpenTemporary()
{
    m_destination = m_target;
    for (int attempt = 0; attempt < 10 && !m_file; ++attempt) {
        m_temporary = RandomNameIn(FolderOf(m_target));
        m_file = OpenForWriting(m_temporary);
        if (!m_file && errno != EEXIST)
            break;
    }
    if (!m_file) {
        m_temporary.clear();
        Fail(m_target, errno);
        return;
    }
    m_cleanupSlot = WatchTemporaryFile(m_temporary);
}

void TAtomicFile::PutInPlace()
{
    if (!m_error && (std::fflush(m_file) != 0 || _commit(_fileno(m_file)) != 0))
        Fail(m_target, errno);
    if (std::fclose(m_file) != 0)
        Fail(m_target, errno);
    m_file = nullptr;
    // A plain rename onto an existing file fails on Windows unless asked to replace it.
    if (!m_error
        && !MoveFileExW(m_temporary.c_str(), m_destination.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        Fail(m_target, WindowsErrorText(GetLastError()));
    if (m_error)
        RemoveTemporary();
    StopWatching();
}

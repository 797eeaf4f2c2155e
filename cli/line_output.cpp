/*
 * Sends a command's output lines to standard output, checking the stream after each write, or to a
 * TAtomicFile created at the first line, so a run that writes nothing leaves the target file as it
 * was. Finish then commits that file or flushes standard output.
 */
#include "line_output.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>

namespace {

// Each caller resets errno to 0 before writing, so 0 here means the stream failed without a system
// error, and a plain text stands in for the system's message.
std::string OutputFailure(int error)
{
    return "standard output: "
        + (error != 0 ? std::generic_category().message(error) : std::string("write error"));
}

} // namespace

TLineOutput::TLineOutput(const std::optional<std::string> &path)
    : m_path(path)
{ }

TAtomicFile &TLineOutput::File()
{
    // The path is UTF-8 like every text of the tool; a relative one is taken from here.
    if (!m_file)
        m_file = std::make_unique<TAtomicFile>(FilePath({}, *m_path));
    return *m_file;
}

void TLineOutput::Line(std::string_view text)
{
    if (m_path) {
        File().WriteLine(text);
        return;
    }
    errno = 0;
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.put('\n');
    if (!std::cout)
        throw TOutputError(OutputFailure(errno));
}

void TLineOutput::Bytes(std::string_view bytes)
{
    if (m_path) {
        File().WriteBytes(bytes);
        return;
    }
    errno = 0;
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!std::cout)
        throw TOutputError(OutputFailure(errno));
}

std::optional<std::string> TLineOutput::Finish()
{
    if (m_file)
        return m_file->Commit();
    if (m_path)
        return std::nullopt; // nothing to save, nothing touched
    if (const auto error = FlushStandardOutput())
        throw TOutputError(*error);
    return std::nullopt;
}

std::optional<std::string> FlushStandardOutput()
{
    errno = 0;
    std::cout.flush();
    int error = errno;
    bool failed = !std::cout;
    // The C stdio buffer is flushed after the C++ stream; when that fails, its errno replaces the
    // one taken from the stream's flush.
    if (std::fflush(stdout) != 0) {
        failed = true;
        error = errno;
    }
    if (failed || std::ferror(stdout))
        return OutputFailure(error);
    return std::nullopt;
}

void ReportNothingSaved(const std::string &path, const std::string &reason)
{
    std::cerr << "pilecalc: nothing saved, " << path << " is left as it was: " << reason << '\n';
}

/*
 * Reads pile files from a path or standard input and writes them, choosing JSON or a CSV table by
 * the name's extension. ReadInputText loads the bytes under a size limit. ForEachPile hands the
 * bytes to the JSON or the CSV reader, which passes each pile to a sink, and it refuses a file
 * without piles; the PilesFrom… and PileDocumentFrom… functions collect what the sink receives
 * into a vector or a document. TPileFileWriter streams a file piece by piece through its `put`
 * callback: every Add comes before the single Finish, and PileDocumentBytes drives it into one
 * string.
 */
#include "pile_file.h"

#include "atomic_file.h"
#include "pile_csv.h"
#include "pile_file_error.h"
#include "pile_json.h"
#include "pile_json_writer.h"
#include "text_encoding.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

TPileFileFormat PileFileFormatOf(std::string_view path)
{
    // A name shorter than four bytes cannot end in ".csv", so it is JSON, e.g. "a.c".
    if (path.size() < 4)
        return TPileFileFormat::Json;
    std::string extension(path.substr(path.size() - 4));
    // Only ASCII capitals are lowered, so "PILES.CSV" gives ".csv"; other bytes, including those
    // of UTF-8 sequences, stay as they are.
    for (char &ch : extension)
        ch = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    return extension == ".csv" ? TPileFileFormat::Csv : TPileFileFormat::Json;
}

std::string InputName(const std::string &path)
{
    return path == "-" ? std::string("standard input") : path;
}

std::string ReadInputText(const std::string &path, std::size_t maxBytes)
{
    const std::string source = InputName(path);
    // "-" reads standard input, which the closer below never closes.
    std::FILE *file = stdin;
    if (path != "-") {
#ifdef _WIN32
        // The path is UTF-8, so on Windows it is opened through the wide-character path built by
        // FilePath.
        file = _wfopen(FilePath({}, path).c_str(), L"rb");
#else
        file = std::fopen(path.c_str(), "rb");
#endif
        if (!file) {
            // errno is taken at once, before the calls below can overwrite it.
            int error = errno;
            // Windows refuses to open a folder as a file without saying why.
            std::error_code ignored;
            if (error == EACCES && std::filesystem::is_directory(FilePath({}, path), ignored))
                error = EISDIR;
            throw TPileFileError(source + ": cannot be opened: " + SystemReason(error),
                                 source + "：无法打开：" + ChineseSystemReason(error));
        }
    }
    // For standard input the pointer held is null, so the deleter never runs on it; an opened file
    // is closed on every exit, the throws below included.
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> closer(
        file == stdin ? nullptr : file, [](std::FILE *f) { return std::fclose(f); });
    std::string text;
    if (file != stdin) {
        // The size of a plain file at once, rather than a buffer grown to twice what it holds.
        std::error_code error;
        // A failed size query, as on a pipe, only leaves the reservation out, and so does a size
        // over the limit.
        const auto size = std::filesystem::file_size(FilePath({}, path), error);
        if (!error && size <= maxBytes)
            text.reserve(static_cast<std::size_t>(size));
    }
    // The file is read in 64 KiB pieces.
    std::vector<char> chunk(std::size_t {1} << 16);
    while (true) {
        const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), file);
        // fread gives 0 both at the end and on an error; ferror below tells the two apart.
        if (read == 0)
            break;
        // The check comes before the append, so no more than maxBytes is ever held; with 256 MiB
        // the message says "256 MB".
        if (text.size() + read > maxBytes) {
            const std::string limit = std::to_string(maxBytes >> 20);
            throw TPileFileError(source + ": larger than " + limit
                                     + " MB, the limit of an input file",
                                 source + "：大于 " + limit + " MB，超出了输入文件的上限");
        }
        text.append(chunk.data(), read);
    }
    if (std::ferror(file)) {
        const int error = errno;
        throw TPileFileError(source + ": cannot be read: " + SystemReason(error),
                             source + "：无法读取：" + ChineseSystemReason(error));
    }
    return text;
}

std::size_t ForEachPile(std::string_view bytes, TPileFileFormat format, const std::string &source,
                        const TPileSink &take, TProjectInfo *project)
{
    std::size_t count = 0;
    if (format == TPileFileFormat::Json) {
        // Only JSON has its byte-order mark removed here; the CSV reader recognises the encodings
        // itself.
        if (bytes.starts_with(Utf8ByteOrderMark))
            bytes.remove_prefix(Utf8ByteOrderMark.size());
        count = ReadJsonPiles(bytes, source, take, project);
    } else {
        try {
            count = ReadCsvPiles(bytes, take);
        } catch (const TPileFileError &error) {
            // The CSV reader does not know the source, so its refusal gets the source put in
            // front; the JSON reader is given it directly.
            throw error.Within(source, source);
        }
    }
    // A file that parses but yields no pile is refused as well.
    if (count == 0)
        throw TNoPileError(source + ": holds no pile", source + "：文件中没有桩");
    return count;
}

std::vector<TPileInput> PilesFromFileText(std::string_view bytes, TPileFileFormat format,
                                          const std::string &source)
{
    std::vector<TPileInput> piles;
    ForEachPile(bytes, format, source,
                [&piles](const TPileInput &pile, const TPileOrigin &) { piles.push_back(pile); });
    return piles;
}

std::vector<TPileInput> ReadPileFile(const std::string &path)
{
    return PilesFromFileText(ReadInputText(path), PileFileFormatOf(path), InputName(path));
}

TPileDocument PileDocumentFromFileText(std::string_view bytes, TPileFileFormat format,
                                       const std::string &source)
{
    TPileDocument document;
    // The project pointer lets a JSON file fill document.project; a table leaves it default.
    ForEachPile(
        bytes, format, source,
        [&document](const TPileInput &pile, const TPileOrigin &) {
            document.piles.push_back(pile);
        },
        &document.project);
    return document;
}

TPileDocument ReadPileDocument(const std::string &path)
{
    return PileDocumentFromFileText(ReadInputText(path), PileFileFormatOf(path), InputName(path));
}

TPileFileWriter::TPileFileWriter(TPileFileFormat format, std::function<void(std::string_view)> put,
                                 TProjectInfo project)
    : m_format(format)
    , m_put(std::move(put))
    , m_json(std::move(project))
{ }

void TPileFileWriter::Add(const TPileInput &input)
{
    // The header goes out just before the first pile, and piles are numbered from 1 (ZH1, ZH2, …).
    if (m_format == TPileFileFormat::Csv) {
        if (m_count == 0)
            m_put(PileCsvHead());
        m_put(PileCsvLine(input, static_cast<int>(m_count) + 1));
    } else {
        m_put(m_json.Part(input));
    }
    ++m_count;
}

void TPileFileWriter::Finish()
{
    if (m_format == TPileFileFormat::Csv) {
        // A table with no pile is still its header line.
        if (m_count == 0)
            m_put(PileCsvHead());
    } else {
        // JSON needs its closing part, which only the writer's End gives.
        m_put(m_json.End());
    }
}

std::string PileFileBytes(const std::vector<TPileInput> &piles, TPileFileFormat format)
{
    // An empty project, which the JSON writer leaves out.
    return PileDocumentBytes({{}, piles}, format);
}

std::string PileDocumentBytes(const TPileDocument &document, TPileFileFormat format)
{
    std::string bytes;
    TPileFileWriter writer(
        format, [&bytes](std::string_view part) { bytes += part; }, document.project);
    for (const TPileInput &input : document.piles)
        writer.Add(input);
    writer.Finish();
    return bytes;
}

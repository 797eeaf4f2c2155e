/*
 * Converts a pile file between JSON and a CSV table, a pile at a time, through a TPileFileWriter
 * into a TAtomicFile or standard output. The input bytes are read once and given to ForEachPile
 * twice. The first pass, with an empty callback, checks the whole file and collects the project
 * info, so an unusable file throws before anything is written. The second pass hands each pile to
 * the writer. A file with no pile exits 1, and a failed commit exits 2.
 */
#include "piles_command.h"

#include "atomic_file.h"
#include "line_output.h"
#include "pile_file.h"
#include "pile_file_error.h"
#include "usage_checks.h"

#include <iostream>
#include <memory>
#include <optional>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

struct TPilesOptions
{
    // Required, and only "csv" and "json" pass its check; anything but "csv" is taken as JSON.
    std::string to;
    std::optional<std::string> file;
    std::optional<std::string> out;
};

// The piles of FILE in the other format, a pile at a time. The whole file is checked first, so a
// file that cannot be used prints nothing and saves nothing.
int RunPiles(const TPilesOptions &options)
{
    RefuseEmptyPath(options.file, "FILE");
    RefuseEmptyPath(options.out, "--out");
    const std::string bytes = ReadInputText(*options.file);
    const TPileFileFormat from = PileFileFormatOf(*options.file);
    const std::string source = InputName(*options.file);
    TProjectInfo project; // kept in a JSON file, left out of a table
    try {
        ForEachPile(
            bytes, from, source, [](const TPileInput &, const TPileOrigin &) {}, &project);
    } catch (const TNoPileError &error) {
        std::cerr << "pilecalc: " << error.what() << '\n';
        if (options.out)
            ReportNothingSaved(*options.out, "the file holds no pile");
        return 1;
    }
    const TPileFileFormat to = options.to == "csv" ? TPileFileFormat::Csv : TPileFileFormat::Json;
    // Stays null when printing, and put tests it to choose between the file and the stream.
    std::unique_ptr<TAtomicFile> file;
    if (options.out) {
        file = std::make_unique<TAtomicFile>(FilePath({}, *options.out));
    } else {
#ifdef _WIN32
        _setmode(_fileno(stdout), _O_BINARY); // the table's CR LF as they stand
#endif
    }
    const auto put = [&file](std::string_view part) {
        if (file) {
            file->WriteBytes(part);
            return;
        }
        std::cout.write(part.data(), static_cast<std::streamsize>(part.size()));
        // On a failed write, the flush supplies the system's message for TOutputError, which main
        // reports with exit code 2.
        if (!std::cout) {
            if (const auto error = FlushStandardOutput())
                throw TOutputError(*error);
        }
    };
    TPileFileWriter writer(to, put, project);
    ForEachPile(bytes, from, source,
                [&writer](const TPileInput &pile, const TPileOrigin &) { writer.Add(pile); });
    // Called after the last pile and before Commit or the final flush, so whatever the writer adds
    // at the end is included.
    writer.Finish();
    if (file) {
        if (const auto error = file->Commit()) {
            std::cerr << "pilecalc: " << *error << '\n';
            return 2;
        }
        return 0;
    }
    // Printing ends with a checked flush, so a write lost in a buffer still fails the run.
    if (const auto error = FlushStandardOutput())
        throw TOutputError(*error);
    return 0;
}

} // namespace

void AddPilesCommand(CLI::App &app, int &exitCode)
{
    auto options = std::make_shared<TPilesOptions>();
    CLI::App *piles = app.add_subcommand(
        "piles", "Convert a pile file between JSON and a CSV table (*.csv) for Excel");
    piles
        ->add_option("--to", options->to,
                     "csv: a table, UTF-8 with byte-order mark and CR LF; json")
        ->check(CLI::IsMember({"csv", "json"}))
        ->required();
    piles
        ->add_option("FILE", options->file,
                     "the pile file, JSON or *.csv; - for JSON on "
                     "standard input")
        ->required();
    piles->add_option("--out", options->out,
                      "Save to FILE instead of printing (replaced only when all was written)");
    piles->callback([options, &exitCode] { exitCode = RunPiles(*options); });
}

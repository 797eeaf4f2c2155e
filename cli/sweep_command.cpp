/*
 * Runs the sweep command on the request in FILE, or on the default request. It calls RunSweep, can
 * filter the candidates by the options table, and replays header clicks to sort them. It then
 * prints the candidates on show as a table, JSON, CSV or just the status. TSweepShown carries the
 * outcome from SweepFilterAndSort to PrintShown and RunSweepCommand, and its Table gives the
 * filtered rows once a filter succeeded. A failed sweep or an empty table leaves an --out file
 * untouched. The exit code is 0, 1 for a failed sweep, and 2 when the output cannot be written.
 */
#include "sweep_command.h"

#include "atomic_file.h"
#include "candidate_file.h"
#include "candidate_filter.h"
#include "candidate_sort.h"
#include "line_output.h"
#include "pile_file.h"
#include "pile_json.h"
#include "sweep.h"
#include "sweep_request.h"
#include "time_stamp.h"
#include "usage_checks.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

using nlohmann::json;

namespace {

struct TSweepOptions
{
    std::optional<std::string> file;
    bool filter = false;
    std::vector<std::string> sortKeys;
    std::string format = "table";
    std::optional<std::string> timeStamp;
    std::optional<std::string> out;
    int threads = 0; // 0: one per hardware thread
};

void PrintCsv(const TCandidateTable &table, TLineOutput &out)
{
    // The writer is given the output's encoding and hands back ready bytes, so the same call gives
    // UTF-8 on standard output and the system code page in a file.
    WriteCandidateCsv(table, out.Encoding(), [&out](std::string_view bytes) { out.Bytes(bytes); });
}

void PrintJson(const TCandidateTable &table, bool ok, const std::string &status,
               const std::optional<std::string> &message, TLineOutput &out)
{
    nlohmann::ordered_json head = nlohmann::ordered_json::object();
    head["ok"] = ok;
    head["status"] = status;
    if (message)
        head["message"] = *message;
    // The head is dumped compactly and its closing brace dropped, so the rows follow inside the
    // same object. With ok true and status S, the first line reads
    // {"ok":true,"status":"S","rows":[ and the last line reads ]}.
    std::string text = head.dump();
    text.pop_back(); // the closing brace, reopened for the rows
    out.Line(text + ",\"rows\":[");
    WriteCandidateJsonRows(table, out.Encoding(),
                           [&out](std::string_view bytes) { out.Bytes(bytes); });
    out.Line("]}");
}

// The options table and the base pile of FILE, or the defaults without one.
TSweepRequest ReadSweepRequest(const TSweepOptions &options)
{
    // The argument checks run before FILE is read, and the file is parsed as JSON before it
    // becomes a request, so each of these errors is thrown before any sweep starts.
    RefuseMultilineTimeStamp(options.timeStamp);
    RefuseEmptyPath(options.file, "FILE");
    RefuseEmptyPath(options.out, "--out");
    TSweepRequest request;
    if (options.file)
        request = SweepRequestFromJson(
            ParseJsonText(ReadInputText(*options.file), InputName(*options.file)));
    return request;
}

// What the sweep, its filter and its header clicks leave on show.
struct TSweepShown
{
    explicit TSweepShown(TSweepResult result)
        : sweep(std::move(result))
    { }

    TSweepResult sweep;
    TCandidateTable filtered;
    bool filteredShown = false;
    bool ok = false;
    std::string status;
    std::optional<std::string> message;

    // Sorting and printing both go through Table, so the clicks act on the same rows that are
    // printed.
    TCandidateTable &Table() { return filteredShown ? filtered : sweep.table; }
    const TCandidateTable &Table() const { return filteredShown ? filtered : sweep.table; }
};

// The sweep of the request, filtered and sorted as the options ask while it has not failed.
TSweepShown SweepFilterAndSort(const TSweepOptions &options, const TSweepRequest &request)
{
    TSweepShown shown(RunSweep(request.table, request.base, {}, options.threads));
    const TSweepResult &sweep = shown.sweep;
    // Only a complete sweep is ok. When the page outcome failed, its message replaces the error
    // box text.
    shown.ok = sweep.end == TSweepEnd::Complete;
    shown.status = sweep.status;
    shown.message = sweep.errorBox;
    if (sweep.pageOutcome && !sweep.pageOutcome->ok())
        shown.message = sweep.pageOutcome->failure->message;

    // The filter runs only on a complete sweep. Its error box fails the run and leaves the
    // unfiltered table on show.
    if (shown.ok && options.filter) {
        TFilterResult filter = FilterCandidates(sweep.table, request.table);
        if (filter.errorBox) {
            shown.ok = false;
            shown.message = filter.errorBox;
        } else {
            shown.filtered = std::move(filter.filtered);
            shown.status = filter.status;
            shown.filteredShown = true;
        }
    }
    if (shown.ok) {
        TSortState state;
        for (const std::string &key : options.sortKeys) {
            // Each key is one header click on a sort state shared by all the clicks, so "d,d"
            // sorts by size and then reverses that order. Any key other than "d" is taken as Ra,
            // the only other value the option check allows. Only the last click's status is kept.
            const int column = key == "d" ? CandidateColumn::SizeD : CandidateColumn::Ra;
            shown.status = ClickHeader(shown.Table(), state, column).status;
        }
    }
    return shown;
}

// The candidates on show in the format the options ask for.
void PrintShown(const TSweepOptions &options, const TSweepRequest &request,
                const TSweepShown &shown, TLineOutput &out)
{
    const TCandidateTable &table = shown.Table();
    if (options.format == "count") {
        out.Line(shown.status);
    } else if (options.format == "json") {
        PrintJson(table, shown.ok, shown.status, shown.message, out);
    } else if (options.format == "csv") {
        PrintCsv(table, out);
    } else if (!table.Empty()) {
        TCandidateFile file;
        file.kind = shown.filteredShown ? TCandidateFileKind::Filtered : TCandidateFileKind::Raw;
        file.table = &table;
        file.soilAppendix = WantsSoilAppendix(request.table);
        file.soilLayers = request.base.soilLayers;
        file.timeStamp = options.timeStamp ? *options.timeStamp : TimeStampText();
        WriteCandidateFile(file, out.Encoding(),
                           [&out](std::string_view bytes) { out.Bytes(bytes); });
    }
}

int RunSweepCommand(const TSweepOptions &options)
{
    const TSweepRequest request = ReadSweepRequest(options);
    const TSweepShown shown = SweepFilterAndSort(options, request);
    const std::string &status = shown.status;
    const std::optional<std::string> &message = shown.message;

    // A failed run, or one without a candidate on show, leaves the --out file as it was.
    std::optional<std::string> nothingSaved;
    // Failure is checked first, so a failed sweep that also has an empty table is reported as
    // failed.
    if (!shown.ok)
        nothingSaved = "the sweep failed";
    else if (shown.Table().Empty())
        nothingSaved = "no candidate is on show";
    // This is set only with --out; without it, a failed or empty run is still printed.
    const bool keepFile = nothingSaved && options.out;
    TLineOutput out(options.out);
    if (!keepFile) // a file kept is not even opened
        PrintShown(options, request, shown, out);
    // What a file that is kept would have said goes to standard error.
    if ((keepFile && !status.empty()) || (options.format != "json" && options.format != "count"))
        std::cerr << status << '\n';
    // The message goes to standard error unless JSON output is written, which carries it in its
    // head.
    if (message && (keepFile || options.format != "json"))
        std::cerr << *message << '\n';
    if (keepFile) {
        ReportNothingSaved(*options.out, *nothingSaved);
        // A file kept only because nothing is on show still exits 0.
        return shown.ok ? 0 : 1;
    }
    if (const auto error = out.Finish()) {
        // Nothing was written: the output of this run is lost, unlike a failed sweep's rows.
        std::cerr << "pilecalc: " << *error << '\n';
        return 2;
    }
    return shown.ok ? 0 : 1;
}

} // namespace

void AddSweepCommand(CLI::App &app, int &exitCode)
{
    auto options = std::make_shared<TSweepOptions>();
    CLI::App *sweep = app.add_subcommand(
        "sweep", "Sweep an options table from a base pile, then filter and sort the candidates");
    sweep->add_option("FILE", options->file,
                      "JSON file {\"options\": {row: [cells]}, \"base\": pile}; - for standard "
                      "input; without FILE the default table and pile");
    sweep->add_flag("--filter", options->filter, "Filter by the Ra window of options row 14");
    sweep
        ->add_option("--sort", options->sortKeys,
                     "Header clicks in order, a comma list of d and ra (d,d: ascending, then "
                     "reversed)")
        ->delimiter(',')
        ->check(CLI::IsMember({"d", "ra"}));
    sweep->add_option("--format", options->format, "Output format")
        ->check(CLI::IsMember({"table", "json", "csv", "count"}))
        ->capture_default_str();
    sweep->add_option("--timestamp", options->timeStamp,
                      "Time stamp text of the table (default: now)");
    sweep->add_option("--out", options->out,
                      "Write the output to this file in the system code page with CR LF");
    sweep
        ->add_option("--threads", options->threads,
                     "Threads of the sweep (default: one per hardware thread); the rows are the "
                     "same for any number")
        ->check(CLI::Range(1, 1024));
    sweep->callback([options, &exitCode] { exitCode = RunSweepCommand(*options); });
}

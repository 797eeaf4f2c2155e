#pragma once

#include "background_task.h"

#include "opt_options.h"
#include "pile_input.h"
#include "sweep.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// Runs a sweep on a worker thread, so that the window keeps painting and can offer to cancel. The
// worker takes copies of the options and of the input page, reports how far it got as the
// progress of its future, and returns the sweep's result, handed to the GUI thread once it ended.
class TSweepRunner
{
public:
    using TDone = TBackgroundTask<TSweepResult>::TDone;
    // Called on the worker at each report of the progress, before the sweep heeds a cancel, so that
    // a test can cancel at a point of its choosing rather than race the sweep.
    using TProgressHook = std::function<void(std::int64_t done, std::int64_t total)>;
    ~TSweepRunner(); // cancels a running sweep and waits for it

    // Ignored while a sweep runs.
    void Start(TOptionTable options, TPileInput base, TDone done);
    bool Running() const { return m_task.Running(); }
    // The sweep stops before its next candidate; its result, with the candidates calculated so
    // far, follows as for a sweep that ended.
    void Cancel();
    // Of the candidates, how many per cent were calculated; 0 until the first report.
    int Percent() const;
    // Taken by the sweeps started after it is set.
    void SetProgressHook(TProgressHook hook) { m_progressHook = std::move(hook); }

    // Blocks until a running sweep has ended and hands its result over at once.
    void Wait() { m_task.Wait(); }

private:
    TBackgroundTask<TSweepResult> m_task;
    // A stop of its own rather than the future's cancel, which would drop the result that a
    // cancelled sweep still gives. Shared with the worker of the sweep that runs.
    std::shared_ptr<std::atomic_bool> m_cancel;
    TProgressHook m_progressHook;
};

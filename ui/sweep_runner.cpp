#include "sweep_runner.h"

#include <QPromise>

#include <cstdint>

TSweepRunner::~TSweepRunner()
{
    Cancel(); // the task then waits for the worker
}

void TSweepRunner::Start(TOptionTable options, TPileInput base, TDone done)
{
    if (Running())
        return;
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_task.Start(
        [cancel = m_cancel, hook = m_progressHook, options = std::move(options),
         base = std::move(base)](QPromise<TSweepResult> &promise) {
            bool ranged = false;
            promise.addResult(RunSweep(options, base, [&](std::int64_t done, std::int64_t total) {
                // The count of candidates is known with the first report and below
                // MaxCandidates, within the range of the progress.
                if (!ranged) {
                    promise.setProgressRange(0, static_cast<int>(total));
                    ranged = true;
                }
                promise.setProgressValue(static_cast<int>(done));
                if (hook)
                    hook(done, total);
                return !cancel->load(std::memory_order_relaxed);
            }));
        },
        std::move(done));
}

void TSweepRunner::Cancel()
{
    if (m_cancel)
        *m_cancel = true;
}

int TSweepRunner::Percent() const
{
    const std::int64_t total = m_task.ProgressMaximum();
    return total > 0 ? static_cast<int>(m_task.ProgressValue() * std::int64_t(100) / total) : 0;
}

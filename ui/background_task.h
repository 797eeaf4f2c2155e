#pragma once

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <utility>

// Runs one piece of work at a time on a worker thread, so that the window keeps painting while a
// long sweep or a large file is made, and hands what the work returns to the GUI thread. The work
// touches no widget; what it reads must stand until it has ended, which the destructor waits for.
template<typename T>
class TBackgroundTask
{
public:
    using TDone = std::function<void(T result)>;

    TBackgroundTask()
    {
        QObject::connect(&m_watcher, &QFutureWatcherBase::finished, &m_watcher,
                         [this] { Deliver(); });
    }
    // Waits for running work, without handing its result over.
    ~TBackgroundTask()
    {
        if (Running())
            m_watcher.waitForFinished();
    }
    TBackgroundTask(const TBackgroundTask &) = delete;
    TBackgroundTask &operator=(const TBackgroundTask &) = delete;

    // Runs `work` (a callable returning T, or taking a QPromise<T> & for progress) and gives `done`
    // its result on the GUI thread once it has ended. Ignored while work runs.
    template<typename Work>
    void Start(Work work, TDone done)
    {
        if (Running())
            return;
        m_done = std::move(done);
        m_watcher.setFuture(QtConcurrent::run(std::move(work)));
    }
    // From the start until the result has been handed over.
    bool Running() const { return static_cast<bool>(m_done); }
    // How far the work has reported its progress, and of how much.
    int ProgressValue() const { return m_watcher.progressValue(); }
    int ProgressMaximum() const { return m_watcher.progressMaximum(); }
    // Blocks until running work has ended and hands its result over at once (tests,
    // measurements).
    void Wait()
    {
        // A watcher that never had work holds a future that never finishes.
        if (!Running())
            return;
        m_watcher.waitForFinished();
        QCoreApplication::sendPostedEvents(&m_watcher, QEvent::FutureCallOut);
    }

private:
    void Deliver()
    {
        if (!m_done)
            return;
        const TDone done = std::exchange(m_done, nullptr);
        done(m_watcher.future().takeResult());
    }

    QFutureWatcher<T> m_watcher;
    TDone m_done; // of the running work
};

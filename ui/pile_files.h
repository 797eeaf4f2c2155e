#pragma once

#include "documents_folder.h"

#include "calculation.h"
#include "pile_input.h"
#include "project_info.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMimeData;
class QWidget;
class TInputPage;
class TResultsPage;

// How a second open meets the piles already in the reports.
enum class TOpenChoice { Append, Replace, Cancel };

// The pile files of the desktop program, "打开" and "保存数据" on the input page and files dropped
// onto the window: choosing a file, opening files as consecutive presses of "计算" for their piles
// (asking how an open meets the reports, calculating on a worker thread with a progress dialog and
// cancel, listing the failures) and writing the inputs of the piles in the reports.
class TPileFiles : public QObject
{
    Q_OBJECT

public:
    // What the pile files work on: the window's pages and project, which outlive this object, and
    // the window's press of "计算" on the input page as it stands (a success goes to the reports).
    struct TTargets
    {
        QWidget *window;
        TInputPage *inputPage;
        TResultsPage *resultsPage;
        TProjectInfo *project;
        TFolder documentsFolder;
        std::function<TCalcOutcome()> pressCompute;
    };
    explicit TPileFiles(TTargets targets);
    ~TPileFiles() override;

    // Opens a pile file as "打开" does, as consecutive presses of "计算" for its piles in order:
    // they are calculated on a worker thread (a progress dialog with "取消" past a moment), go to
    // the reports, and the page shows the last one through its own controls; the failures, if
    // any, are listed as 第N根桩：message. While the reports hold piles the user is asked first
    // whether to append, replace them or cancel. A cancel of the calculation keeps the piles
    // calculated before it, as if the file had ended there. A file that cannot be read, or is no
    // regular file, changes nothing and says why; false then, and when the user cancels.
    bool OpenFile(const QString &path);
    // Several files as one open: their piles in order, one question, one failure list (each
    // failure with its file's name); nothing opens unless every file can be read.
    bool OpenFiles(const QStringList &paths);
    // What "保存数据" writes to `path`: the project and the inputs of the piles in the reports, or
    // the input page's pile when there are none; JSON or, for a name ending in .csv, a table
    // (which has no project). Gives the system's message when the file could not be written (an
    // older file then stays).
    std::optional<std::string> SaveFile(const QString &path);

    // Which file "打开" (save false) or "保存数据" (save true) takes, from a proposed path; an
    // empty text when the user cancels. A file dialog in the documents folder unless replaced.
    using TFileChooser = std::function<QString(bool save, const QString &proposed)>;
    void SetFileChooser(TFileChooser chooser) { m_chooseFile = std::move(chooser); }

    // Where messages go: message boxes on the window unless replaced (the failure list's box
    // gives its main text).
    void SetMessageSink(std::function<void(const QString &)> sink) { m_sink = std::move(sink); }

    // Asked before an open while the reports hold piles. A message box unless replaced; it is
    // given the question's text.
    using TOpenQuestion = std::function<TOpenChoice(const QString &question)>;
    void SetOpenQuestion(TOpenQuestion question) { m_ask = std::move(question); }

    // The worker's step before each pile (tests): called on the worker thread with the pile's
    // index.
    void SetWorkerStep(std::function<void(std::size_t index)> step) { m_step = std::move(step); }
    // Stops a running calculation of an open after the pile in progress, as "取消" does.
    void CancelCalculation();
    static constexpr int ProgressDelay = 200; // ms

protected:
    // Pile files dropped onto the window or any of its fields while the input page is shown are
    // opened as one, rather than becoming a field's text.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cbt_dakaiClick();
    void cbt_baocunshujuClick();
    QString ChooseOpenFile();
    QString ChooseSaveFile();
    TOpenChoice AskHowToOpen(int pileCount, int unsavedReports);
    // Calculates the piles in order on a worker thread while the window keeps painting; past
    // ProgressDelay a progress dialog with "取消" shows. Returns the outcomes of the piles
    // calculated: all of them, or after a cancel those before it (a prefix of `piles`). Input
    // to the window waits until it returns.
    std::vector<TCalcOutcome> CalculateAll(const std::vector<TPileInput> &piles);
    void ShowFailures(const QStringList &failures);
    void ShowError(const QString &text);
    QStringList DroppedFiles(const QMimeData *data) const;

    TTargets m_targets;
    TFileChooser m_chooseFile;
    std::function<void(const QString &)> m_sink;
    TOpenQuestion m_ask;
    std::function<void(std::size_t)> m_step;
    std::shared_ptr<std::atomic_bool> m_stop;
};

#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QMessageBox;
class QWidget;

// The question before an open while the reports hold piles, for the reports as they stand.
QString OpenQuestionText(int pileCount, int unsavedReports);
// The question's box, not yet shown: "追加" (the default), "替换" and "取消" (also Esc).
std::unique_ptr<QMessageBox> OpenQuestionBox(QWidget *parent, const QString &title,
                                             const QString &question);

// The failure list's box, not yet shown: the failures of an open, `第N根桩：message` a line, the
// first MaxListedFailures and the count in the box, the whole list in its detail.
std::unique_ptr<QMessageBox> FailureBox(QWidget *parent, const QString &title,
                                        const QStringList &failures);
inline constexpr int MaxListedFailures = 20;

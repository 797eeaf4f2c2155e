/*
 * Builds the texts and message boxes for opening pile files: the append-or-replace question, with
 * a warning when reports are unsaved, and the list of piles that failed, capped in its visible
 * text. Each box comes back unshown, so the caller runs it and reads the clicked button by its
 * object name.
 */
#include "pile_file_boxes.h"

#include "unsaved_reports.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

QString OpenQuestionText(int pileCount, int unsavedReports)
{
    // With 3 piles in the results, the text names ZH1～ZH3 and says appended piles start at ZH4.
    QString text = QString("结果中已有%1根桩（ZH1～ZH%1）。打开的桩追加在其后（从ZH%2编号），"
                           "还是替换现有的结果（从ZH1编号）？")
                       .arg(pileCount)
                       .arg(pileCount + 1);
    QStringList unsaved;
    // unsavedReports is a bit set; with both bits set the note reads "现有的计算书和汇总表尚未保存，替换后将丢失。".
    if (unsavedReports & UnsavedBook)
        unsaved << "计算书";
    if (unsavedReports & UnsavedTable)
        unsaved << "汇总表";
    if (!unsaved.isEmpty())
        text += "\n\n现有的" + unsaved.join("和") + "尚未保存，替换后将丢失。";
    return text;
}

std::unique_ptr<QMessageBox> OpenQuestionBox(QWidget *parent, const QString &title,
                                             const QString &question)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, question,
                                             QMessageBox::NoButton, parent);
    box->setObjectName("msg_dakai");
    QPushButton *append = box->addButton("追加", QMessageBox::AcceptRole);
    append->setObjectName("cbt_zhuijia");
    box->addButton("替换", QMessageBox::DestructiveRole)->setObjectName("cbt_tihuan");
    QPushButton *cancel = box->addButton("取消", QMessageBox::RejectRole);
    cancel->setObjectName("cbt_quxiao");
    box->setDefaultButton(append);
    box->setEscapeButton(cancel);
    return box;
}

std::unique_ptr<QMessageBox> FailureBox(QWidget *parent, const QString &title,
                                        const QStringList &failures)
{
    const int listed = MaxListedFailures;
    QString text;
    // With 25 failures and a limit of 20, the box shows the first 20, an ellipsis and the count
    // 25, and the full list goes to the detail text.
    if (failures.size() <= listed) {
        text = failures.join("\n");
    } else {
        text = QStringList(failures.mid(0, listed)).join("\n")
            + QString("\n……\n共%1根桩计算失败，以上是前%2根，全部见详情。")
                  .arg(failures.size())
                  .arg(listed);
    }
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setObjectName("msg_shibai");
    if (failures.size() > listed)
        box->setDetailedText(failures.join("\n"));
    return box;
}

#pragma once

#include "pile_input.h"
#include "project_info.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QMimeData;

// The piles of the files an open reads, in order, with where each came from for the failure list.
struct TOpenedPiles
{
    std::vector<TPileInput> piles;
    // Per pile: "第N根桩", with "（第R行）" for a table's row, behind the file's name when several
    // files are opened ("a.json 第N根桩").
    std::vector<QString> origins;
    TProjectInfo project; // of the last file that has one
};

// Whether `path` is named as a pile file: .json, or .csv for a table.
bool IsPileFileName(const QString &path);

// The piles of the files, in order, reading only regular files (a pipe or a device would block);
// nothing when any file cannot be read, each such file told to `refuse` with its reason.
using TRefusal = std::function<void(const QString &text)>;
std::optional<TOpenedPiles> ReadPileFiles(const QStringList &paths, const TRefusal &refuse);

// The pile files of a drag, every one named .json or .csv; empty for anything else.
QStringList DroppedPileFiles(const QMimeData *data);

/*
 * Shows a Qt view a window onto a candidate table rather than the whole list. The view's rows are
 * m_shown list rows starting at m_first. SetWindow grows, shrinks or moves that window with
 * insert, remove and data-changed signals. Cell texts come from a text maker built lazily for the
 * table's context, and the last row asked for is cached. A sort or new order keeps the row count
 * and signals a layout change, while a new table resets the model and puts the window back at the
 * top.
 */
#include "candidate_model.h"

#include "qt_text.h"

#include <algorithm>

TCandidateModel::TCandidateModel(const QString &columnPrefix, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columnPrefix(columnPrefix)
{
    for (int column = 0; column < CandidateColumn::Count; ++column)
        m_headers.append(ToQ(CandidateHeader(column)));
}

int TCandidateModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int TCandidateModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : CandidateColumn::Count;
}

const TCandidateTexts &TCandidateModel::RowTexts(int row) const
{
    // The cache is keyed by list row; after a sort or new order the same row holds another
    // candidate, so those calls set m_textsRow to -1.
    if (row != m_textsRow || !m_texts) {
        if (!m_maker)
            m_maker = std::make_unique<TCandidateTextMaker>(m_table.context);
        m_texts = &m_maker->Texts(m_table.Row(static_cast<std::size_t>(row)));
        m_textsRow = row;
    }
    return *m_texts;
}

std::optional<int> TCandidateModel::WindowRow(int tableRow) const
{
    const int row = tableRow - m_first;
    // The tableRow < 0 test lets a grid pass -1 (no selection) and get nothing.
    if (tableRow < 0 || row < 0 || row >= m_shown)
        return std::nullopt;
    return row;
}

QString TCandidateModel::Text(int row, int column) const
{
    return ToQ(RowTexts(row)[column]);
}

QVariant TCandidateModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return Text(TableRow(index.row()), index.column());
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(index.column() == CandidateColumn::Remark
                                       ? Qt::AlignLeft | Qt::AlignVCenter
                                       : Qt::AlignCenter);
    }
    return {};
}

QVariant TCandidateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= CandidateColumn::Count)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers.at(section);
    if (role == Qt::UserRole) // the column's name
        return m_columnPrefix + ToQ(CandidateColumnName(section));
    return {};
}

TSortClick TCandidateModel::SortByHeader(TSortState &state, int column)
{
    emit layoutAboutToBeChanged();
    TSortClick click = ClickHeader(m_table, state, column);
    m_textsRow = -1;
    emit layoutChanged();
    return click;
}

void TCandidateModel::SetOrder(TCandidateTable table)
{
    emit layoutAboutToBeChanged();
    m_table = std::move(table);
    m_textsRow = -1;
    emit layoutChanged();
}

void TCandidateModel::SetTable(TCandidateTable table)
{
    beginResetModel();
    m_table = std::move(table);
    m_first = 0;
    // The room the view last gave is kept, so a new table fills the same window.
    m_shown = std::min(Rows(), m_room);
    m_maker.reset(); // the context may differ
    m_textsRow = -1;
    m_texts = nullptr;
    endResetModel();
}

void TCandidateModel::SetWindow(int first, int room)
{
    // With 100 rows, first 95 and room 10, five rows are shown; if ten were, rows 5 to 9 are
    // removed.
    const int shown = std::clamp(Rows() - first, 0, room);
    const bool moved = first != m_first;
    m_first = first;
    m_room = room;
    if (shown < m_shown) {
        beginRemoveRows({}, shown, m_shown - 1);
        m_shown = shown;
        endRemoveRows();
    } else if (shown > m_shown) {
        beginInsertRows({}, m_shown, shown - 1);
        m_shown = shown;
        endInsertRows();
    }
    // After a move the same window indexes hold other list rows, so every shown cell must repaint.
    if (moved && m_shown > 0)
        emit dataChanged(index(0, 0), index(m_shown - 1, CandidateColumn::Count - 1));
}

void TCandidateModel::Clear()
{
    SetTable({});
}

void TCandidateModel::SetHeader(int column, const QString &text)
{
    m_headers[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

#include "book/book_move_text.h"

#include "book/sqlite_file.h"
#include "position/tcc_position.h"

#include <algorithm>

QString BookMoveText(TccPosition& board, int move) {
    const QString text = QString::fromStdString(board.GetChineseMoveText(move));
    return text.isEmpty() ? QStringLiteral("%1").arg(move, 4, 16, QLatin1Char('0')) : text;
}

void CopyBoard(const TccPosition& position, TccPosition& board) {
    board.m_Squares = position.m_Squares;
    board.m_Pieces = position.m_Pieces;
    board.m_Side = position.m_Side;
    std::copy(std::begin(position.m_BitRanks), std::end(position.m_BitRanks), board.m_BitRanks);
    std::copy(std::begin(position.m_BitFiles), std::end(position.m_BitFiles), board.m_BitFiles);
}

QString BookKeyText(uint64_t key) {
    const TKeyText text(key);
    return QString::fromLatin1(text.Text, int(sizeof text.Text));
}

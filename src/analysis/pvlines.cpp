#include "analysis/pvlines.h"

#include "position/notation.h"
#include "position/tcc_position.h"

#include <QStringView>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Words split at blanks (tabs are not separators) and lowered.
QStringList Tokenise(const QString& line) {
    QStringList words = line.toLower().split(u' ', Qt::SkipEmptyParts);
    return words;
}

std::optional<int> ToInteger(const QString& word) {
    bool ok = false;
    const int value = word.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A score from the mover's view turned to Red's. The lowest int has no opposite in int.
int ForRed(int score, bool redToMove) {
    const qint64 red = redToMove ? score : -qint64(score);
    return int(std::clamp<qint64>(red, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// The score words at the front of `words` (after "score"): "[mate] N [lowerbound|upperbound]".
// Returns the number of words used, or 0 when a number word is not a number.
qsizetype ReadScore(const QStringList& words, qsizetype at, bool redToMove, QString& score) {
    qsizetype used;
    if (at + 1 < words.size() && words[at + 1] == u"mate") {
        const std::optional<int> n =
            at + 2 < words.size() ? ToInteger(words[at + 2]) : std::nullopt;
        if (!n)
            return 0;
        score = QStringLiteral("mate ") + QString::number(ForRed(*n, redToMove));
        used = 3;
    } else {
        const std::optional<int> n =
            at + 1 < words.size() ? ToInteger(words[at + 1]) : std::nullopt;
        if (!n)
            return 0;
        score = QString::number(ForRed(*n, redToMove));
        used = 2;
    }
    if (at + used < words.size() &&
        (words[at + used] == u"lowerbound" || words[at + used] == u"upperbound")) {
        score += u'?';
        ++used;
    }
    return used;
}

// A scratch copy of the position's board, with the ponder move played on it when given.
struct TScratchBoard {
    tcc::TSquares Squares;
    tcc::TPieces Pieces;
};

TScratchBoard ScratchOf(TccPosition& position) {
    return {position.m_Squares, position.m_Pieces};
}

// The Chinese text of a move on the scratch board; nothing when the move names no piece of
// the board (an engine word that is not a move).
std::optional<QString> NameMove(TccPosition& position, TScratchBoard& board, int move, bool apply) {
    const int src = tcc::MoveSrc(move), dst = tcc::MoveDst(move);
    if (move == 0 || src == dst || !tcc::OnBoard(src) || !tcc::OnBoard(dst) ||
        board.Squares[src] == 0)
        return std::nullopt;
    return QString::fromStdString(
        position.GetChineseMoveText(board.Squares, board.Pieces, move, apply));
}

int WordToMove(QStringView word) {
    // Every PV word passes here: converted on the stack, without an allocation.
    if (word.size() < 4)
        return 0;
    char text[4];
    for (int i = 0; i < 4; ++i)
        text[i] = word[i].unicode() < 128 ? char(word[i].unicode()) : '?';
    return CoordToMove(std::string_view(text, 4));
}

} // namespace

QString FormatSeconds(int milliseconds) {
    // The sign is written once, in front; a time that is cut to nothing has none.
    const qint64 magnitude = std::abs(qint64(milliseconds));
    const char* sign = milliseconds < 0 && magnitude >= 10 ? "-" : "";
    return QString::asprintf("%s%lld.%.2lld", sign, magnitude / 1000, (magnitude % 1000) / 10);
}

bool TPvLines::ParsePvLine(const QString& line, std::optional<TPonderMove> ponder, bool redToMove) {
    if (!line.startsWith(QStringLiteral("info depth ")) || !line.contains(QStringLiteral(" pv ")))
        return false;
    TPvLine parsed;
    const QStringList words = Tokenise(line);
    for (qsizetype at = 1; at < words.size();) {
        const QString& word = words[at];
        if (word == u"depth" || word == u"time" || word == u"multipv") {
            const std::optional<int> n =
                at + 1 < words.size() ? ToInteger(words[at + 1]) : std::nullopt;
            if (!n)
                return false;
            if (word == u"depth")
                parsed.Depth = *n;
            else if (word == u"time")
                parsed.Time = FormatSeconds(*n);
            else
                parsed.MultiPv = *n;
            at += 2;
        } else if (word == u"score") {
            const qsizetype used = ReadScore(words, at, redToMove, parsed.Score);
            if (used == 0)
                return false;
            at += used;
        } else if (word == u"pv") {
            TScratchBoard board = ScratchOf(FPosition);
            // Naming stops at the first word that is no move of the board; the coordinates
            // keep every word.
            bool naming = true;
            const auto name = [&](int move) {
                const std::optional<QString> text =
                    naming ? NameMove(FPosition, board, move, true) : std::nullopt;
                naming = text.has_value();
                if (naming) {
                    parsed.PvText += *text;
                    parsed.PvText += u' ';
                }
            };
            if (ponder) {
                const int move = tcc::MoveCode(ponder->From, ponder->To);
                name(move);
                parsed.PvMoves += QString::fromStdString(MoveToCoord(move)) + u' ';
            }
            parsed.PvMoves.reserve(5 * (words.size() - at));
            parsed.PvText.reserve(5 * (words.size() - at));
            for (++at; at < words.size(); ++at) {
                parsed.PvMoves += words[at];
                parsed.PvMoves += u' ';
                name(WordToMove(words[at]));
            }
        } else {
            ++at;
        }
    }
    FLine = parsed;
    FFen = QString::fromStdString(FPosition.GetFen());
    return true;
}

QString TPvLines::BuildStatusLine(const QStringList& lines, std::optional<TPonderMove> ponder,
                                  bool redToMove) {
    enum Mark { Depth, Time, CurrMoveNumber, TotalMoveNumber, Nps, CurrMove, Score, MarkCount };
    struct TFigure {
        const char* word;
        Mark mark;
        int TPvLines::*field;
    };
    static constexpr TFigure kFigures[] = {
        {"depth", Depth, &TPvLines::FStatusDepth},
        {"time", Time, &TPvLines::FStatusTime},
        {"currmovenumber", CurrMoveNumber, &TPvLines::FCurrMoveNumber},
        {"totalmovenumber", TotalMoveNumber, &TPvLines::FTotalMoveNumber},
        {"nps", Nps, &TPvLines::FNps},
    };
    bool seen[MarkCount] = {};
    int seenCount = 0;
    const auto see = [&](Mark mark) {
        if (seen[mark])
            return false;
        seen[mark] = true;
        ++seenCount;
        return true;
    };
    for (qsizetype i = lines.size() - 1; i >= 0 && seenCount < MarkCount; --i) {
        const QStringList words = Tokenise(lines[i].trimmed());
        if (words.isEmpty() || words.front() != u"info")
            continue;
        for (qsizetype at = 1; at < words.size();) {
            const QString& word = words[at];
            const TFigure* figure = nullptr;
            for (const TFigure& candidate : kFigures) {
                if (word == QLatin1String(candidate.word))
                    figure = &candidate;
            }
            if (figure != nullptr) {
                // A word that is not a number counts as 0 for these figures.
                if (see(figure->mark))
                    this->*figure->field =
                        at + 1 < words.size() ? ToInteger(words[at + 1]).value_or(0) : 0;
                at += 2;
            } else if (word == u"currmove") {
                if (see(CurrMove) && at + 1 < words.size())
                    FCurrMoveText = NameAfterPonder(words[at + 1], ponder);
                at += 2;
            } else if (word == u"score") {
                qsizetype used = 2;
                if (see(Score)) {
                    used = ReadScore(words, at, redToMove, FStatusScore);
                    if (used == 0) {
                        // A broken score: the rest of this line is not read.
                        seen[Score] = false;
                        --seenCount;
                        break;
                    }
                }
                at += used;
            } else {
                ++at;
            }
        }
    }
    if (FStatusDepth > 6 && !FCurrMoveText.isEmpty())
        FStatusText = QStringLiteral("%1 %2 %3/%4 %5 %6 %7K")
                          .arg(FStatusDepth)
                          .arg(FormatSeconds(FStatusTime))
                          .arg(FCurrMoveNumber)
                          .arg(FTotalMoveNumber)
                          .arg(FStatusScore, FCurrMoveText)
                          .arg(FNps / 1000);
    else
        FStatusText.clear();
    return FStatusText;
}

QString TPvLines::NameAfterPonder(const QString& word, std::optional<TPonderMove> ponder) {
    TScratchBoard board = ScratchOf(FPosition);
    if (ponder && !NameMove(FPosition, board, tcc::MoveCode(ponder->From, ponder->To), true))
        return {};
    return NameMove(FPosition, board, WordToMove(word), false).value_or(QString());
}

void TPvLines::Reset() {
    FStatusDepth = 0;
    FCurrMoveText.clear();
}

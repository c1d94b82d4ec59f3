#pragma once

#include <QByteArray>
#include <QString>

class TccPosition;

enum class TRecordKind { None, Pgn, Mxq };

// The kind of record a file name stands for, by its extension in any case.
TRecordKind RecordKindOf(const QString& path);

// What loading a record gave.
struct TRecordLoad {
    bool Ok = false;
    QString Error;     // when refused: the message for the user, formatted with the file name
    int MovesRead = 0; // moves found in the record
    int MovesKept = 0; // moves in the loaded game
    int CutPly = 0;    // the first ply not kept, from 1; 0 when nothing was cut
    QString CutReason; // why it was cut or refused: "illegal move 马二进三", "no move" ...
};

// Loads a record into `target`, replacing its game: start position, history, header fields,
// the current entry on the last move. Moves that cannot be read or are illegal cut the game
// there. A record left without a move, or whose FEN tag is refused, is refused with the format's
// message and `target` is left as it was. `fileName` only goes into the message.
TRecordLoad LoadPgnBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target);
TRecordLoad LoadPgnFile(const QString& path, TccPosition& target);
TRecordLoad LoadMxqBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target);
TRecordLoad LoadMxqFile(const QString& path, TccPosition& target);
// By the file's extension; another extension gives a refusal with an empty message.
TRecordLoad LoadRecordFile(const QString& path, TccPosition& target);

// The PGN lines of a pasted game list, with the legality pass of file loading; refused with
// "棋谱格式不正确". The header fields are not taken from the list.
TRecordLoad LoadGameListText(const QString& text, TccPosition& target);

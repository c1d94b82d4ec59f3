#pragma once

#include "records/record_text.h"

#include <QByteArray>
#include <QString>

class TccPosition;
class TMoveTree;

enum class TRecordKind { None, Pgn, Mxq, Xqf };

// The kind of record a file stands for, by its extension in any case; a file of another
// extension that begins with the XQF signature is an XQF record.
TRecordKind RecordKindOf(const QString& path);

// Larger files are refused unread: no record comes near it, and reading stays bounded.
constexpr qint64 kMaxRecordBytes = 64 * 1024 * 1024;

// What loading a record gave.
struct TRecordLoad {
    bool Ok = false;
    QString Error;     // when refused: the message for the user, formatted with the file name
    int MovesRead = 0; // moves read, up to and including the one that broke the game
    int MovesKept = 0; // moves in the loaded game
    int CutPly = 0;    // the first ply not kept, from 1; 0 when nothing was cut
    QString CutMove;   // the text of that ply's move, as read
    enum class TCut { None, Unreadable, Illegal, TooLong } Cut = TCut::None;
    QString CutReason; // why it was cut or refused: "illegal move 马二进三", "no move" ...
    TRecordEncoding Encoding = TRecordEncoding::Utf8; // how a PGN file's text was read
};

// Loads a record into `target`, replacing its game: start position, history, header fields,
// the current entry on the last move. Only the first game is read, and only up to the first
// move that cannot be read or is illegal, where the game is cut. A record left without a move
// (unless it sets up a position of its own), whose FEN tag is refused, or larger than
// kMaxRecordBytes, is refused with a message and `target` is left as it was. `fileName` only
// goes into the message. PGN text is read as UTF-8 when what is read of it is valid UTF-8;
// otherwise as GB18030, Big5 or UTF-8 with its bad bytes replaced, whichever keeps the most
// moves (GB18030 when equal, then Big5).
TRecordLoad LoadPgnBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target);
TRecordLoad LoadPgnFile(const QString& path, TccPosition& target);
// The same, and on success `tree` (when not null) holds the whole record: the main line that
// `target` gets (the same moves and texts), comments, NAGs and variations (see TPgnTreeBuilder).
// On a refusal the tree is left as it was.
TRecordLoad LoadPgnBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target,
                         TMoveTree* tree);
TRecordLoad LoadPgnFile(const QString& path, TccPosition& target, TMoveTree* tree);
// The encoding in which the first game of the bytes keeps the most moves, by the rules above.
TRecordEncoding GuessPgnEncoding(std::string_view bytes);
// With the encoding given instead of guessed: a game of a multi-game file, whose encoding was
// chosen once for the whole file.
TRecordLoad LoadPgnBytesAs(const QByteArray& bytes, TRecordEncoding encoding,
                           const QString& fileName, TccPosition& target, TMoveTree* tree);
TRecordLoad LoadMxqBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target);
TRecordLoad LoadMxqFile(const QString& path, TccPosition& target);
// By the file's kind (RecordKindOf); another kind gives a refusal with an empty message.
TRecordLoad LoadRecordFile(const QString& path, TccPosition& target);
// The same with the record's tree; a format without annotations gives its main line.
TRecordLoad LoadRecordFile(const QString& path, TccPosition& target, TMoveTree* tree);

// For a game that was cut: the message that tells the user how many moves were read and which
// move could not be; empty when nothing was cut.
QString CutMessage(const TRecordLoad& load, const QString& fileName);

// The PGN lines of a pasted game list, with the legality pass of file loading; refused with
// "棋谱格式不正确". The header fields are not taken from the list.
TRecordLoad LoadGameListText(const QString& text, TccPosition& target);

#pragma once

#include <QByteArray>
#include <QString>

// A text file kept open between writes, written line by line with "\r\n" line ends. The bytes
// are written as given: callers encode the text in the file's format.
class TLogFile {
public:
    enum class Disposition { CreateAlways, OpenAlways };

    TLogFile() = default;
    ~TLogFile();
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    void SetFileName(const QString& fileName) { FFileName = fileName; }
    const QString& FileName() const { return FFileName; }
    bool IsOpen() const { return FHandle != kNoHandle; }

    // Opens for reading and writing at the start of the file; false leaves the object closed.
    bool Open(Disposition disposition);
    // Raises "文件没有打开!" ("File not open!") when closed; otherwise flushes to disk and closes.
    void Close();
    // Flushes to the disk itself; a failure raises "Flush() fail!". Nothing when closed.
    void Flush();
    // Writes at the current position; false when not every byte was written (closed file, disk
    // full, file-size limit, I/O error).
    bool Write(const QByteArray& text, bool lineEnd = true);
    bool Truncate();
    void SeekToStart();
    void SeekToEnd();
    // Raises "IsEmpty() fail, handle is null." when closed, "GetFileSize() fail, %s" on failure.
    bool IsEmpty() const;

private:
    static constexpr int kNoHandle = -1;
    int FHandle = kNoHandle;
    QString FFileName;
};

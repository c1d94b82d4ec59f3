#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A settings file in the Windows INI manner: "[section]" and "key=value" lines, names compared
// without regard to case, values taken raw to the end of the line. Writing a key changes only
// its own line, so comments and unknown keys survive, in the file's own encoding.
class TIniFile {
public:
    // Reads the file; a missing file is an empty one. False when it exists but cannot be read.
    bool Load(const QString& path);
    // Writes the lines back atomically; false on failure.
    bool Save(const QString& path) const;

    std::optional<QString> Value(const QString& section, const QString& key) const;
    void SetValue(const QString& section, const QString& key, const QString& value);

private:
    int FindSection(const QString& section) const;
    int FindKey(int sectionLine, const QString& key) const;
    int SectionEnd(int sectionLine) const;

    QStringList FLines;
    bool FGbEncoded = false;
    bool FCrLf = false;
};

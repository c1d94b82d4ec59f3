#include "game/about_text.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The about box names the program with the version the build gives it, its licence (GPL 3 or
// later), and the credit the shipped book's records ask for, in the words of their provenance
// note.
TEST(AboutTextTest, NamesVersionLicenceAndTheRecordsCredit) {
    const QString text = AboutText();
    const QRegularExpressionMatch project =
        QRegularExpression(QStringLiteral("project\\(Tessaly VERSION ([0-9.]+)"))
            .match(ReadText(QStringLiteral(TESSALY_SOURCE_DIR "/CMakeLists.txt")));
    ASSERT_TRUE(project.hasMatch());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tessaly ") + project.captured(1) + u'\n'))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("GNU 通用公共许可证第 3 版")));
    EXPECT_TRUE(text.contains(QStringLiteral("GPL-3.0-or-later")));
    const QString citation =
        QStringLiteral("Yu-Han Tseng and Bo-Nian Chen (2026). Chinese Chess Practical Dataset (CCPD).");
    EXPECT_TRUE(text.contains(citation));
    EXPECT_TRUE(text.contains(QStringLiteral("CC BY 4.0")));
    EXPECT_TRUE(text.contains(QStringLiteral("op_book.obk")));
    const QString provenance =
        ReadText(QStringLiteral(TESSALY_TEST_DATA_DIR "/games/PROVENANCE.md"));
    if (!provenance.isEmpty()) {
        EXPECT_TRUE(provenance.contains(citation)) << "the citation the records' note asks for";
    }
}

} // namespace

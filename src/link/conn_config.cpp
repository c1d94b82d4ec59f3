#include "link/conn_config.h"

QStringList SplitTitleKeywords(const QString& title) {
    return title.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

/*
 * Builds the HTML-escaped location line of a read error, leaving out the line number when it is
 * zero or less.
 */
#include "widgets/ReadError.h"

#include <QFileInfo>

QString ReadError::where(const QString &path, int line, const QString &reason)
{
    const QString name = QFileInfo(path).fileName().toHtmlEscaped();
    if (line <= 0)
        return tr("<b>%1</b> : %2").arg(name, reason.toHtmlEscaped());
    return tr("<b>%1</b>, ligne %2 : %3").arg(name, QString::number(line), reason.toHtmlEscaped());
}

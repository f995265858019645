#include "app/Catalogues.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

/// Loads ZIB's catalogue \a name and, when it is there, Qt's own catalogue \a qtName beside it.
/// A missing file is no error: the program then shows its French source texts and Qt its English.
void loadPair(QTranslator &zib, const QString &name, QTranslator &qt, const QString &qtName)
{
    if (zib.load(name))
        (void)qt.load(qtName, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}

} // namespace

Catalogues::Catalogues()
{
    loadPair(m_anglais, QStringLiteral("zib_en"), m_qtAnglais, QStringLiteral("qt_en"));
    loadPair(m_francais, QStringLiteral("zib_fa"), m_qtFrancais, QStringLiteral("qt_fr"));
    // The last installed is searched first: French before English, ZIB before Qt.
    QCoreApplication::installTranslator(&m_qtAnglais);
    QCoreApplication::installTranslator(&m_anglais);
    QCoreApplication::installTranslator(&m_qtFrancais);
    QCoreApplication::installTranslator(&m_francais);
}

Catalogues::~Catalogues()
{
    QCoreApplication::removeTranslator(&m_francais);
    QCoreApplication::removeTranslator(&m_qtFrancais);
    QCoreApplication::removeTranslator(&m_anglais);
    QCoreApplication::removeTranslator(&m_qtAnglais);
}

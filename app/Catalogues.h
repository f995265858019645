#ifndef CATALOGUES_H
#define CATALOGUES_H

#include <QTranslator>

/// The program's translation catalogues, installed for its lifetime: "zib_en" first, then
/// "zib_fa", which is therefore searched first, so its French texts win over the English ones and
/// leaving zib_fa.qm out gives the English interface. Looked up by bare name in the working
/// directory; a missing catalogue stays empty, silently.
///
/// Beside each of them stands Qt's own catalogue of the same language ("qt_fr", "qt_en", from
/// Qt's translations folder, Debian's qttranslations5-l10n), so that the texts Qt draws itself —
/// the file dialogs, the standard buttons of a question, a text field's context menu — speak the
/// language of the rest of the window. Qt's catalogue of a language is loaded only when ZIB's is.
class Catalogues
{
public:
    Catalogues();
    ~Catalogues();
    Catalogues(const Catalogues &) = delete;
    Catalogues &operator=(const Catalogues &) = delete;

private:
    QTranslator m_qtAnglais;
    QTranslator m_anglais;
    QTranslator m_qtFrancais;
    QTranslator m_francais;
};

#endif

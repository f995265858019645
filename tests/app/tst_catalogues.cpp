// The translation catalogues: French wins when both are installed as main() installs them, English
// shows without the French one, and every text of the sources is in both.

#include "app/Catalogues.h"
#include "app/Diapason.h"

#include <QtTest>
#include <QDomDocument>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QButtonGroup>
#include <QRadioButton>

namespace {

using Texts = QMap<QPair<QString, QString>, QString>; // (context, source) → translation

/// The finished translations of a .ts file; unfinished entries map to an empty string.
Texts readCatalogue(const QString &chemin)
{
    Texts textes;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(chemin));
    QDomDocument doc;
    if (!doc.setContent(&fichier))
        qFatal("%s is not XML", qPrintable(chemin));
    for (QDomElement ctx = doc.documentElement().firstChildElement(QStringLiteral("context"));
         !ctx.isNull(); ctx = ctx.nextSiblingElement(QStringLiteral("context"))) {
        const QString nom = ctx.firstChildElement(QStringLiteral("name")).text();
        for (QDomElement m = ctx.firstChildElement(QStringLiteral("message")); !m.isNull();
             m = m.nextSiblingElement(QStringLiteral("message"))) {
            const QDomElement t = m.firstChildElement(QStringLiteral("translation"));
            const bool fini = t.attribute(QStringLiteral("type")).isEmpty();
            textes.insert({nom, m.firstChildElement(QStringLiteral("source")).text()},
                          fini ? t.text() : QString());
        }
    }
    return textes;
}

/// The main window's title and first note button under the program's catalogues, as found in
/// the working directory.
QString windowTitle()
{
    Catalogues catalogues;
    Diapason w;
    return w.windowTitle() + QLatin1Char('|') +
           w.findChild<QButtonGroup *>(QStringLiteral("notesGroup"))->button(1)->text();
}

/// The French texts that the French catalogue corrects: (context, source) → what the user reads.
/// The sources keep their spelling; every other French entry translates to itself.
Texts corrections()
{
    const auto u = [](const char *t) { return QString::fromUtf8(t); };
    const QString xml = u("Le document XML n'a pas pu être attribué à l'objet QDomDocument.");
    return {
        {{u("Diapason"), u("Le modèle ne sonne pas à cette fréquence\nLe fichier a tout même été  enregistré")},
         u("Le modèle ne sonne pas à cette fréquence\nLe fichier a tout de même été enregistré")},
        {{u("Diapason"), u("Volume trop faible ! Vous pouvez augmenter le volume de %1 dB\n"
                           "Le fichier a tout même été  enregistré")},
         u("Volume trop faible ! Vous pouvez augmenter le volume de %1 dB\nLe fichier a tout de même été enregistré")},
        {{u("Diapason"), u("Frequence de reference pour La4 de 435 à 445")},
         u("Fréquence de référence du La4, de 430 à 450 Hz")},
        {{u("MelodyDlg"), u("Enregister")}, u("Enregistrer")},
        {{u("MelodyDlg"), u("La date doite être un nombre entre 0 et 1 !")},
         u("La date doit être un nombre entre 0 et 1 !")},
        {{u("MelodyDlg"), u("Enregistrer Fichier de paramètres")}, u("Enregistrer la mélodie")},
        {{u("IntervDlg"), u("Cet interval existe déjà dans la liste !")}, u("Cet intervalle existe déjà dans la liste !")},
        {{u("IntervDlg"), u("Do-Re [1200;1250]")}, u("Do-Ré [1200;1250]")},
        {{u("IntervDlg"), xml}, u("Ce document XML n'a pas pu être lu.")},
        {{u("MelodyDlg"), xml}, u("Ce document XML n'a pas pu être lu.")},
        {{u("MMod_Dom"), xml}, u("Ce document XML n'a pas pu être lu.")},
    };
}

/// Texts Qt draws itself, under the program's catalogues as found in the working directory: a
/// question's standard buttons, the file dialog's labels, a text field's context menu.
QStringList qtTexts()
{
    Catalogues catalogues;
    QMessageBox question(QMessageBox::Question, QString(), QString(),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    return {question.button(QMessageBox::Save)->text(), question.button(QMessageBox::Cancel)->text(),
            QCoreApplication::translate("QFileDialog", "Look in:"),
            QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
            QCoreApplication::translate("QLineEdit", "Select All")};
}

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void frenchWins()
    {
        QVERIFY2(QFile::exists(QStringLiteral("zib_en.qm")) && QFile::exists(QStringLiteral("zib_fa.qm")),
                 "the catalogues are missing from the run folder");
        QCOMPARE(windowTitle(), QString::fromUtf8("ZIB - Diapason Numérique v0.10|Do"));
    }

    // Without zib_fa.qm beside it, the program speaks English; without either, its French sources.
    void englishWithoutTheFrench()
    {
        QTemporaryDir dossier;
        QVERIFY(QFile::copy(QStringLiteral("zib_en.qm"), dossier.filePath(QStringLiteral("zib_en.qm"))));
        const QString ici = QDir::currentPath();
        QDir::setCurrent(dossier.path());
        const QString anglais = windowTitle();
        QFile::remove(QStringLiteral("zib_en.qm"));
        const QString sansCatalogue = windowTitle();
        QDir::setCurrent(ici);
        QCOMPARE(anglais, QStringLiteral("ZIB - Digital Tuning Fork v0.10|C"));
        QCOMPARE(sansCatalogue, QString::fromUtf8("ZIB - Diapason Numérique v0.10|Do"));
    }

    // Qt's own texts speak the language of the program's: French beside zib_fa.qm, English beside
    // zib_en.qm alone.
    void qtSpeaksTheProgramsLanguage()
    {
        QCOMPARE(qtTexts(), (QStringList{QStringLiteral("Enregistrer"), QStringLiteral("Annuler"),
                                         QStringLiteral("Voir dans :"),
                                         QString::fromUtf8("Le fichier %1 existe déjà\nVoulez-vous l'écraser ?"),
                                         QString::fromUtf8("Tout sélectionner")}));
        QTemporaryDir dossier;
        QVERIFY(QFile::copy(QStringLiteral("zib_en.qm"), dossier.filePath(QStringLiteral("zib_en.qm"))));
        const QString ici = QDir::currentPath();
        QDir::setCurrent(dossier.path());
        const QStringList anglais = qtTexts();
        QDir::setCurrent(ici);
        QCOMPARE(anglais, (QStringList{QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Look in:"),
                                       QStringLiteral("%1 already exists.\nDo you want to replace it?"),
                                       QStringLiteral("Select All")}));
    }

    // What the user reads of each misspelt or jargon source text, through the catalogues the
    // program installs.
    void spellingCorrected()
    {
        const Texts fixes = corrections();
        Catalogues catalogues;
        for (auto it = fixes.cbegin(); it != fixes.cend(); ++it)
            QCOMPARE(QCoreApplication::translate(qPrintable(it.key().first), it.key().second.toUtf8().constData()),
                     it.value());
    }

    void everyTextIsTranslated()
    {
        QTemporaryDir dossier;
        const QString extrait = dossier.filePath(QStringLiteral("extrait.ts"));
        QStringList args = {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                            QStringLiteral("-I"), QStringLiteral(ZIB_SOURCE_DIR)};
        // Every folder of the program's sources, as scripts/update-catalogues reads them.
        const QDir top(QStringLiteral(ZIB_SOURCE_DIR));
        const QStringList others = {QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("tools"),
                                    QStringLiteral("data")};
        for (const QString &d : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!others.contains(d) && !d.startsWith(QLatin1String("build")) &&
                QFileInfo::exists(top.filePath(d + QStringLiteral("/CMakeLists.txt"))))
                args << top.filePath(d);
        }
        args << QStringLiteral("-ts") << extrait;
        QCOMPARE(QProcess::execute(QStringLiteral(ZIB_LUPDATE), args), 0);

        const Texts sources = readCatalogue(extrait);
        const Texts anglais = readCatalogue(QStringLiteral(ZIB_SOURCE_DIR "/data/zib_en.ts"));
        const Texts francais = readCatalogue(QStringLiteral(ZIB_SOURCE_DIR "/data/zib_fa.ts"));
        const Texts fixes = corrections();
        QVERIFY(sources.size() > 50);
        QStringList manquants;
        for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
            const QString quoi = it.key().first + QStringLiteral(": ") + it.key().second;
            if (anglais.value(it.key()).isEmpty())
                manquants << QStringLiteral("zib_en.ts, ") + quoi;
            if (francais.value(it.key()) != fixes.value(it.key(), it.key().second))
                manquants << QStringLiteral("zib_fa.ts, ") + quoi;
        }
        QVERIFY2(manquants.isEmpty(), qPrintable(QStringLiteral("run scripts/update-catalogues, then translate:\n") +
                                                 manquants.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"

// The main window's tone actions that need no sound device: saves (names, messages, dB figures,
// files read back by soxi), the checks made before a tone plays, the file player's refusals, the
// waveform picture and the volume label.

#include "app/Diapason.h"
#include "tests/support/SettingsStore.h"
#include "tests/support/Banks.h"
#include "synth/Modmod.h"
#include "MainWindowTest.h"
#include "tests/support/FailedWrite.h"
#include "tests/support/NoSoundServer.h"
#include "tests/support/WavReaders.h"

#include <QtTest>
#include <QAudioOutput>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QCheckBox>
#include <QSlider>

namespace {

struct Window
{
    SettingsStore store; // Emptied: opens as on a first start
    Diapason w;
    QTemporaryDir folder;
    QString answer;        // what the save and open prompts answer
    QStringList questions;  // caption|directory|filter of each prompt
    Messages messages{&w};

    explicit Window(SettingsStore::State state = SettingsStore::Emptied) : store(state)
    {
        const auto demande = [this](QWidget *, const QString &titre, const QString &dir, const QString &filtre) {
            questions << titre + QLatin1Char('|') + dir + QLatin1Char('|') + filtre;
            return answer;
        };
        w.setSavePrompt(demande);
        w.setOpenPrompt(demande);
        w.show();
    }

    QString path(const QString &nom) const { return folder.filePath(nom); }
    void click(const char *bouton) { QTest::mouseClick(child<QPushButton>(&w, bouton), Qt::LeftButton); }
    void chooseWaveform(int i) { child<QComboBox>(&w, "formeCombo")->setCurrentIndex(i); }
    void setVolume(int db) { child<QSlider>(&w, "volumeSlider")->setValue(db); }
    void duration(const QString &texte) { child<QLineEdit>(&w, "dureeEdit")->setText(texte); }
};

} // namespace

class TestActions : public QObject
{
    Q_OBJECT

    QTemporaryDir m_noServerConfig;

private slots:
    void initTestCase()
    {
        // These cases never reach a sound device: no server is needed, and none is used, so that
        // nothing of theirs reaches the captures of the sound tests running beside them.
        QVERIFY(zibtest::withoutSoundServer(m_noServerConfig));
    }

    void wavExtension_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("ecrit");
        QTest::newRow("no extension") << "la" << "la.wav";
        QTest::newRow(".wav kept") << "la.wav" << "la.wav";
        QTest::newRow("upper case is not .wav") << "la.WAV" << "la.WAV.wav";
        QTest::newRow("other extension") << "la.txt" << "la.txt.wav";
    }

    void wavExtension()
    {
        QFETCH(QString, tape);
        QFETCH(QString, ecrit);
        Window f;
        f.answer = f.path(tape);
        f.click("sauv1Button");
        QVERIFY(QFile::exists(f.path(ecrit)));
        QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files).size(), 1);
        QVERIFY(f.messages.texts.isEmpty());
    }

    void promptsAsked()
    {
        Window f;
        f.click("sauv1Button");
        f.click("sauv2Button");
        QCOMPARE(f.questions, (QStringList{QStringLiteral("Sauvegarder fichier|./|*.wav"),
                                           QStringLiteral("Sauvegarder fichier|./sounds/|*.wav")}));
        // Cancelled: nothing written, nothing said.
        QVERIFY(QDir(f.folder.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(f.messages.texts.isEmpty());
    }

    void fileReadBack_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<int>("forme");
        QTest::addColumn<int>("fechIndex");
        QTest::addColumn<QString>("duree");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<int>("fe");
        QTest::addColumn<int>("echantillons");
        QTest::addColumn<QString>("frequence");

        QTest::newRow("Freq 1 sine") << "sauv1Button" << 0 << 2 << "1" << "1" << 44100 << 44100 << "440";
        QTest::newRow("Freq 1 square 1.5 s at 22050") << "sauv1Button" << 3 << 0 << "1.5" << "1" << 22050 << 33075 << "440";
        QTest::newRow("Freq 2 fifth, 0.01 s at 48000") << "sauv2Button" << 1 << 3 << "0.01" << "1.5" << 48000 << 480 << "660";
        QTest::newRow("Freq 2 ramp at 32000") << "sauv2Button" << 4 << 1 << "2" << "2" << 32000 << 64000 << "880";
    }

    // The duration is passed unrounded; the comment names the frequency that was rendered.
    void fileReadBack()
    {
        QFETCH(QString, bouton);
        QFETCH(int, forme);
        QFETCH(int, fechIndex);
        QFETCH(QString, duree);
        QFETCH(QString, decimal);
        QFETCH(int, fe);
        QFETCH(int, echantillons);
        QFETCH(QString, frequence);
        Window f;
        f.chooseWaveform(forme);
        child<QComboBox>(&f.w, "fechCombo")->setCurrentIndex(fechIndex);
        f.duration(duree);
        child<QLineEdit>(&f.w, "decimalEdit")->setText(decimal);
        f.answer = f.path(QStringLiteral("son.wav"));
        f.click(qPrintable(bouton));
        zibtest::checkWavWithReaders(f.answer, fe, echantillons,
                                     QStringLiteral("Fondamental Frequency : %1 Wave Shape %2").arg(frequence).arg(forme));
    }

    void missingModel()
    {
        Window f;
        f.chooseWaveform(5);
        f.answer = f.path(QStringLiteral("x.wav"));
        f.click("sauv1Button");
        f.click("sauv2Button");
        const QString texte = QString::fromUtf8("Choisir d'abord un modele de synthèse");
        QCOMPARE(f.messages.texts, (QStringList{texte, texte}));
        QVERIFY(f.questions.isEmpty());
        QVERIFY(!QFile::exists(f.answer));
    }

    void modalVolume_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<int>("db");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ecrit");

        const QString faible1 = QString::fromUtf8("Volume trop faible ! Vous pouvez augmenter le volume de 16 dB\nLe fichier a tout même été  enregistré");
        const QString faible2 = QString::fromUtf8("Volume trop faible ! Vous pouvez augmenter le volume de 16 dB");
        const QString sature1 = QString::fromUtf8("Saturation ! Baisser le volume de 3 dB\nLe fichier n'a pas été enregistré");
        const QString sature2 = QString::fromUtf8("Saturation ! Baisser le volume de 3 dB");
        QTest::newRow("peak 5000, Freq 1") << "sauv1Button" << -14 << faible1 << true;
        QTest::newRow("peak 5000, Freq 2") << "sauv2Button" << -14 << faible2 << true;
        QTest::newRow("peak 40000, Freq 1") << "sauv1Button" << 4 << sature1 << false;
        QTest::newRow("peak 40000, Freq 2") << "sauv2Button" << 4 << sature2 << false;
        QTest::newRow("peak 25000") << "sauv1Button" << 0 << QString() << true;
    }

    // One undamped mode of ratio 1 rings with amplitude 1: a rendering at v dB peaks at about
    // 25000·10^(v/20).
    void modalVolume()
    {
        QFETCH(QString, bouton);
        QFETCH(int, db);
        QFETCH(QString, message);
        QFETCH(bool, ecrit);
        const auto modele = zibtest::singleMode();
        Window f;
        f.w.setModele(modele.get());
        f.chooseWaveform(5);
        f.setVolume(db);
        f.answer = f.path(QStringLiteral("modal.wav"));
        f.click(qPrintable(bouton));
        QCOMPARE(f.messages.texts, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(QFile::exists(f.answer), ecrit);
        if (ecrit)
            zibtest::checkWavWithReaders(f.answer, 44100, 44100, QStringLiteral("Frequence Fondamentale : 440"));
    }

    void impossibleWrite_data()
    {
        QTest::addColumn<int>("forme");
        QTest::newRow("sine") << 0;
        QTest::newRow("synthesis") << 5;
    }

    // A name in a folder that does not exist: the user is told, and nothing passes for success.
    void impossibleWrite()
    {
        QFETCH(int, forme);
        const auto modele = zibtest::singleMode();
        Window f;
        f.w.setModele(modele.get());
        f.chooseWaveform(forme);
        f.answer = f.path(QStringLiteral("absent/son.wav"));
        f.click("sauv1Button");
        QCOMPARE(f.messages.texts, QStringList{QString::fromUtf8("Impossible d'ouvrir le fichier pour écriture")});
    }

    void failedWrites_data() { zibtest::addFailedWriteRows(); }

    // "Sauv. Fréq 1" with a waveform and "Sauv. Fréq 2" with the synthesis, on a full disk and
    // into a folder that cannot be written: the old file stays, nothing is left behind, and the
    // user is told, with the system's reason under the message.
    void failedWrites()
    {
        QFETCH(bool, large);
        const auto modele = zibtest::singleMode();
        for (const auto &save : {std::make_pair("sauv1Button", 0), std::make_pair("sauv2Button", 5)}) {
            Window f;
            f.w.setModele(modele.get());
            f.chooseWaveform(save.second);
            f.duration(large ? QStringLiteral("1.5") : QStringLiteral("0.02"));
            zibtest::checkFailedWrite(QStringLiteral("son.wav"), [&](const QString &path) {
                f.answer = path;
                const int before = f.messages.texts.size();
                f.click(save.first);
                return f.messages.texts.size() == before;
            });
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(f.messages.texts, QStringList{QString::fromUtf8("Impossible d'ouvrir le fichier pour écriture")});
            QVERIFY2(!f.messages.details.first().isEmpty(), save.first);
        }
    }

    void volumeLabel_data()
    {
        QTest::addColumn<int>("db");
        QTest::addColumn<QString>("texte");
        QTest::newRow("0") << 0 << "  0 dB";
        QTest::newRow("-5") << -5 << " -5 dB";
        QTest::newRow("-50") << -50 << "-50 dB";
        QTest::newRow("50") << 50 << " 50 dB";
        QTest::newRow("7") << 7 << "  7 dB";
    }

    void volumeLabel()
    {
        QFETCH(int, db);
        QFETCH(QString, texte);
        Window f;
        f.chooseWaveform(5);
        f.setVolume(1);
        f.setVolume(db);
        QCOMPARE(child<QLabel>(&f.w, "dbLabel")->text(), texte);
    }

    void waveformPicture()
    {
        Window f;
        auto *label = child<QLabel>(&f.w, "ondeLabel");
        const char *images[6] = {"sine", "triangle", "parabola", "square", "ramp", "synthmod"};
        for (int i : {3, 5, 0, 1, 4, 2}) {
            f.chooseWaveform(i);
            const QImage attendue(QStringLiteral("figures/%1.png").arg(QLatin1String(images[i])));
            QVERIFY2(!attendue.isNull(), images[i]);
            QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
                     attendue.convertToFormat(QImage::Format_ARGB32));
        }
    }

    void refusalsBeforePlaying_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("freq1");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("duree");
        QTest::addColumn<int>("forme");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("dureeApres");

        const QString boucle = QString::fromUtf8("Pour jouer ce son en boucle, choisir une durée supérieure ou égale à 1 seconde");
        QTest::newRow("0.5 s") << "jouer1Button" << "440" << "1" << "0.5" << 0 << boucle << "1";
        QTest::newRow("0.99 s, Freq 2") << "jouer2Button" << "440" << "1" << "0.99" << 0 << boucle << "1";
        QTest::newRow("9 Hz") << "jouer1Button" << "9" << "1" << "1" << 0 << QString::fromUtf8("Fréquence non admise") << "1";
        QTest::newRow("15001 Hz") << "jouer1Button" << "15001" << "1" << "1" << 0 << QString::fromUtf8("Fréquence non admise") << "1";
        QTest::newRow("Freq 2 at 20000 Hz") << "jouer2Button" << "10000" << "2" << "1" << 0 << QString::fromUtf8("Fréquence non permise") << "1";
        QTest::newRow("Freq 2 at 9 Hz") << "jouer2Button" << "18" << "0.5" << "1" << 0 << QString::fromUtf8("Fréquence non permise") << "1";
        QTest::newRow("no model, Freq 1") << "jouer1Button" << "440" << "1" << "1.9" << 5 << QString::fromUtf8("Choisir d'abord un modèle de synthèse") << "1.9";
        QTest::newRow("no model, Freq 2") << "jouer2Button" << "440" << "1" << "2" << 5 << QString::fromUtf8("Définir d'abord un modèle de synthèse") << "2";
    }

    // Refused before any sound: the message, the duration reset only for the loop message, and the
    // button still offering to play.
    void refusalsBeforePlaying()
    {
        QFETCH(QString, bouton);
        QFETCH(QString, freq1);
        QFETCH(QString, decimal);
        QFETCH(QString, duree);
        QFETCH(int, forme);
        QFETCH(QString, message);
        QFETCH(QString, dureeApres);
        Window f;
        child<QLineEdit>(&f.w, "freq1Edit")->setText(freq1);
        child<QLineEdit>(&f.w, "decimalEdit")->setText(decimal);
        f.duration(duree);
        f.chooseWaveform(forme);
        auto *b = child<QPushButton>(&f.w, qPrintable(bouton));
        const QString texte = b->text();
        f.click(qPrintable(bouton));
        QCOMPARE(f.messages.texts, QStringList{message});
        QCOMPARE(child<QLineEdit>(&f.w, "dureeEdit")->text(), dureeApres);
        QCOMPARE(b->text(), texte);
    }

    // A message is the window's, as its title and its warning sign say; not the program file's.
    void messagesNameTheWindow()
    {
        Window f;
        f.duration(QStringLiteral("0.5"));
        child<QCheckBox>(&f.w, "boucleCheck")->setChecked(true);
        f.click("jouer1Button");
        QCOMPARE(f.messages.titles, QStringList{f.w.windowTitle()});
        QCOMPARE(f.messages.icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
    }

    // Space plays from the window unless the control it is pressed in takes it: from the dial it
    // plays (and here, without a sound server, the tone says it cannot); a text field keeps it, a
    // check box ticks with it.
    void spaceGoesToTheControlFirst_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("loopChecked");
        QTest::newRow("the dial") << "correctionDial"
                                  << QStringList{QString::fromUtf8("Impossible de jouer ce son : la sortie audio "
                                                                   "n'est pas disponible")}
                                  << false;
        QTest::newRow("a text field") << "freq1Edit" << QStringList() << false;
        QTest::newRow("a check box") << "boucleCheck" << QStringList() << true;
    }
    void spaceGoesToTheControlFirst()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, messages);
        QFETCH(bool, loopChecked);
        Window f;
        QApplication::setActiveWindow(&f.w);
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        auto *target = child<QWidget>(&f.w, qPrintable(control));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Space);
        QTRY_COMPARE(child<QCheckBox>(&f.w, "boucleCheck")->isChecked(), loopChecked);
        QCOMPARE(f.messages.texts, messages);
    }

    void aboveHalfTheSampleRate_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("rateIndex");
        QTest::addColumn<QString>("freq1");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("message");

        const QString tooHigh = QString::fromUtf8("Fréquence de %1 Hz trop haute pour une fréquence "
                                                  "d'échantillonnage de %2 Hz : elle doit rester sous %3 Hz");
        QTest::newRow("Jouer Freq 1, 12000 Hz at 22050") << "jouer1Button" << 0 << "12000" << "1" << 0
                                                         << tooHigh.arg("12000", "22050", "11025");
        QTest::newRow("Jouer Freq 2, 11025 Hz at 22050") << "jouer2Button" << 0 << "5512.5" << "2" << 0
                                                         << tooHigh.arg("11025", "22050", "11025");
        QTest::newRow("Jouer Freq 1, synthesis, 12000 Hz at 22050") << "jouer1Button" << 0 << "12000" << "1" << 5
                                                                    << tooHigh.arg("12000", "22050", "11025");
        QTest::newRow("Sauv. Fréq 1, 12000 Hz at 22050") << "sauv1Button" << 0 << "12000" << "1" << 0
                                                         << tooHigh.arg("12000", "22050", "11025");
        QTest::newRow("Sauv. Fréq 2, 1.8 MHz at 44100") << "sauv2Button" << 2 << "15000" << "120" << 3
                                                        << tooHigh.arg("1.8e+06", "44100", "22050");
        QTest::newRow("Sauv. Fréq 2, synthesis, 16000 Hz at 32000") << "sauv2Button" << 1 << "8000" << "2" << 5
                                                                    << tooHigh.arg("16000", "32000", "16000");
    }

    // A tone at or above half the sample rate would sound, or be written, as another, lower one:
    // refused before any sound and any file prompt, with the rate named.
    void aboveHalfTheSampleRate()
    {
        QFETCH(QString, button);
        QFETCH(int, rateIndex);
        QFETCH(QString, freq1);
        QFETCH(QString, decimal);
        QFETCH(int, shape);
        QFETCH(QString, message);
        const auto modele = zibtest::singleMode();
        Window f;
        f.w.setModele(modele.get());
        child<QComboBox>(&f.w, "fechCombo")->setCurrentIndex(rateIndex);
        child<QLineEdit>(&f.w, "freq1Edit")->setText(freq1);
        child<QLineEdit>(&f.w, "decimalEdit")->setText(decimal);
        f.chooseWaveform(shape);
        f.answer = f.path(QStringLiteral("aigu.wav"));
        auto *b = child<QPushButton>(&f.w, qPrintable(button));
        const QString playText = b->text();
        f.click(qPrintable(button));
        QCOMPARE(f.messages.texts, QStringList{message});
        QVERIFY(f.questions.isEmpty());
        QVERIFY(!QFile::exists(f.answer));
        QCOMPARE(b->text(), playText);
        QVERIFY(f.w.findChildren<QAudioOutput *>().isEmpty());
    }

    // Just under half the sample rate, the file is written.
    void justUnderHalfTheSampleRate()
    {
        Window f;
        child<QComboBox>(&f.w, "fechCombo")->setCurrentIndex(0);
        child<QLineEdit>(&f.w, "freq1Edit")->setText(QStringLiteral("11000"));
        f.answer = f.path(QStringLiteral("aigu.wav"));
        f.click("sauv1Button");
        QVERIFY(f.messages.texts.isEmpty());
        zibtest::checkWavWithReaders(f.answer, 22050, 22050, QStringLiteral("Fondamental Frequency : 11000 Wave Shape 0"));
    }

    void zeroDurationSave_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("duration");
        QTest::newRow("Sauv. Fréq 1, 0.00 s") << "sauv1Button" << "0.00";
        QTest::newRow("Sauv. Fréq 2, empty") << "sauv2Button" << "";
        QTest::newRow("Sauv. Fréq 1, 0.0") << "sauv1Button" << "0.0";
    }

    // A duration field at 0.00 (or empty) on the way to a duration: no file of no sound, and the
    // user is told why.
    void zeroDurationSave()
    {
        QFETCH(QString, button);
        QFETCH(QString, duration);
        Window f;
        auto *field = child<QLineEdit>(&f.w, "dureeEdit");
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, duration);
        QCOMPARE(field->text(), duration);
        f.answer = f.path(QStringLiteral("vide.wav"));
        f.click(qPrintable(button));
        QCOMPARE(f.messages.texts,
                 QStringList{QString::fromUtf8("Pour enregistrer ce son, choisir une durée supérieure ou égale à 0.01 seconde")});
        QVERIFY(f.questions.isEmpty());
        QVERIFY(!QFile::exists(f.answer));
        QCOMPARE(field->text(), duration);
    }

    void withoutServer_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<int>("forme");
        QTest::newRow("Freq 1 sine") << "jouer1Button" << 0;
        QTest::newRow("Freq 2 square") << "jouer2Button" << 3;
        QTest::newRow("Freq 1 synthesis") << "jouer1Button" << 5;
    }

    // No sound server here: the user is told, the button still offers to play, no player is left.
    void withoutServer()
    {
        QFETCH(QString, bouton);
        QFETCH(int, forme);
        const auto modele = zibtest::singleMode();
        Window f;
        f.w.setModele(modele.get());
        f.chooseWaveform(forme);
        auto *b = child<QPushButton>(&f.w, qPrintable(bouton));
        const QString texte = b->text();
        QElapsedTimer chrono;
        chrono.start();
        f.click(qPrintable(bouton));
        QVERIFY(chrono.elapsed() < 2000);
        QCOMPARE(f.messages.texts,
                 QStringList{QString::fromUtf8("Impossible de jouer ce son : la sortie audio n'est pas disponible")});
        QCOMPARE(b->text(), texte);
        QVERIFY(f.w.findChildren<QAudioOutput *>().isEmpty());
    }

    void openAFile_data()
    {
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("stopActif");
        QTest::newRow("cancelled") << QString() << QStringList() << false;
        QTest::newRow("not a WAV file") << "texte.wav" << QStringList{QString::fromUtf8("Problème de lecture du fichier audio")} << true;
        QTest::newRow("missing file") << "absent.wav" << QStringList{QString::fromUtf8("Problème de lecture du fichier audio")} << true;
    }

    void openAFile()
    {
        QFETCH(QString, reponse);
        QFETCH(QStringList, messages);
        QFETCH(bool, stopActif);
        Window f;
        QFile texte(f.path(QStringLiteral("texte.wav")));
        QVERIFY(texte.open(QIODevice::WriteOnly));
        texte.write("pas un son, juste du texte assez long pour passer pour un en-tete");
        texte.close();
        f.answer = reponse.isEmpty() ? QString() : f.path(reponse);
        f.click("ouvrirButton");
        QCOMPARE(f.questions, QStringList{QStringLiteral("Choisir un fichier|./sounds/|Fichier (*.wav)")});
        QCOMPARE(f.messages.texts, messages);
        QCOMPARE(child<QPushButton>(&f.w, "stopButton")->isEnabled(), stopActif);
    }

    // "Sauv. Fréq 1" and "Sauv. Fréq 2" both open where the user last saved a sound, in the next
    // main window too; "Ecouter Fichier" where the user last opened one. A folder gone since, or
    // nothing stored, gives each its own folder as on a first start.
    void promptsOpenWhereTheUserWentLast()
    {
        QTemporaryDir savedTo;
        QTemporaryDir openedFrom;
        {
            Window f;
            f.answer = savedTo.filePath(QStringLiteral("la.wav"));
            f.click("sauv2Button");
            QVERIFY(QFile::exists(f.answer));
            f.answer = openedFrom.filePath(QStringLiteral("absent.wav"));
            f.click("ouvrirButton");
            QVERIFY(f.w.close());
        }
        const QString saved = QFileInfo(savedTo.path()).absoluteFilePath();
        const QString opened = QFileInfo(openedFrom.path()).absoluteFilePath();
        {
            Window next(SettingsStore::Kept);
            next.click("sauv1Button");
            next.click("sauv2Button");
            next.click("ouvrirButton");
            QCOMPARE(next.questions, (QStringList{QStringLiteral("Sauvegarder fichier|") + saved + QStringLiteral("|*.wav"),
                                                  QStringLiteral("Sauvegarder fichier|") + saved + QStringLiteral("|*.wav"),
                                                  QStringLiteral("Choisir un fichier|") + opened +
                                                      QStringLiteral("|Fichier (*.wav)")}));
            // Cancelled prompts change nothing that is stored.
            QVERIFY(next.w.close());
        }
        QVERIFY(savedTo.remove());
        QVERIFY(openedFrom.remove());
        Window gone(SettingsStore::Kept);
        gone.click("sauv1Button");
        gone.click("sauv2Button");
        gone.click("ouvrirButton");
        QCOMPARE(gone.questions, (QStringList{QStringLiteral("Sauvegarder fichier|./|*.wav"),
                                              QStringLiteral("Sauvegarder fichier|./sounds/|*.wav"),
                                              QStringLiteral("Choisir un fichier|./sounds/|Fichier (*.wav)")}));
    }

    // The main window opens where it was when it was last closed.
    void windowComesBackWhereItWas()
    {
        QPoint where;
        {
            Window first;
            first.w.move(first.w.pos() + QPoint(37, 21));
            where = first.w.pos();
            QVERIFY(first.w.close());
        }
        Window next(SettingsStore::Kept);
        QCOMPARE(next.w.pos(), where);
    }

    void sampleRate()
    {
        Window f;
        auto *combo = child<QComboBox>(&f.w, "fechCombo");
        const int attendues[4] = {22050, 32000, 44100, 48000};
        for (int i = 0; i < 4; ++i) {
            combo->setCurrentIndex(i);
            QCOMPARE(f.w.freqEch(), attendues[i]);
        }
        combo->setCurrentIndex(-1);
        QCOMPARE(f.w.freqEch(), 44100);
    }
};

QTEST_MAIN(TestActions)
#include "tst_actions.moc"

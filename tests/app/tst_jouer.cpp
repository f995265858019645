// The main window's tones through the real sound server: pressed as a user presses them, captured
// back from what the server plays (in the test script, the null sink's monitor) and measured
// independently of the program.

#include "app/Diapason.h"
#include "synth/AudioPlay.h"
#include "synth/LecteurFichier.h"
#include "synth/SyntheseSave.h"
#include "MainWindowTest.h"

#include "tests/support/SettingsStore.h"
#include "tests/support/AudioCheck.h"
#include "tests/support/AudioRecorder.h"
#include "tests/support/ToneMeasurement.h"
#include "tests/support/Watchdog.h"

#include <QtTest>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSound>

#include <cmath>

using namespace zibtest;

namespace {

constexpr int kCapture = 48000;

/// What the server plays during the next durationMs.
ToneMeasurement listen(int durationMs = 600)
{
    return listenTone(kCapture, durationMs);
}

bool isSilent(int durationMs = 400)
{
    return isSilence(listenTone(kCapture, durationMs));
}

double cents(double f, double reference)
{
    return 1200 * std::log2(f / reference);
}

QString describe(const ToneMeasurement &m)
{
    return describeTone(m, kCapture);
}

struct Window
{
    SettingsStore store{SettingsStore::Emptied}; // opens as on a first start
    Diapason w;
    QString answer;

    Window()
    {
        w.setOpenPrompt([this](QWidget *, const QString &, const QString &, const QString &) { return answer; });
        w.show();
    }

    QPushButton *button(const char *nom) { return child<QPushButton>(&w, nom); }
    void click(const char *nom) { QTest::mouseClick(button(nom), Qt::LeftButton); }
    QList<AudioPlay *> players() { return w.findChildren<AudioPlay *>(); }
};

} // namespace

class TestTones : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZIB_REQUIRE_AUDIO(NeedsOutputAndInput); }

    void cleanup()
    {
        if (audio)
            audio->stop();
        QTest::qWait(100);
    }

    // "Jouer Freq 1" sounds at 440 Hz, follows the dial while it sounds, and stops on the next press.
    void frequency1FollowsTheDial()
    {
        Window f;
        f.click("jouer1Button");
        QCOMPARE(f.button("jouer1Button")->text(), QStringLiteral("&Stop"));
        const ToneMeasurement la = listen();
        QVERIFY2(la.valid && std::fabs(la.frequency - 440) < 2, qPrintable(describe(la)));

        auto *dial = child<QDial>(&f.w, "correctionDial");
        for (int k = 0; k < 20; ++k)
            dial->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(child<QLineEdit>(&f.w, "freq1Edit")->text(), QStringLiteral("445.113"));
        QTest::qWait(150);
        const ToneMeasurement haut = listen();
        QVERIFY2(haut.valid, qPrintable(describe(haut)));
        QVERIFY2(std::fabs(cents(haut.frequency, la.frequency) - 20) < 1, qPrintable(describe(haut)));

        f.click("jouer1Button");
        QCOMPARE(f.button("jouer1Button")->text(), QStringLiteral("Jouer Freq &1"));
        QTest::qWait(150);
        QVERIFY(isSilent());
    }

    // A tone whose output ran short of samples (Idle: an underrun on a busy machine) is still the
    // tone the button started: "Stop" stops it, where it took it for silence and started another.
    void stopStopsAToneThatRanShort()
    {
        Window f;
        f.click("jouer1Button");
        QCOMPARE(f.players().size(), 1);
        AudioPlay *player = f.players().front();
        // The output runs out of samples: a source that ends, as an underrun leaves it.
        QByteArray silence(4410, '\0');
        QBuffer shortSource(&silence);
        shortSource.open(QIODevice::ReadOnly);
        player->sortie->start(&shortSource);
        QVERIFY(QTest::qWaitFor([&] { return player->state() == QAudio::IdleState; }, 3000));

        f.click("jouer1Button");
        QCOMPARE(f.button("jouer1Button")->text(), QStringLiteral("Jouer Freq &1"));
        QTRY_VERIFY(f.players().isEmpty());
        QTest::qWait(150);
        QVERIFY(isSilent());
    }

    // Space, from a control that does not take it (the dial), plays Frequency 1 in silence and
    // stops every tone that sounds.
    void spacePlaysAndStops()
    {
        Window f;
        QApplication::setActiveWindow(&f.w);
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        auto *dial = child<QDial>(&f.w, "correctionDial");
        dial->setFocus();
        QTest::keyClick(dial, Qt::Key_Space);
        QCOMPARE(f.button("jouer1Button")->text(), QStringLiteral("&Stop"));
        const ToneMeasurement la = listen();
        QVERIFY2(la.valid && std::fabs(la.frequency - 440) < 2, qPrintable(describe(la)));

        f.click("jouer2Button");
        QCOMPARE(f.button("jouer2Button")->text(), QStringLiteral("&Stop"));
        // The click left the focus on "Jouer Freq 2", where Space would press it.
        dial->setFocus();
        QTest::keyClick(dial, Qt::Key_Space);
        QCOMPARE(f.button("jouer1Button")->text(), QStringLiteral("Jouer Freq &1"));
        QCOMPARE(f.button("jouer2Button")->text(), QStringLiteral("Jouer Freq &2"));
        QTest::qWait(150);
        QVERIFY(isSilent());
    }

    // At 22050 Hz, Frequency 1 at 11000 Hz sounds. Turned up by the dial past 11025 Hz, half the
    // rate, it would sound as another, lower tone: it stops there, and says why.
    void dialStopsTheToneAtHalfTheSampleRate()
    {
        Window f;
        Messages messages(&f.w);
        child<QComboBox>(&f.w, "fechCombo")->setCurrentIndex(0);
        auto *freq1 = child<QLineEdit>(&f.w, "freq1Edit");
        freq1->setFocus();
        freq1->selectAll();
        QTest::keyClicks(freq1, QStringLiteral("11000"));
        f.click("jouer1Button");
        QCOMPARE(f.button("jouer1Button")->text(), QStringLiteral("&Stop"));
        // So near the server's own band edge its resampling weakens the tone: heard, not measured.
        QVERIFY(!isSilent());

        auto *dial = child<QDial>(&f.w, "correctionDial");
        for (int k = 0; k < 3; ++k)
            dial->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QVERIFY(freq1->text().toDouble() < 11025);
        QCOMPARE(f.button("jouer1Button")->text(), QStringLiteral("&Stop"));
        QVERIFY(messages.texts.isEmpty());
        dial->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QTRY_COMPARE(messages.texts.size(), 1);
        QVERIFY(freq1->text().toDouble() >= 11025);
        QCOMPARE(messages.texts[0], QString::fromUtf8("Fréquence de %1 Hz trop haute pour une fréquence d'échantillonnage "
                                                       "de 22050 Hz : elle doit rester sous 11025 Hz")
                                         .arg(freq1->text()));
        QCOMPARE(f.button("jouer1Button")->text(), QStringLiteral("Jouer Freq &1"));
        QTest::qWait(150);
        QVERIFY(isSilent());
        QTRY_VERIFY(f.players().isEmpty());
    }

    // Two tones together at 0.49 each stay below full scale; the one left keeps 0.49.
    void twoFrequenciesTogether()
    {
        Window f;
        child<QLineEdit>(&f.w, "decimalEdit")->setText(QStringLiteral("1.5"));
        f.click("jouer1Button");
        f.click("jouer2Button");
        QCOMPARE(f.button("jouer2Button")->text(), QStringLiteral("&Stop"));
        QCOMPARE(f.players().size(), 2);
        for (AudioPlay *j : f.players())
            QCOMPARE(j->amplitude, 0.49f);
        QTest::qWait(150);
        AudioRecorder enregistreur;
        const QVector<qint16> ensemble = enregistreur.record(kCapture, 500);
        const int pic = peakLevel(ensemble, 0, ensemble.size());
        QVERIFY2(pic > 20000 && pic < 32700, qPrintable(QString::number(pic)));

        f.click("jouer1Button");
        QCOMPARE(f.button("jouer1Button")->text(), QStringLiteral("Jouer Freq &1"));
        QTest::qWait(150);
        QTRY_COMPARE(f.players().size(), 1);
        QCOMPARE(f.players().first()->amplitude, 0.49f);
        const ToneMeasurement quinte = listen();
        QVERIFY2(quinte.valid && std::fabs(quinte.frequency - 660) < 2, qPrintable(describe(quinte)));
        QVERIFY2(std::fabs(quinte.amplitude - 0.49 * 32767) < 0.06 * 32767, qPrintable(describe(quinte)));
        f.click("jouer2Button");
        QCOMPARE(f.button("jouer2Button")->text(), QStringLiteral("Jouer Freq &2"));
    }

    // A sounding tone stops on its button whatever the fields hold: the checks are for starting.
    void theToneAlwaysStops_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("forme");
        QTest::addColumn<bool>("refuseDeJouer");
        for (const char *bouton : {"jouer1Button", "jouer2Button"}) {
            const QString b = QLatin1String(bouton);
            QTest::addRow("%s, Frequency 1 emptied", bouton) << b << "freq1Edit" << "" << 0 << true;
            QTest::addRow("%s, Frequency 1 out of range", bouton) << b << "freq1Edit" << "9" << 0 << true;
            QTest::addRow("%s, duration under 1 s", bouton) << b << "dureeEdit" << "0.5" << 0 << true;
            QTest::addRow("%s, synthesis without a model", bouton) << b << "" << "" << 5 << true;
            // Frequency 2 bounds only its own tone.
            QTest::addRow("%s, Frequency 2 out of range", bouton)
                << b << "decimalEdit" << "100" << 0 << (b == QLatin1String("jouer2Button"));
        }
    }

    void theToneAlwaysStops()
    {
        QFETCH(QString, bouton);
        QFETCH(QString, champ);
        QFETCH(QString, texte);
        QFETCH(int, forme);
        QFETCH(bool, refuseDeJouer);
        Window f;
        Messages messages(&f.w);
        auto *b = f.button(qPrintable(bouton));
        const QString jouer = b->text();
        f.click(qPrintable(bouton));
        QCOMPARE(b->text(), QStringLiteral("&Stop"));
        QVERIFY2(listen(300).valid, "no tone");

        if (!champ.isEmpty()) {
            auto *e = child<QLineEdit>(&f.w, qPrintable(champ));
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, texte);
            QCOMPARE(e->text(), texte);
        }
        if (forme)
            child<QComboBox>(&f.w, "formeCombo")->setCurrentIndex(forme);
        f.click(qPrintable(bouton));
        QCOMPARE(b->text(), jouer);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join(QLatin1Char('|'))));
        QTest::qWait(150);
        QVERIFY(isSilent());
        QTRY_VERIFY(f.players().isEmpty());

        // Pressed again, it starts only when the fields allow it, and says why not.
        f.click(qPrintable(bouton));
        if (refuseDeJouer) {
            QTRY_COMPARE(messages.texts.size(), 1);
            QCOMPARE(b->text(), jouer);
        } else {
            QCOMPARE(b->text(), QStringLiteral("&Stop"));
            f.click(qPrintable(bouton));
            QCOMPARE(b->text(), jouer);
        }
    }

    // "Ouvrir" plays a WAV file; "Stop" and "Continuer" toggle it.
    void fileStopResume()
    {
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(QStringLiteral("la330.wav"));
        QVERIFY(syntheseSave(330.f, 4.f, 0, 44100.f, &fichier));
        Window f;
        f.answer = fichier;
        f.click("ouvrirButton");
        auto *stop = f.button("stopButton");
        QVERIFY(stop->isEnabled());
        QCOMPARE(stop->text(), QStringLiteral("&Stop"));
        const ToneMeasurement joue = listen();
        QVERIFY2(joue.valid && std::fabs(joue.frequency - 330) < 2, qPrintable(describe(joue)));

        f.click("stopButton");
        QCOMPARE(stop->text(), QStringLiteral("&Continuer"));
        QTest::qWait(200);
        QVERIFY(isSilent());

        f.click("stopButton");
        QCOMPARE(stop->text(), QStringLiteral("&Stop"));
        const ToneMeasurement repris = listen();
        QVERIFY2(repris.valid && std::fabs(repris.frequency - 330) < 2, qPrintable(describe(repris)));
        f.click("stopButton");
        QCOMPARE(stop->text(), QStringLiteral("&Continuer"));
    }

    // "Ouvrir" on good, cut, empty and unreadable files one after the other: each good or cut
    // one plays, each other gives the message with its reason, and the window keeps answering.
    // A file cut short once froze the program for good at the next file.
    void fileAfterFileKeepsTheWindowAnswering()
    {
        QTemporaryDir dossier;
        const QString good = dossier.filePath(QStringLiteral("la.wav"));
        QVERIFY(syntheseSave(440.f, 1.f, 0, 44100.f, &good));
        QFile full(good);
        QVERIFY(full.open(QIODevice::ReadOnly));
        const QByteArray whole = full.readAll();
        const auto write = [&](const QString &name, const QByteArray &bytes) {
            const QString path = dossier.filePath(name);
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                qFatal("cannot write %s", qPrintable(path));
            return path;
        };
        const QString cut = write(QStringLiteral("coupe.wav"), whole.left(whole.size() / 3));
        const QString empty = write(QStringLiteral("vide.wav"), QByteArray());

        Window f;
        Messages messages(&f.w);
        zibtest::Watchdog watchdog(30, "opening one file after another");
        const struct { QString path; bool plays; } steps[] = {
            {good, true}, {cut, true}, {empty, false}, {good, true}, {cut, true}, {cut, true}, {empty, false}, {good, true},
        };
        int refused = 0;
        for (const auto &step : steps) {
            f.answer = step.path;
            f.click("ouvrirButton");
            if (!step.plays) {
                ++refused;
                QTRY_COMPARE(messages.texts.size(), refused);
                QCOMPARE(messages.texts.last(), utf8("Problème de lecture du fichier audio"));
                QVERIFY(!messages.details.last().isEmpty());
            }
            QTest::qWait(250);
        }
        QCOMPARE(messages.texts.size(), refused);
        const ToneMeasurement joue = listen();
        QVERIFY2(joue.valid && std::fabs(joue.frequency - 440) < 2, qPrintable(describe(joue)));
        f.click("stopButton");
        QCOMPARE(f.button("stopButton")->text(), QStringLiteral("&Continuer"));
    }
};

QTEST_MAIN(TestTones)
#include "tst_jouer.moc"

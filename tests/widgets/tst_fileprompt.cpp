// The save prompt every window uses: a name typed without an extension takes the one of the type
// chosen in the dialog, so that a window offering several types (the interval list's export, a
// Scala scale or a MIDI tuning dump) writes the type the user chose. Driven through Qt's own
// file dialog, as a user types into it.

#include "widgets/FilePrompt.h"
#include "widgets/StoredSettings.h"

#include <QtTest>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

class TestFilePrompt : public QObject
{
    Q_OBJECT

private slots:
    void chosenTypeGivesTheExtension_data();
    void chosenTypeGivesTheExtension();
    void rememberedFolder();
    void rememberedGeometry();
};

void TestFilePrompt::chosenTypeGivesTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs"); // presses of Down in the type list, from its first type
    QTest::addColumn<QString>("answer");

    QTest::newRow("first type") << "gamme" << 0 << "gamme.scl";
    QTest::newRow("second type") << "gamme" << 1 << "gamme.syx";
    QTest::newRow("an extension of its own stays") << "gamme.scl" << 1 << "gamme.scl";
    QTest::newRow("another extension stays") << "gamme.v2" << 1 << "gamme.v2";
}

void TestFilePrompt::chosenTypeGivesTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(QString, answer);
    QTemporaryDir dir;
    bool typedIn = false;
    QTimer timer;
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || typedIn)
            return;
        typedIn = true;
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!types || !name) {
            dialog->reject();
            return;
        }
        types->setFocus();
        for (int k = 0; k < downs; ++k)
            QTest::keyClick(types, Qt::Key_Down);
        name->setFocus();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    timer.start();
    const QString name = saveFilePrompt()(nullptr, QStringLiteral("Exporter"), dir.path(),
                                          QStringLiteral("Gamme Scala (*.scl);;Accord MIDI Tuning Standard (*.syx)"));
    QVERIFY(typedIn);
    QCOMPARE(name, dir.filePath(answer));
}

// A remembering prompt opens where the last file named went, while that folder exists; a cancelled
// prompt stores nothing.
void TestFilePrompt::rememberedFolder()
{
    QSettings().clear();
    QStringList asked;
    QString answer;
    const FilePrompt user = [&](QWidget *, const QString &, const QString &folder, const QString &) {
        asked << folder;
        return answer;
    };
    const char *key = StoredSettings::Key::savedSounds;
    const FilePrompt prompt = rememberingFolder(user, key);
    QTemporaryDir first;
    answer = first.filePath(QStringLiteral("a.wav"));
    prompt(nullptr, QString(), QStringLiteral("./"), QString());
    answer.clear();
    prompt(nullptr, QString(), QStringLiteral("./"), QString());
    prompt(nullptr, QString(), QStringLiteral("./sounds/"), QString());
    const QString firstPath = QFileInfo(first.path()).absoluteFilePath();
    QCOMPARE(asked, (QStringList{QStringLiteral("./"), firstPath, firstPath}));

    QVERIFY(first.remove());
    asked.clear();
    prompt(nullptr, QString(), QStringLiteral("./sounds/"), QString());
    QCOMPARE(asked, QStringList{QStringLiteral("./sounds/")});
}

// A window comes back where it was, with the size it had, when the last one like it was hidden;
// with nothing stored, or what is stored is no geometry, it keeps its own.
void TestFilePrompt::rememberedGeometry()
{
    QSettings().clear();
    const char *key = StoredSettings::Key::listPlace;
    const QRect first(QPoint(0, 0), QSize(1, 1));
    QRect kept;
    {
        QWidget w;
        StoredSettings::rememberGeometry(&w, key);
        w.resize(321, 123);
        w.move(140, 90);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        kept = w.geometry();
        w.hide();
    }
    QVERIFY(kept != first);
    {
        QWidget again;
        StoredSettings::rememberGeometry(&again, key);
        QCOMPARE(again.geometry(), kept);
    }
    StoredSettings::store(key, QByteArray("not a geometry"));
    QWidget fresh;
    fresh.resize(200, 100);
    const QRect own = fresh.geometry();
    StoredSettings::rememberGeometry(&fresh, key);
    QCOMPARE(fresh.geometry(), own);
}

QTEST_MAIN(TestFilePrompt)
#include "tst_fileprompt.moc"

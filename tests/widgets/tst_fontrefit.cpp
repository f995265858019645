// refitOnFontChange: a size measured in a widget's font follows the font it shows, set by an
// application style sheet (which reaches a widget only when it is polished) or as the
// application font, for the widget itself and for a group measured from the controls within it.

#include "widgets/FontRefit.h"

#include <QtTest>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

/// The pixel size of a font, whatever unit it was given in.
int pixels(const QFont &font)
{
    return QFontInfo(font).pixelSize();
}

} // namespace

class TestFontRefit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        qApp->setStyleSheet(QString());
        QApplication::setFont(m_font);
    }

    void initTestCase() { m_font = QApplication::font(); }

    // Polished by a style sheet set before the widget is built: measured in its font at once.
    void styleSheetBeforeTheWindow()
    {
        qApp->setStyleSheet(QStringLiteral("* { font-size: 30px; }"));
        QWidget window;
        auto *label = new QLabel(QStringLiteral("x"), &window);
        int measured = 0;
        refitOnFontChange(label, [&](QWidget *w) { measured = pixels(w->font()); });
        QCOMPARE(measured, 30);
    }

    // The application font changed afterwards: measured again, once the event loop runs.
    void applicationFontAfterwards()
    {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("x"), &window);
        QList<int> measured;
        refitOnFontChange(label, [&](QWidget *w) { measured << pixels(w->font()); });
        window.show();
        QFont larger = QApplication::font();
        larger.setPixelSize(27);
        QApplication::setFont(larger);
        QTRY_COMPARE(measured.size(), 2);
        QCOMPARE(measured.last(), 27);
    }

    // A group is measured again when a control within it takes a new font, after that control.
    void groupAfterItsControls()
    {
        QWidget window;
        auto *group = new QGroupBox(QStringLiteral("G"), &window);
        auto *label = new QLabel(QStringLiteral("a rather long text"), group);
        (new QVBoxLayout(group))->addWidget(label);
        int labelWidth = 0;
        refitOnFontChange(label, [&](QWidget *w) { labelWidth = w->sizeHint().width(); });
        QList<int> seen;
        refitOnFontChange(group, [&](QWidget *) { seen << labelWidth; });
        window.show();
        const int before = labelWidth;
        label->setStyleSheet(QStringLiteral("font-size: 40px;"));
        QTRY_COMPARE(seen.size(), 2);
        QVERIFY2(labelWidth > before, qPrintable(QStringLiteral("%1 → %2").arg(before).arg(labelWidth)));
        QCOMPARE(seen.last(), labelWidth);
    }

private:
    QFont m_font;
};

QTEST_MAIN(TestFontRefit)
#include "tst_fontrefit.moc"

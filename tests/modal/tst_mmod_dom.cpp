// The model editor as a user drives it: its controls, the cell checks and their warnings, rows
// added, selected and removed, models generated, saved, loaded and selected for the main window,
// the chart painted into an image, and its texts in fonts of 9 to 12 points.

#include "EditorTest.h"

#include "tests/support/FakeMainWindow.h"
#include "modal/ModeChart.h"
#include "modal/ModelDocument.h"
#include "modal/PhysicalModel.h"
#include "synth/Modmod.h"
#include "tests/support/FailedWrite.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TextFit.h"

#include <QHeaderView>

#include <cerrno>
#include <cstring>

#include <memory>

namespace {

// Decodes a UTF-8 literal, for the accented French texts the editor shows.
QString utf8s(const char *s)
{
    return QString::fromUtf8(s);
}

// If the open fails, QVERIFY returns from this helper only, so the calling test goes on. The write
// itself is not checked.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Returns an empty array for a file that cannot be opened, so a missing file compares equal to
// empty content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Paints the widget and its children into an image of its size. The white fill makes pixels
// nothing painted read as white.
QImage render(QWidget &w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    w.render(&image);
    return image;
}

/// Whether a pixel has a pure colour (each channel full or none), within the few levels a screen
/// of 6 bits a channel loses.
bool isColour(const QImage &image, int x, int y, QRgb colour)
{
    // Pixels outside the image count as not matching, so callers may probe around a point at the
    // image's edge.
    if (!image.rect().contains(x, y))
        return false;
    const QRgb p = image.pixel(x, y);
    // Each channel must be within 7 levels of the wanted colour. For qRgb(255, 0, 0) that accepts
    // red from 248 to 255 with green and blue from 0 to 7.
    return std::abs(qRed(p) - qRed(colour)) < 8 && std::abs(qGreen(p) - qGreen(colour)) < 8 &&
           std::abs(qBlue(p) - qBlue(colour)) < 8;
}

/// The longest run of pixels of a colour in the columns x − 1 … x + 1, from y upwards at most 60.
int runAbove(const QImage &image, QPointF foot, QRgb colour)
{
    int longest = 0;
    // Three columns are searched because a line at a fractional x may be painted in the column on
    // either side of floor(x).
    for (int x = int(std::floor(foot.x())) - 1; x <= int(std::floor(foot.x())) + 1; ++x) {
        int run = 0;
        // Scans from two pixels below the foot to 60 above it. Any other colour resets the run, so
        // two red pieces with a gap count as the longer piece, not their sum.
        for (int y = int(foot.y()) + 2; y >= int(foot.y()) - 60; --y) {
            if (isColour(image, x, y, colour))
                longest = std::max(longest, ++run);
            else
                run = 0;
        }
    }
    return longest;
}

/// Whether a pixel at most one away from at has the colour: a line drawn at a scale covers the
/// pixels its scaled position rounds to.
bool colourNear(const QImage &image, QPointF at, QRgb colour)
{
    // Searches the 3 × 3 block around floor(at) and returns true on the first match.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isColour(image, int(std::floor(at.x())) + dx, int(std::floor(at.y())) + dy, colour))
                return true;
    return false;
}

// Counts over the rect including right() and bottom(), which for a QRect are left + width − 1 and
// top + height − 1.
int countColour(const QImage &image, const QRect &area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += isColour(image, x, y, colour);
    return n;
}

// A three-mode model with the damping law 1.5, 0.004, 0 and the title Lame. Tests check these
// values to see that this file was the one loaded.
const QString kMarimba = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<modele><entete titre=\"Lame\" auteur=\"Moi\">"
    "<desc>Une lame</desc></entete><modes nbmod=\"3\"><partiel freq=\"1\" amort=\"2\" poids=\"1\"/>"
    "<partiel freq=\"4\" amort=\"5\" poids=\"0.6\"/><partiel freq=\"10\" amort=\"10\" poids=\"0.35\"/>"
    "</modes><amort coeff0=\"1.5\" coeff1=\"0.004\" coeff2=\"0\"/></modele>\n");

} // namespace

// Slots run in their declared order and share m_dir, so each test that writes there uses file
// names of its own.
class TestMMod_Dom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void controls();
    void tooltips_data();
    void tooltips();
    void fieldsTakeWhatTheyMay_data();
    void fieldsTakeWhatTheyMay();
    void layout();
    void textsFit_data();
    void textsFit();

    void withoutDocument();
    void cellChecks_data();
    void cellChecks();
    void weightTypedFirst();
    void returnLeavesTheInformationOpen();
    void selectAndRemove();
    void create();
    void createRefused_data();
    void createRefused();
    void picture();
    void applyDamping();
    void select_data();
    void select();
    void dampingBoxSwitchesTheBank();

    void saveAndOpen();
    void promptsOpenWhereTheUserWentLast();
    void savingTwice();
    void failedSave();
    void failedWrites_data();
    void failedWrites();
    void failedOpen_data();
    void failedOpen();
    void openInexact();
    void openBadValues_data();
    void openBadValues();
    void openEmptyValues();
    void applyDampingOverflows();
    void openWithoutCoefficients();
    void fileNameLabel();
    void savedWithExtension();
    void closingAModifiedModelAsks_data();
    void closingAModifiedModelAsks();
    void whatCountsAsModified_data();
    void whatCountsAsModified();
    void replacingAModifiedModelAsks_data();
    void replacingAModifiedModelAsks();
    void shippedModels_data();
    void shippedModels();

    void chartPositions();
    void chartStopsAtSixtyFour();
    void chartLineLengths();
    void chartGrowsWithTheWindow();

private:
    QTemporaryDir m_dir;
    QFont m_font;
};

// Keeps the application font so cleanup can restore it, and mutes debug output for the whole run.
void TestMMod_Dom::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_font = QApplication::font();
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestMMod_Dom::cleanup()
{
    // Runs after every test function, failed ones included, so a font set by one test does not
    // reach the next.
    QApplication::setFont(m_font);
}

// The editor as it opens with no model: no document and no bank, the editing buttons disabled, the
// damping box checked, and default texts in the fields.
void TestMMod_Dom::controls()
{
    Editor e;
    QCOMPARE(e.d.windowTitle(), utf8s("ZIB-Edition d'un modèle de synthèse"));
    QVERIFY(!e.d.isModal());
    QVERIFY(e.d.windowFlags() & Qt::WindowMinimizeButtonHint);
    // It opens at least as wide as it was drawn for, and can be enlarged both ways.
    QVERIFY(e.d.width() >= 733);
    // The maximum is unlimited both ways; chartGrowsWithTheWindow relies on this to enlarge the
    // window.
    QCOMPARE(e.d.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(!e.d.document());
    QVERIFY(!e.d.modmod());

    QCOMPARE(e.description->toPlainText(), utf8s("Description du modèle"));
    QVERIFY(e.description->maximumHeight() <= 100);
    QVERIFY(!e.addButton->isEnabled());
    QVERIFY(!e.removeButton->isEnabled());
    QVERIFY(e.dampingCheck->isChecked());
    QCOMPARE(e.dampingCheck->font().pointSize(), 7);
    QCOMPARE(e.modes->text(), QStringLiteral("1"));
    QCOMPARE(e.point->text(), QStringLiteral("0.3"));
    for (QLineEdit *c : {e.externalEdit, e.hysteresisEdit, e.internalEdit})
        QCOMPARE(c->text(), QStringLiteral("0"));

    // The combo's order fixes the index other tests pass to create: 0 is Corde Fixe-Fixe, 9 Barre
    // lib-lib and 10 Barre sans bord.
    const QStringList structures{"Corde Fixe-Fixe", "Corde Fixe-Libre", "Corde Libre-Libre", "Corde sans bord",
                                 "Barre Enc-Enc",   "Barre Enc-App",    "Barre App-App",     "Barre Enc-lib",
                                 "Barre App-lib",   "Barre lib-lib",    "Barre sans bord"};
    QCOMPARE(e.structure->count(), 11);
    for (int i = 0; i < 11; ++i)
        QCOMPARE(e.structure->itemText(i), structures[i]);
    QCOMPARE(e.structure->currentIndex(), 0);
    QCOMPARE(e.picture->size(), QSize(140, 40));
    // The pixmap is compared with the picture file converted to the pixmap's own format, so only
    // the pixels must match, not their storage.
    QCOMPARE(e.picture->pixmap(Qt::ReturnByValue).toImage(), QImage(QStringLiteral("figures/cordeApAp.png")).convertToFormat(e.picture->pixmap(Qt::ReturnByValue).toImage().format()));
    QVERIFY(!e.picture->hasScaledContents());

    QCOMPARE(e.table->columnCount(), 3);
    QCOMPARE(e.table->rowCount(), 0);
    const QStringList titles{utf8s("Fréquence"), "Amort.", "Poids"};
    for (int c = 0; c < 3; ++c)
        QCOMPARE(e.table->horizontalHeaderItem(c)->text(), titles[c]);
    QCOMPARE(e.table->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(e.table->horizontalHeader()->stretchLastSection());
    QVERIFY(!e.table->verticalHeader()->isVisible());
    QVERIFY(!e.table->isSortingEnabled());
    QVERIFY(e.applyButton->width() >= 75);
    QVERIFY(e.createButton->width() >= 75);
    for (QLineEdit *c : {e.externalEdit, e.hysteresisEdit, e.internalEdit, e.modes, e.point})
        QVERIFY(c->maximumWidth() >= 60);
}

// Each control is found by its object name, so renaming one in the editor breaks its row here.
void TestMMod_Dom::tooltips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");

    QTest::newRow("description") << "descEdit" << utf8s("Ecrire une description du modèle");
    QTest::newRow("add") << "ajouterButton" << utf8s("Cliquer pour ajouter un mode vibratoire");
    QTest::newRow("remove") << "supprimerButton" << utf8s("Selectionner un mode et cliquer pour supprimer");
    QTest::newRow("save") << "enregistrerButton" << utf8s("Enregistrer le modèle dans un fichier XML");
    QTest::newRow("select") << "selectionnerButton" << utf8s("Selectionner le modèle courant");
    QTest::newRow("apply") << "appliquerButton" << utf8s("Appliquer les coefficients d'amortissement");
    QTest::newRow("structure") << "structureCombo" << utf8s("Choisir une structure vibrante dans la liste");
    QTest::newRow("modes") << "modesEdit" << utf8s("Nombre de modes à créer");
    QTest::newRow("point") << "pointEdit" << utf8s("Position du point de percussion est un nombre entre 0 et 1");
    QTest::newRow("external") << "externeEdit"
                              << utf8s("Amortissement externe, affecte tous les modes de façon uniforme");
    QTest::newRow("hysteresis") << "hysteresisEdit"
                                << utf8s("Amortissement par hystérésis, affecte chaque mode proportionnellement à sa fréquence");
    QTest::newRow("internal") << "interneEdit"
                              << utf8s("Amortissement interne (visoélastique), affecte chaque mode proportionnellement "
                                       "au carré de sa fréquence");
}

void TestMMod_Dom::tooltips()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    Editor e;
    QWidget *w = e.d.findChild<QWidget *>(name);
    QVERIFY(w);
    QCOMPARE(w->toolTip(), tip);
}

// Each row types text key by key and checks what the validator let through. A refused key is
// dropped and typing goes on. So 150 gives 15, because a third digit would pass 100, and 1e- gives
// 1, because neither e nor the sign is taken.
void TestMMod_Dom::fieldsTakeWhatTheyMay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("modes") << "modesEdit" << "100" << "100";
    QTest::newRow("modes beyond 100") << "modesEdit" << "150" << "15";
    QTest::newRow("modes, letters") << "modesEdit" << "1a2" << "12";
    QTest::newRow("point") << "pointEdit" << "0.45" << "0.45";
    QTest::newRow("point, 2 decimals") << "pointEdit" << "0.456" << "0.45";
    QTest::newRow("point, no sign") << "pointEdit" << "-0.5" << "0.5";
    QTest::newRow("point, no letters") << "pointEdit" << "0.x5" << "0.5";
    QTest::newRow("external") << "externeEdit" << "1000" << "1000";
    // A law measured in a sound: four significant digits, down to 10⁻¹⁰; thirteen decimals.
    QTest::newRow("external, 13 decimals") << "externeEdit" << "2.50000000000055" << "2.5000000000005";
    // Thirteen decimals are taken: 0.00000000012345 keeps 0.0000000001234, and the 5 in the
    // fourteenth place is dropped.
    QTest::newRow("internal, 13 decimals") << "interneEdit" << "0.00000000012345" << "0.0000000001234";
    QTest::newRow("hysteresis") << "hysteresisEdit" << "0.004" << "0.004";
    QTest::newRow("internal, no exponent") << "interneEdit" << "1e-" << "1";
    // A decimal comma is the point.
    QTest::newRow("point, a comma") << "pointEdit" << "0,45" << "0.45";
    QTest::newRow("external, a comma") << "externeEdit" << "2,5" << "2.5";
    QTest::newRow("hysteresis, a comma, 7 decimals") << "hysteresisEdit" << "0,0006817" << "0.0006817";
}

// Editor::type clears the field with a real Backspace before typing, so each character meets the
// validator alone, as a user's key would.
void TestMMod_Dom::fieldsTakeWhatTheyMay()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Editor e;
    auto *field = child<QLineEdit>(&e.d, qPrintable(name));
    Editor::type(field, typed);
    QCOMPARE(field->text(), shown);
}

// Header and description on top; below, the table, the edition buttons with "Selectionner" under
// them, and the creation group, left to right.
void TestMMod_Dom::layout()
{
    Editor e;
    auto *edition = child<QGroupBox>(&e.d, "editionGroup");
    auto *creation = child<QGroupBox>(&e.d, "creationGroup");
    auto *damping = child<QGroupBox>(&e.d, "amortGroup");
    QCOMPARE(edition->title(), QStringLiteral("Edition"));
    QCOMPARE(creation->title(), utf8s("Création de modèles Corde/Tige ou Barre/Poutre"));
    QCOMPARE(damping->title(), QStringLiteral("Amortissement"));
    // Rectangles in the window's coordinates, so widgets inside different group boxes can be
    // compared.
    auto where = [&](QWidget *w) { return QRect(w->mapTo(&e.d, QPoint(0, 0)), w->size()); };

    QVERIFY(where(e.titleEdit).bottom() < where(e.table).top());
    QVERIFY(where(e.titleEdit).top() > where(e.fileLabel).top());
    QVERIFY(where(e.authorEdit).top() > where(e.titleEdit).top());
    QVERIFY(where(e.modeCount).top() > where(e.authorEdit).top());
    QVERIFY(where(e.description).left() > where(e.titleEdit).right());
    QVERIFY(where(e.table).right() < where(edition).left());
    QVERIFY(where(edition).right() < where(creation).left());
    QVERIFY(where(e.selectButton).top() > where(edition).bottom());
    QVERIFY(!edition->isAncestorOf(e.selectButton));
    // The six edition controls must lie in the edition group, each one below the one before it.
    QList<QWidget *> buttons{e.openButton, e.addButton, e.removeButton, e.newButton, e.saveButton, e.dampingCheck};
    for (int i = 0; i < buttons.size(); ++i) {
        QVERIFY(edition->isAncestorOf(buttons[i]));
        if (i > 0)
            QVERIFY(where(buttons[i]).top() > where(buttons[i - 1]).top());
    }
    for (QWidget *w : {static_cast<QWidget *>(e.structure), static_cast<QWidget *>(e.picture),
                       static_cast<QWidget *>(e.modes), static_cast<QWidget *>(e.point),
                       static_cast<QWidget *>(e.createButton)})
        QVERIFY(creation->isAncestorOf(w));
    for (QWidget *w : {e.externalEdit, e.hysteresisEdit, e.internalEdit})
        QVERIFY(damping->isAncestorOf(w));
    QVERIFY(damping->isAncestorOf(e.applyButton));
    QVERIFY(where(e.picture).left() > where(e.structure).right());
    QVERIFY(where(e.modes).top() > where(e.structure).bottom());
    QVERIFY(where(damping).left() > where(e.modes).right());
    QVERIFY(where(e.createButton).top() > where(damping).bottom());
    QVERIFY(where(e.point).top() > where(e.modes).top());
    // The chart has its own room: the staff under the two fields, the marker under the picture.
    const QRect staff = e.d.chartTransform().mapRect(QRectF(ModeChart::staffFrame())).toAlignedRect();
    QVERIFY2(creation->geometry().contains(staff), qPrintable(QStringLiteral("staff at %1,%2 %3x%4, group at %5,%6 %7x%8")
                                                                  .arg(staff.x()).arg(staff.y()).arg(staff.width()).arg(staff.height())
                                                                  .arg(creation->x()).arg(creation->y())
                                                                  .arg(creation->width()).arg(creation->height())));
    for (QWidget *w : creation->findChildren<QWidget *>())
        if (w->isVisible() && w->objectName() != QLatin1String("chartArea"))
            QVERIFY2(!where(w).intersects(staff), qPrintable(w->objectName()));
    // The marker of point 0.5, in window coordinates, must lie below the picture and within its
    // horizontal extent.
    const QPoint marker = QPoint(ModeChart::markerX(0.5), ModeChart::kMarkerBase - 9) + e.d.markerOffset();
    QVERIFY(marker.y() > where(e.picture).bottom());
    QVERIFY(where(e.picture).contains(QPoint(marker.x(), where(e.picture).center().y())));
}

void TestMMod_Dom::textsFit_data()
{
    // Rows giving a point size and a style sheet flag, the two values textsFit fetches.
    zibtest::addFontSizeRows();
}

// Every label, button, check box, list and number field shows its longest text whole, every
// control lies inside the window, and the table shows its three columns whole.
void TestMMod_Dom::textsFit()
{
    QFETCH(int, points);
    QFETCH(bool, styleSheet);
    const zibtest::ApplicationFontSize fontSize(points, styleSheet);
    Editor e;
    QVERIFY(QTest::qWaitForWindowExposed(&e.d));
    // A hundred modes of structure 9 fill the table with long values. The fields and the mode
    // count then get the longest texts they may hold before fitting is checked.
    e.create(9, QStringLiteral("100"), QStringLiteral("0.3"));
    e.modeCount->setText(QStringLiteral("100"));
    const QList<QPair<QLineEdit *, QString>> longest{{e.modes, "100"},           {e.point, "0.99"},
                                                     {e.externalEdit, "1000.000"}, {e.hysteresisEdit, "10.000"},
                                                     {e.internalEdit, "10.000"}};
    for (const auto &field : longest)
        field.first->setText(field.second);
    // At the smallest size a user can drag the window to.
    e.d.resize(e.d.minimumSize());
    // The window is at its minimum size, the least room a user can leave it; the wait lets the
    // layout settle before texts are measured.
    QTest::qWait(20);
    const QStringList cut = zibtest::cutTexts(&e.d);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    QVERIFY(e.d.width() >= 733);

    const QRect window = e.d.rect();
    for (QWidget *w : e.d.findChildren<QWidget *>()) {
        // Only controls placed directly on the window or in a group box are checked. Controls
        // whose window is a message box are skipped.
        if (w->isVisible() && !qobject_cast<QMessageBox *>(w->window()) &&
            (w->parentWidget() == &e.d || qobject_cast<QGroupBox *>(w->parentWidget())))
            QVERIFY2(window.contains(QRect(w->mapTo(&e.d, QPoint(0, 0)), w->size())), qPrintable(w->objectName()));
    }
    int columnsWidth = 0;
    for (int c = 0; c < 3; ++c)
        columnsWidth += e.table->columnWidth(c);
    // The three columns together must fit the viewport, so none is hidden behind a horizontal
    // scroll.
    QVERIFY(columnsWidth <= e.table->viewport()->width());
    for (int r = 0; r < e.table->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            QVERIFY2(e.table->fontMetrics().horizontalAdvance(e.cell(r, c)) + 4 <= e.table->columnWidth(c),
                     qPrintable(e.cell(r, c)));
}

// Without a document "Enregistrer" and "Selectionner" do nothing.
void TestMMod_Dom::withoutDocument()
{
    // The fake main window records every model selected; here it must stay empty.
    FakeMainWindow mainWindow;
    Editor e(&mainWindow);
    e.saveAnswer = m_dir.filePath(QStringLiteral("rien.par"));
    Editor::click(e.saveButton);
    Editor::click(e.selectButton);
    Editor::click(e.applyButton);
    // No prompt opened, so the save answer was never read, no file exists, and no model was made.
    QVERIFY(e.prompts.isEmpty());
    QVERIFY(mainWindow.models.isEmpty());
    QVERIFY(!e.d.modmod());
    QVERIFY(!QFile::exists(e.saveAnswer));
    e.messages.settle();
    QVERIFY(e.messages.shown.isEmpty());
}

void TestMMod_Dom::cellChecks_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("stored");

    // Each row gives the column, the text typed, the expected box as title|text (empty for none),
    // the cell shown afterwards and the attribute stored. A refused frequency comes back as 1, a
    // refused damping as 0 and a refused weight as 1.
    const QString frequencyWarning = utf8s("Fréquence illégale|Les fréquences doivent être des nombres strictement positifs");
    const QString damping = utf8s("Amortissement illégal|Les amortissements doivent être positifs ou nuls");
    const QString poids = utf8s("Poids illégal|Les poids  doivent être des nombres décimaux");
    QTest::newRow("frequency abc") << 0 << "abc" << frequencyWarning << "1" << "1";
    QTest::newRow("frequency 0") << 0 << "0" << frequencyWarning << "1" << "1";
    QTest::newRow("frequency -2") << 0 << "-2" << frequencyWarning << "1" << "1";
    QTest::newRow("frequency 2.5") << 0 << "2.5" << "" << "2.5" << "2.5";
    QTest::newRow("damping -0.5") << 1 << "-0.5" << damping << "0" << "0";
    QTest::newRow("damping 0") << 1 << "0" << "" << "0" << "0";
    QTest::newRow("damping 3.25") << 1 << "3.25" << "" << "3.25" << "3.25";
    QTest::newRow("weight -3") << 2 << "-3" << "" << "-3" << "-3";
    QTest::newRow("weight x") << 2 << "x" << poids << "1" << "1";
    // The cell keeps every digit typed, while the document stores six significant digits:
    // 0.1234567 becomes 0.123457.
    QTest::newRow("weight, many digits") << 2 << "0.1234567" << "" << "0.1234567" << "0.123457";
    // A decimal comma is the point.
    QTest::newRow("frequency 2,5") << 0 << "2,5" << "" << "2.5" << "2.5";
    QTest::newRow("damping 3,25") << 1 << "3,25" << "" << "3.25" << "3.25";
    QTest::newRow("weight -0,5") << 2 << "-0,5" << "" << "-0.5" << "-0.5";
}

// A cell typed by the user: a refused value is warned about and replaced, in the table and in
// the document.
void TestMMod_Dom::cellChecks()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    QFETCH(QString, cell);
    QFETCH(QString, stored);
    // The XML attribute of each table column, by column index.
    static const char *const attributes[3] = {"freq", "amort", "poids"};

    Editor e;
    // Two modes, so row 1 exists and has values to replace.
    e.create(0, QStringLiteral("2"), QStringLiteral("0.3"));
    e.typeCell(1, column, typed);
    e.messages.settle();
    QCOMPARE(e.messages.shown, warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(e.cell(1, column), cell);
    QCOMPARE(e.d.document()->partiel(1).attribute(QLatin1String(attributes[column])), stored);
    // The count stays at 2: a typed value, accepted or refused, edits a mode and adds none.
    QCOMPARE(e.d.document()->nbmod(), 2);
    QCOMPARE(e.table->item(1, column)->textAlignment(), int(Qt::AlignCenter));
}

// Return in a field acts in the editor only: the information it left open (a refused model)
// does not take the key.
void TestMMod_Dom::returnLeavesTheInformationOpen()
{
    // A bare editor without Editor's watcher, so the information box stays open for the test to
    // act on.
    MMod_Dom d(nullptr);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto *modes = child<QLineEdit>(&d, "modesEdit");
    // An empty mode count makes Créer refuse and show the box named information without blocking.
    modes->clear();
    QTest::mouseClick(child<QPushButton>(&d, "creerButton"), Qt::LeftButton);
    auto *information = d.findChild<QMessageBox *>(QStringLiteral("information"));
    QVERIFY(information);
    QTRY_VERIFY(information->isVisible());
    // Makes the editor the active window so the keys and Return go to its field and not to the
    // box.
    QApplication::setActiveWindow(&d);
    modes->setFocus();
    QTest::keyClicks(modes, QStringLiteral("4"));
    QTest::keyClick(modes, Qt::Key_Return);
    QTest::qWait(20);
    QVERIFY(information->isVisible());
    // Closes the box so it does not outlive the test.
    information->close();
}

void TestMMod_Dom::weightTypedFirst()
{
    Editor e;
    // Nouveau gives an empty document with editing enabled and a count of 0.
    Editor::click(e.newButton);
    QVERIFY(e.addButton->isEnabled());
    QCOMPARE(e.modeCount->text(), QStringLiteral("0"));
    Editor::click(e.addButton);
    QCOMPARE(e.table->rowCount(), 1);
    // An added row becomes a mode only once a value is typed into it.
    QCOMPARE(e.d.document()->nbmod(), 0);
    e.typeCell(0, 2, QStringLiteral("0.5"));
    QCOMPARE(e.d.document()->nbmod(), 1);
    // The new mode holds only the attribute typed; its other values are not filled in.
    QCOMPARE(e.d.document()->partiel(0).attributes().count(), 1);
    QCOMPARE(e.d.document()->partiel(0).attribute(QStringLiteral("poids")), QStringLiteral("0.5"));
    QCOMPARE(e.modeCount->text(), QStringLiteral("1"));

    // Two rows added, the second typed into first: each value in its own mode.
    Editor::click(e.addButton);
    Editor::click(e.addButton);
    // Row 2 is typed before row 1; each value must still reach the mode of its own row.
    e.typeCell(2, 0, QStringLiteral("3"));
    e.typeCell(1, 0, QStringLiteral("2"));
    QCOMPARE(e.d.document()->nbmod(), 3);
    QCOMPARE(e.d.document()->mode(1).freq, 2.f);
    QCOMPARE(e.d.document()->mode(2).freq, 3.f);
    e.messages.settle();
    QVERIFY(e.messages.shown.isEmpty());
}

void TestMMod_Dom::selectAndRemove()
{
    Editor e;
    e.create(0, QStringLiteral("3"), QStringLiteral("0.3"));
    QVERIFY(!e.removeButton->isEnabled());
    // A click in the weight column of row 1.
    const QRect ligne = e.table->visualItemRect(e.table->item(1, 2));
    QTest::mouseClick(e.table->viewport(), Qt::LeftButton, {}, ligne.center());
    QVERIFY(e.removeButton->isEnabled());
    // After the click the current column is 0, although column 2 was clicked.
    QCOMPARE(e.table->currentRow(), 1);
    QCOMPARE(e.table->currentColumn(), 0);
    QCOMPARE(e.table->selectionModel()->selectedRows().size(), 1);
    Editor::click(e.removeButton);
    // The removal leaves no row selected, so Supprimer is disabled again.
    QVERIFY(!e.removeButton->isEnabled());
    QCOMPARE(e.table->rowCount(), 2);
    // The rows below move up: ratios 1 and 3 remain, and mode 1 of the document now has ratio 3.
    QCOMPARE(e.cell(0, 0), QStringLiteral("1"));
    QCOMPARE(e.cell(1, 0), QStringLiteral("3"));
    QCOMPARE(e.d.document()->nbmod(), 2);
    QCOMPARE(e.d.document()->partielCount(), 2);
    QCOMPARE(e.d.document()->mode(1).freq, 3.f);
    QCOMPARE(e.modeCount->text(), QStringLiteral("2"));

    // A row added and removed before it was typed into leaves the modes alone.
    Editor::click(e.addButton);
    // The new row has no items yet, so its cell is found through a model index instead of item().
    QTest::mouseClick(e.table->viewport(), Qt::LeftButton, {},
                      e.table->visualRect(e.table->model()->index(2, 1)).center());
    QVERIFY(e.removeButton->isEnabled());
    QCOMPARE(e.table->currentRow(), 2);
    Editor::click(e.removeButton);
    QCOMPARE(e.table->rowCount(), 2);
    QCOMPARE(e.d.document()->nbmod(), 2);
}

void TestMMod_Dom::create()
{
    Editor e;
    // The coefficients are set directly, bypassing the validator, before Créer. They enter the
    // description and the dampings of the new model.
    e.externalEdit->setText(QStringLiteral("1"));
    e.hysteresisEdit->setText(QStringLiteral("0.5"));
    e.internalEdit->setText(QStringLiteral("0.1"));
    // A file name from before, which Créer must clear because the new model comes from no file.
    e.fileLabel->setText(QStringLiteral("ancien.par"));
    e.create(0, QStringLiteral("3"), QStringLiteral("0.3"));
    e.messages.settle();
    QVERIFY(e.messages.shown.isEmpty());
    QVERIFY(e.addButton->isEnabled());
    QVERIFY(e.fileLabel->text().isEmpty());
    QCOMPARE(e.titleEdit->text(), QStringLiteral("cordeFixFix"));
    QVERIFY(e.authorEdit->text().isEmpty());
    QCOMPARE(e.description->toPlainText(), utf8s("Modèle de corde/tige avec des extrémités Fixe-Fixe à 3 partiels."
                                          "\nPoints d'excitation et d'écoute à 0.3"
                                          "\nCoefficients d'amortissement 1, 0.5 et 0.1"));
    // The dampings follow 1 + 0.5·r + 0.1·r² from the fields: r = 1 gives 1.6, r = 2 gives 1 + 1 +
    // 0.4 = 2.4, and r = 3 gives 1 + 1.5 + 0.9 = 3.4.
    const char *const cells[3][3] = {{"1", "1.6", "0.803497"}, {"2", "2.4", "0.956658"}, {"3", "3.4", "0.335517"}};
    QCOMPARE(e.table->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(e.cell(r, c), QLatin1String(cells[r][c]));
            QCOMPARE(e.table->item(r, c)->textAlignment(), int(Qt::AlignCenter));
        }
    const ModelDocument *d = e.d.document();
    QCOMPARE(d->nbmod(), 3);
    QCOMPARE(d->partiel(2).attribute(QStringLiteral("poids")), QStringLiteral("0.335517"));
    QCOMPARE(d->partiel(1).attribute(QStringLiteral("amort")), QStringLiteral("2.4"));
    QCOMPARE(e.modeCount->text(), QStringLiteral("3"));

    // A second "Créer" replaces the model.
    e.create(10, QStringLiteral("5"), QStringLiteral("0.3"));
    // Structure 10 with five modes replaces all three rows, and the title follows the new
    // structure.
    QCOMPARE(e.d.document()->nbmod(), 5);
    const QStringList frequencies{"1", "1.002", "4", "4.008", "9"};
    for (int r = 0; r < 5; ++r)
        QCOMPARE(e.cell(r, 0), frequencies[r]);
    QCOMPARE(e.titleEdit->text(), QStringLiteral("BarreSansBord"));
}

void TestMMod_Dom::createRefused_data()
{
    QTest::addColumn<QString>("modes");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");

    // When both fields are bad, the message names both. With a valid count but no point, the table
    // gets 4 empty rows. The document stays empty in every row.
    QTest::newRow("both") << "0" << "1.5" << "Nombre de modes Point de Percussion Invalide(s)" << 0;
    QTest::newRow("no point") << "4" << "" << "Invalide(s)" << 4;
    QTest::newRow("no modes") << "" << "0.3" << "Nombre de modes Invalide(s)" << 0;
}

// Refused inputs: the message does not block, the document is empty, the table has N empty rows.
void TestMMod_Dom::createRefused()
{
    QFETCH(QString, modes);
    QFETCH(QString, point);
    QFETCH(QString, message);
    QFETCH(int, rows);
    Editor e;
    // A model exists first, so the refusal is seen to empty it and not merely to add nothing.
    e.create(0, QStringLiteral("2"), QStringLiteral("0.3"));
    // The fields' validators keep such values from the keyboard; whatever they hold is converted.
    e.modes->setText(modes);
    // setText bypasses the validators, so values that typing would refuse reach Créer.
    e.point->setText(point);
    Editor::click(e.createButton);
    e.messages.settle();
    QCOMPARE(e.messages.shown, QStringList{utf8s("ZIB-Edition d'un modèle de synthèse|") + message});
    QCOMPARE(e.table->rowCount(), rows);
    for (int r = 0; r < rows; ++r)
        QVERIFY(!e.table->item(r, 0));
    QCOMPARE(e.d.document()->nbmod(), 0);
    QCOMPARE(e.d.document()->partielCount(), 0);
    QVERIFY(e.titleEdit->text().isEmpty());
    QVERIFY(e.addButton->isEnabled());
}

void TestMMod_Dom::picture()
{
    Editor e;
    // Goes downward from 10 so that every call changes the index, 0 last. The combo starts at 0,
    // where a first setCurrentIndex(0) would change nothing.
    for (int i = 10; i >= 0; --i) {
        e.structure->setCurrentIndex(i);
        const QImage expected = QImage(PhysicalModel::picture(i));
        // A null image means nothing was found at the picture path; this is checked before the
        // comparison.
        QVERIFY(!expected.isNull());
        QCOMPARE(e.picture->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
                 expected.convertToFormat(QImage::Format_ARGB32));
    }
    QVERIFY(!e.picture->hasScaledContents());
}

// "Appliquer" takes the stored ratio as its frequency variable, for a bar as for a string, and
// switches a bank already selected to the damping law.
void TestMMod_Dom::applyDamping()
{
    FakeMainWindow mainWindow;
    Editor e(&mainWindow);
    // Unchecked, so the bank selected below starts without the law.
    e.dampingCheck->setChecked(false);
    e.create(9, QStringLiteral("2"), QStringLiteral("0.3"));
    Editor::click(e.selectButton);
    QCOMPARE(e.d.modmod()->typeAmort, 0);
    e.externalEdit->setText(QStringLiteral("1"));
    e.hysteresisEdit->setText(QStringLiteral("0.5"));
    e.internalEdit->setText(QStringLiteral("0.1"));
    // Appliquer recomputes column 1 from the fields. Row 0, ratio 1, gets 1 + 0.5·1 + 0.1·1 = 1.6.
    Editor::click(e.applyButton);
    QCOMPARE(e.cell(0, 1), QStringLiteral("1.6"));
    QCOMPARE(e.cell(1, 1), QStringLiteral("3.13812")); // 1 + 0.5·2.75654 + 0.1·2.75654²
    QCOMPARE(e.d.document()->partiel(1).attribute(QStringLiteral("amort")), QStringLiteral("3.13812"));
    QCOMPARE(e.table->item(1, 1)->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(e.d.modmod()->typeAmort, 1);
}

void TestMMod_Dom::select_data()
{
    QTest::addColumn<bool>("law");
    QTest::newRow("Coeff. Amort checked") << true;
    QTest::newRow("unchecked") << false;
}

void TestMMod_Dom::select()
{
    QFETCH(bool, law);
    FakeMainWindow mainWindow;
    Editor e(&mainWindow);
    // Both rows run the same steps; only typeAmort and coeffs depend on the box.
    e.dampingCheck->setChecked(law);
    e.create(0, QStringLiteral("3"), QStringLiteral("0.3"));
    e.externalEdit->setText(QStringLiteral("2"));
    e.hysteresisEdit->setText(QStringLiteral("0.01"));
    e.internalEdit->setText(QStringLiteral("0.001"));
    Editor::click(e.selectButton);
    QCOMPARE(mainWindow.models.size(), 1);
    Modmod *first = mainWindow.models.first();
    // The model passed to the main window is the one the editor keeps.
    QCOMPARE(first, e.d.modmod());
    QCOMPARE(first->nbMod, 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(first->freq[i], float(i + 1));
        // The model was created while the fields were 0, so the dampings are 0. The coefficients
        // typed afterwards reach only coeffs.
        QCOMPARE(first->amort[i], 0.f);
        QCOMPARE(first->poids[i], e.cell(i, 2).toFloat());
    }
    QCOMPARE(first->typeAmort, law ? 1 : 0);
    // The three fields become coefficients only with the law; when unchecked, the vector is empty.
    QCOMPARE(first->coeffs, law ? QVector<float>({2, 0.01f, 0.001f}) : QVector<float>());

    // The next "Selectionner" replaces the model; the first one stays whole for the tones that
    // may still use it.
    e.typeCell(0, 0, QStringLiteral("1.5"));
    // Each Selectionner makes a new bank. The first keeps its values, so a pointer the main window
    // already holds still reads the old model.
    Editor::click(e.selectButton);
    QCOMPARE(mainWindow.models.size(), 2);
    QVERIFY(mainWindow.models[1] != first);
    QCOMPARE(mainWindow.models[1]->freq[0], 1.5f);
    QCOMPARE(first->freq[0], 1.f);
    QCOMPARE(first->nbMod, 3);
}

void TestMMod_Dom::dampingBoxSwitchesTheBank()
{
    Editor e;
    // Checked, so the click below unchecks it while there is no bank to switch.
    e.dampingCheck->setChecked(true);
    Editor::click(e.dampingCheck); // unchecked, no bank yet: nothing to switch
    QVERIFY(!e.d.modmod());
    e.create(0, QStringLiteral("2"), QStringLiteral("0.3"));
    Editor::click(e.selectButton);
    QCOMPARE(e.d.modmod()->typeAmort, 0);
    // Each click switches the selected bank between 0 and 1 at once, with no new Selectionner.
    Editor::click(e.dampingCheck);
    QCOMPARE(e.d.modmod()->typeAmort, 1);
    Editor::click(e.dampingCheck);
    QCOMPARE(e.d.modmod()->typeAmort, 0);
}

// "Ouvrir" and "Enregistrer" open where a model was last saved or opened (the folder is kept
// between runs).
void TestMMod_Dom::promptsOpenWhereTheUserWentLast()
{
    QTemporaryDir dir;
    Editor e;
    e.create(9, QStringLiteral("4"), QStringLiteral("0.25"));
    // A save into a fresh folder. The open prompt, cancelled by the empty answer, must then
    // propose that folder with its three filters.
    e.saveAnswer = dir.filePath(QStringLiteral("mine.par"));
    Editor::click(e.saveButton);
    QVERIFY(QFile::exists(e.saveAnswer));
    Editor::click(e.openButton); // cancelled
    QCOMPARE(e.prompts.last(), utf8s("Fichier de paramètres|") + dir.path() + QStringLiteral("|*.par;;*.xml;;*.*"));
}

void TestMMod_Dom::saveAndOpen()
{
    const QString path = m_dir.filePath(QStringLiteral("barre.par"));
    {
        Editor e;
        e.externalEdit->setText(QStringLiteral("0.500"));
        e.hysteresisEdit->setText(QStringLiteral("0.02"));
        e.create(9, QStringLiteral("4"), QStringLiteral("0.25"));
        Editor::type(e.titleEdit, utf8s("Glockenspiel à l'essai"));
        Editor::type(e.authorEdit, QStringLiteral("Z"));
        e.description->setPlainText(utf8s("Deux lignes\net des accents : é à"));
        e.saveAnswer = path;
        Editor::click(e.saveButton);
        // On an empty settings store the save prompt starts in ./synth_param/ with *.par only. The
        // open prompt below offers *.xml and *.* as well.
        QCOMPARE(e.prompts, QStringList{utf8s("Enregistrer Fichier de paramètres|./synth_param/|*.par")});
        QCOMPARE(e.fileLabel->text(), QStringLiteral("barre.par"));
    }
    // The file starts with the UTF-8 declaration followed directly by a stylesheet instruction.
    QVERIFY(readFile(path).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet"));

    Editor e;
    // Nouveau first, so the values checked below cannot be left over from a model made here.
    Editor::click(e.newButton);
    e.openAnswer = path;
    Editor::click(e.openButton);
    QCOMPARE(e.prompts, QStringList{utf8s("Fichier de paramètres|./synth_param/|*.par;;*.xml;;*.*")});
    e.messages.settle();
    QVERIFY(e.messages.shown.isEmpty());
    QCOMPARE(e.titleEdit->text(), utf8s("Glockenspiel à l'essai"));
    QCOMPARE(e.authorEdit->text(), QStringLiteral("Z"));
    QCOMPARE(e.description->toPlainText(), utf8s("Deux lignes\net des accents : é à"));
    QCOMPARE(e.fileLabel->text(), QStringLiteral("barre.par"));
    QCOMPARE(e.modeCount->text(), QStringLiteral("4"));
    QCOMPARE(e.table->rowCount(), 4);
    QCOMPARE(e.cell(1, 0), QStringLiteral("2.75654"));
    // The coefficient keeps the text it was saved with, 0.500, not 0.5. The internal one, never
    // set, reads 0.
    QCOMPARE(e.externalEdit->text(), QStringLiteral("0.500"));
    QCOMPARE(e.hysteresisEdit->text(), QStringLiteral("0.02"));
    QCOMPARE(e.internalEdit->text(), QStringLiteral("0"));
    QVERIFY(e.addButton->isEnabled());
    QCOMPARE(e.table->item(3, 2)->textAlignment(), int(Qt::AlignCenter));
}

void TestMMod_Dom::savingTwice()
{
    const QString path = m_dir.filePath(QStringLiteral("deux.par"));
    Editor e;
    e.create(0, QStringLiteral("2"), QStringLiteral("0.3"));
    e.saveAnswer = path;
    Editor::click(e.saveButton);
    const QByteArray first = readFile(path);
    Editor::click(e.saveButton);
    // Saving an unchanged model again writes the same bytes, and the stylesheet instruction
    // appears once, not once per save.
    QCOMPARE(readFile(path), first);
    QCOMPARE(first.count("<?xml-stylesheet"), 1);
    QVERIFY(first.contains("<amort "));

    // Unchecked, the coefficients leave the file; checked again, they come back after the modes.
    e.dampingCheck->setChecked(false);
    // Saved with the box unchecked: the law's element must be absent from the file.
    Editor::click(e.saveButton);
    QVERIFY(!readFile(path).contains("<amort "));
    e.dampingCheck->setChecked(true);
    Editor::click(e.saveButton);
    QVERIFY(readFile(path).contains("</modes>\n  <amort "));

    // A cancelled prompt writes nothing.
    QFile::remove(path);
    // The file was just removed, so its absence after the cancelled prompt shows nothing was
    // written.
    e.saveAnswer.clear();
    Editor::click(e.saveButton);
    QVERIFY(!QFile::exists(path));
}

void TestMMod_Dom::failedSave()
{
    const QString path = m_dir.filePath(QStringLiteral("garde.par"));
    // An older file at the path, which the failed save must leave intact.
    writeFile(path, "<modele>ancien</modele>");
    Editor e;
    e.create(0, QStringLiteral("20"), QStringLiteral("0.3"));
    e.saveAnswer = path;
    {
        // The size limit lasts only for this block. Twenty modes need more than 200 bytes, so the
        // save fails with EFBIG.
        zibtest::FileSizeLimit limit(200);
        Editor::click(e.saveButton);
    }
    e.messages.settle();
    QCOMPARE(e.messages.shown, QStringList{utf8s("Erreur|Le modèle n'a pas été enregistré")});
    // And why: the system's words for the file size limit, on its one button.
    QCOMPARE(e.messages.buttons, QList<QStringList>{QStringList{QString::fromLocal8Bit(std::strerror(EFBIG))}});
    // The old content is intact and the label stays empty: a failed save names no file.
    QCOMPARE(readFile(path), QByteArray("<modele>ancien</modele>"));
    QVERIFY(e.fileLabel->text().isEmpty());
}

void TestMMod_Dom::failedWrites_data()
{
    zibtest::addFailedWriteRows();
}

// "Enregistrer" on a full disk and into a folder that cannot be written, for a model of 20 modes
// and one of 1500: the old file stays, nothing is left behind, the user is told.
void TestMMod_Dom::failedWrites()
{
    QFETCH(bool, large);
    // A 1500-mode file, opened for the large rows so that a save has much to write.
    QByteArray model("<modele><entete titre=\"grand\"><desc>x</desc></entete><modes nbmod=\"1500\">");
    for (int i = 0; i < 1500; ++i)
        model += "<partiel freq=\"" + QByteArray::number(1 + i * 0.37) + "\" amort=\"0.5\" poids=\"1\"/>";
    model += "</modes></modele>";
    const QString source = m_dir.filePath(QStringLiteral("source.par"));
    writeFile(source, model);
    Editor e;
    if (large) {
        e.openAnswer = source;
        Editor::click(e.openButton);
        QCOMPARE(e.table->rowCount(), 1500);
    } else {
        e.create(0, QStringLiteral("20"), QStringLiteral("0.3"));
    }
    // Earlier boxes are dropped so that only those raised by the saves below are counted.
    e.messages.settle();
    e.messages.shown.clear();
    e.messages.buttons.clear();
    zibtest::checkFailedWrite(QStringLiteral("modele.par"), [&](const QString &path) {
        e.saveAnswer = path;
        const int before = e.messages.shown.size();
        Editor::click(e.saveButton);
        e.messages.settle();
        // Returns true, meaning written, when the save raised no new box.
        return e.messages.shown.size() == before;
    });
    // After a failed check the boxes mean nothing, so the rest is skipped.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(e.messages.shown, QStringList{utf8s("Erreur|Le modèle n'a pas été enregistré")});
    // Its one button gives the system's reason.
    QCOMPARE(e.messages.buttons.size(), 1);
    // The error box has exactly one button, whose text is the system's reason.
    QCOMPARE(e.messages.buttons[0].size(), 1);
    zibtest::checkSystemReason(e.messages.buttons[0][0]);
}

void TestMMod_Dom::failedOpen_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    const QString title = utf8s("Erreur à l'ouverture du document XML|");
    // An empty content makes failedOpen write no file at all.
    QTest::newRow("missing") << QByteArray() << title + utf8s("Le document XML n'a pas pu être ouvert. Vérifiez que le "
                                                               "nom est le bon et que le document est bien placé");
    QTest::newRow("not XML") << QByteArray("{\"modes\": 3}")
                             << title + utf8s("Le document XML n'a pas pu être attribué à l'objet QDomDocument.<br/>"
                                              "<b>mauvais.par</b>, ligne 1 : ce n'est pas un modèle (XML)");
    // The line where the parser stopped is named: 2 for the mismatched tag on the second line.
    QTest::newRow("broken on line 2") << QByteArray("<modele>\n<a>b</c>\n</modele>")
                                      << title + utf8s("Le document XML n'a pas pu être attribué à l'objet QDomDocument.<br/>"
                                                       "<b>mauvais.par</b>, ligne 2 : ce n'est pas un modèle (XML)");
    // Well-formed XML with another root is refused without a line number.
    QTest::newRow("not a model") << QByteArray("<intervalList/>")
                                 << title + utf8s("Le document XML n'a pas pu être attribué à l'objet QDomDocument.<br/>"
                                                  "<b>mauvais.par</b> : ce n'est pas un modèle (XML)");
}

// A file that fails leaves the model, the table and the fields: "Selectionner" then plays what the
// table shows.
void TestMMod_Dom::failedOpen()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(QStringLiteral("mauvais.par"));
    // A file left by an earlier row in the shared folder is removed, so that the missing row finds
    // none.
    QFile::remove(path);
    if (!content.isEmpty())
        writeFile(path, content);

    FakeMainWindow mainWindow;
    Editor e(&mainWindow);
    // Structure 9, whose second ratio 2.75654 later shows that the model made here is the one
    // kept.
    e.create(9, QStringLiteral("3"), QStringLiteral("0.3"));
    Editor::type(e.titleEdit, QStringLiteral("garde"));
    e.openAnswer = path;
    Editor::click(e.openButton);
    e.messages.settle();
    QCOMPARE(e.messages.shown, QStringList{message});
    QCOMPARE(e.titleEdit->text(), QStringLiteral("garde"));
    QCOMPARE(e.table->rowCount(), 3);
    QCOMPARE(e.cell(1, 0), QStringLiteral("2.75654"));
    Editor::click(e.selectButton);
    QCOMPARE(mainWindow.models.size(), 1);
    QCOMPARE(mainWindow.models[0]->nbMod, 3);
    QCOMPARE(mainWindow.models[0]->freq[1], 2.75654f);

    // A cancelled prompt changes nothing either.
    e.openAnswer.clear();
    // An empty answer cancels the prompt.
    Editor::click(e.openButton);
    QCOMPARE(e.table->rowCount(), 3);
}

void TestMMod_Dom::openInexact()
{
    const QString path = m_dir.filePath(QStringLiteral("inexact.par"));
    // The count says 3, but only two partiel elements follow.
    writeFile(path, "<modele><entete titre=\"t\" auteur=\"a\"><desc>d</desc></entete><modes nbmod=\"3\">"
                       "<partiel freq=\"1\" amort=\"2\" poids=\"3\"/><partiel freq=\"2\" amort=\"0\" poids=\"1\"/>"
                       "</modes></modele>");
    FakeMainWindow mainWindow;
    Editor e(&mainWindow);
    // Five rows from before, so a row kept from them would show in the third place.
    e.create(0, QStringLiteral("5"), QStringLiteral("0.3"));
    e.openAnswer = path;
    Editor::click(e.openButton);
    e.messages.settle();
    QCOMPARE(e.messages.shown, QStringList{utf8s("ZIB-Edition d'un modèle de synthèse|Nombre de modes inexact")});
    QCOMPARE(e.table->rowCount(), 3);
    QCOMPARE(e.cell(1, 0), QStringLiteral("2"));
    // The row the file leaves without a mode is empty, not the previous model's.
    QVERIFY(e.cell(2, 0).isEmpty());
    QCOMPARE(e.modeCount->text(), QStringLiteral("3"));
    Editor::click(e.selectButton);
    QCOMPARE(mainWindow.models[0]->nbMod, 3);
    // The mode the file lacks reaches the bank with ratio 0.
    QCOMPARE(mainWindow.models[0]->freq[2], 0.f);

    // More elements than the count: the others are left out, with the same message.
    writeFile(path, "<modele><entete titre=\"t\" auteur=\"a\"><desc>d</desc></entete><modes nbmod=\"1\">"
                       "<partiel freq=\"1\" amort=\"2\" poids=\"3\"/><partiel freq=\"2\" amort=\"0\" poids=\"1\"/>"
                       "</modes></modele>");
    e.messages.shown.clear();
    Editor::click(e.openButton);
    e.messages.settle();
    QCOMPARE(e.messages.shown.size(), 1);
    // The count wins: one row, and the second partiel is left out.
    QCOMPARE(e.table->rowCount(), 1);
}

void TestMMod_Dom::openBadValues_data()
{
    QTest::addColumn<QByteArray>("dampings");
    QTest::addColumn<QByteArray>("coefficients");
    QTest::addColumn<QString>("reason");
    const QByteArray law = "<amort coeff0=\"1\" coeff1=\"0\" coeff2=\"0\"/>";
    // In each row the bad value is either the damping of all eight modes or the law's first
    // coefficient.
    QTest::newRow("NaN dampings") << QByteArray("nan") << law
                                  << utf8s("Ligne 5 : mode 1, amortissement « nan » : les amortissements doivent être "
                                           "des nombres positifs ou nuls");
    QTest::newRow("negative dampings") << QByteArray("-1") << law
                                       << utf8s("Ligne 5 : mode 1, amortissement « -1 » : les amortissements doivent "
                                                "être des nombres positifs ou nuls");
    QTest::newRow("NaN coefficient") << QByteArray("2") << QByteArray("<amort coeff0=\"nan\" coeff1=\"0\" coeff2=\"0\"/>")
                                     << utf8s("Ligne 14 : coefficient d'amortissement externe « nan » : il doit être un "
                                              "nombre de 0 à 1000");
    QTest::newRow("negative coefficient") << QByteArray("2")
                                          << QByteArray("<amort coeff0=\"-1000\" coeff1=\"0\" coeff2=\"0\"/>")
                                          << utf8s("Ligne 14 : coefficient d'amortissement externe « -1000 » : il doit "
                                                   "être un nombre de 0 à 1000");
}

// A file whose modes or damping law hold a value no cell or field takes is refused with one box
// naming the mode or the coefficient and its line; the model, its table and its fields stay, and
// "Selectionner" then plays what the table shows. Read, its eight bad dampings raised eight boxes
// that named no row, and its law made a bank that rang silent.
void TestMMod_Dom::openBadValues()
{
    QFETCH(QByteArray, dampings);
    QFETCH(QByteArray, coefficients);
    QFETCH(QString, reason);
    // Lines are counted from the declaration: modele on 2, entete on 3, modes on 4, the eight
    // partiels on 5 … 12, the closing tag on 13 and the law on 14. Hence "Ligne 5" for mode 1 and
    // "Ligne 14" for the coefficient.
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<modele>\n"
                         "  <entete titre=\"faux\" auteur=\"a\"><desc>d</desc></entete>\n  <modes nbmod=\"8\">\n";
    for (int i = 1; i <= 8; ++i)
        content += "    <partiel freq=\"" + QByteArray::number(i) + "\" amort=\"" + dampings + "\" poids=\"1\"/>\n";
    content += "  </modes>\n  " + coefficients + "\n</modele>\n";
    const QString path = m_dir.filePath(QStringLiteral("faux.par"));
    writeFile(path, content);

    FakeMainWindow mainWindow;
    Editor e(&mainWindow);
    e.create(9, QStringLiteral("3"), QStringLiteral("0.3"));
    Editor::type(e.titleEdit, QStringLiteral("garde"));
    // A coefficient typed before the open. The refused open must keep it, and Selectionner must
    // pass it as the first coefficient.
    e.externalEdit->setText(QStringLiteral("0.5"));
    e.openAnswer = path;
    Editor::click(e.openButton);
    e.messages.settle();
    QCOMPARE(e.messages.shown,
             QStringList{utf8s("Erreur à l'ouverture du document XML|Le modèle <b>faux.par</b> n'a pas été ouvert : une "
                               "valeur y est illégale.<br/>") + reason.toHtmlEscaped()});
    QCOMPARE(e.titleEdit->text(), QStringLiteral("garde"));
    QCOMPARE(e.externalEdit->text(), QStringLiteral("0.5"));
    QCOMPARE(e.table->rowCount(), 3);
    QCOMPARE(e.cell(1, 0), QStringLiteral("2.75654"));
    Editor::click(e.selectButton);
    QCOMPARE(mainWindow.models.size(), 1);
    QCOMPARE(mainWindow.models[0]->nbMod, 3);
    QCOMPARE(mainWindow.models[0]->freq[1], 2.75654f);
    QCOMPARE(mainWindow.models[0]->coeffs.value(0), 0.5f);
}

// Values a row left empty are replaced as a typed cell's would be, in the table and the
// document, with one box for them all that names the first.
void TestMMod_Dom::openEmptyValues()
{
    const QString path = m_dir.filePath(QStringLiteral("vides.par"));
    // Three values are missing: the damping of mode 1, the weight of mode 2 and the frequency of
    // mode 3. So the total is 3 and the box names mode 1.
    writeFile(path, "<modele><entete titre=\"t\" auteur=\"a\"><desc>d</desc></entete><modes nbmod=\"3\">"
                    "<partiel freq=\"2.000000\" poids=\"0.5\"/><partiel freq=\"3\" amort=\"1\"/>"
                    "<partiel amort=\"2\" poids=\"1\"/></modes></modele>");
    Editor e;
    e.openAnswer = path;
    Editor::click(e.openButton);
    e.messages.settle();
    QCOMPARE(e.messages.shown,
             QStringList{utf8s("Amortissement illégal|Les amortissements doivent être positifs ou nuls\n"
                               "Mode 1, colonne « Amort. » : la case vide prend 0.\nCases remplacées en tout : 3.")});
    QCOMPARE(e.cell(0, 1), QStringLiteral("0"));
    QCOMPARE(e.cell(1, 2), QStringLiteral("1"));
    QCOMPARE(e.cell(2, 0), QStringLiteral("1"));
    // Values are shown as stored, and kept in the float format.
    QCOMPARE(e.cell(0, 0), QStringLiteral("2.000000"));
    const ModelDocument *d = e.d.document();
    // The document holds 2 while the cell shows 2.000000, as the file had it.
    QCOMPARE(d->partiel(0).attribute(QStringLiteral("freq")), QStringLiteral("2"));
    QCOMPARE(d->partiel(0).attribute(QStringLiteral("amort")), QStringLiteral("0"));
    QCOMPARE(d->partiel(1).attribute(QStringLiteral("poids")), QStringLiteral("1"));
    QCOMPARE(d->partiel(2).attribute(QStringLiteral("freq")), QStringLiteral("1"));

    // A cell typed afterwards still has its own box.
    e.messages.shown.clear();
    // The gathered box does not swallow later ones: a single typed cell still raises its own.
    e.typeCell(1, 1, QStringLiteral("-2"));
    e.messages.settle();
    QCOMPARE(e.messages.shown,
             QStringList{utf8s("Amortissement illégal|Les amortissements doivent être positifs ou nuls")});
}

// "Appliquer" on modes whose rates overflow refuses them in one box, not one a row.
void TestMMod_Dom::applyDampingOverflows()
{
    const QString path = m_dir.filePath(QStringLiteral("aigu.par"));
    QByteArray content = "<modele><entete titre=\"t\" auteur=\"a\"><desc>d</desc></entete><modes nbmod=\"8\">"
                         "<partiel freq=\"1\" amort=\"0\" poids=\"1\"/>";
    // Modes 2 … 8 get ratios 1e21 … 1e27. With internal coefficient 1, r² is 1e42 or more, beyond
    // the largest float near 3.4e38, so each result is inf.
    for (int i = 1; i < 8; ++i)
        content += "<partiel freq=\"1e" + QByteArray::number(20 + i) + "\" amort=\"0\" poids=\"1\"/>";
    writeFile(path, content + "</modes></modele>");
    Editor e;
    e.openAnswer = path;
    Editor::click(e.openButton);
    e.internalEdit->setText(QStringLiteral("1"));
    Editor::click(e.applyButton);
    e.messages.settle();
    QCOMPARE(e.messages.shown,
             QStringList{utf8s("Amortissement illégal|Les amortissements doivent être positifs ou nuls\n"
                               "Mode 2, colonne « Amort. » : « inf » est remplacé par 0.\nCases remplacées en tout : 7.")});
    // Mode 1, ratio 1, stays in range: 0 + 0·1 + 1·1² = 1, with the other two fields still at 0.
    QCOMPARE(e.cell(0, 1), QStringLiteral("1"));
    QCOMPARE(e.cell(7, 1), QStringLiteral("0"));
}

void TestMMod_Dom::openWithoutCoefficients()
{
    const QString path = m_dir.filePath(QStringLiteral("sanscoeff.par"));
    writeFile(path, "<modele><entete titre=\"t\" auteur=\"a\"><desc>d</desc></entete><modes nbmod=\"1\">"
                       "<partiel freq=\"1\" amort=\"2\" poids=\"3\"/></modes></modele>");
    Editor e;
    // A field value and an unchecked box, set before opening, to see whether a file without a law
    // touches them.
    e.externalEdit->setText(QStringLiteral("7"));
    e.dampingCheck->setChecked(false);
    e.openAnswer = path;
    Editor::click(e.openButton);
    QCOMPARE(e.externalEdit->text(), QStringLiteral("7"));
    QVERIFY(!e.dampingCheck->isChecked());

    // Coefficients in the file fill the fields, and leave the box as it is.
    writeFile(path, kMarimba.toUtf8());
    // kMarimba holds the coefficients 1.5, 0.004 and 0.
    Editor::click(e.openButton);
    QCOMPARE(e.externalEdit->text(), QStringLiteral("1.5"));
    QCOMPARE(e.hysteresisEdit->text(), QStringLiteral("0.004"));
    QVERIFY(!e.dampingCheck->isChecked());
}

void TestMMod_Dom::fileNameLabel()
{
    // The file lies two folders down, yet the label shows only its name.
    QDir(m_dir.path()).mkpath(QStringLiteral("un/dossier"));
    const QString path = m_dir.filePath(QStringLiteral("un/dossier/bar.par"));
    writeFile(path, kMarimba.toUtf8());
    Editor e;
    e.openAnswer = path;
    Editor::click(e.openButton);
    QCOMPARE(e.fileLabel->text(), QStringLiteral("bar.par"));

    // A 120-character name. The label elides it to its width, the tooltip still ends with the
    // name, and the window is not widened to make room.
    const QString longName = m_dir.filePath(QStringLiteral("un/dossier/") + QString(120, QLatin1Char('m')) + QStringLiteral(".par"));
    writeFile(longName, kMarimba.toUtf8());
    e.openAnswer = longName;
    Editor::click(e.openButton);
    QVERIFY(e.fileLabel->fontMetrics().horizontalAdvance(e.fileLabel->text()) <= e.fileLabel->width());
    QVERIFY(e.fileLabel->toolTip().endsWith(QStringLiteral("mmm.par")));
    QVERIFY(e.d.width() >= 733 && e.d.width() == e.d.minimumWidth());
}

// A name typed without ".par" gets it, so that "Ouvrir", which shows "*.par", finds the file;
// the label names the file written.
void TestMMod_Dom::savedWithExtension()
{
    QTemporaryDir dir;
    Editor e;
    e.create(9, QStringLiteral("3"), QStringLiteral("0.3"));
    // A name typed without an extension.
    e.saveAnswer = dir.filePath(QStringLiteral("arpege"));
    Editor::click(e.saveButton);
    // Only arpege.par is written, with no file left under the bare name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("arpege.par")});
    QCOMPARE(e.fileLabel->text(), QStringLiteral("arpege.par"));
    QCOMPARE(e.fileLabel->toolTip(), QStringLiteral("arpege.par"));

    // A second editor finds the file and reads the model made here.
    Editor other;
    other.openAnswer = dir.filePath(QStringLiteral("arpege.par"));
    Editor::click(other.openButton);
    QCOMPARE(other.table->rowCount(), 3);
    QCOMPARE(other.cell(1, 0), QStringLiteral("2.75654"));
}

void TestMMod_Dom::closingAModifiedModelAsks_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAnswer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    // Escape and the close box each face four answers. A Save whose prompt is cancelled keeps the
    // window open, as Cancel does.
    for (bool escape : {true, false}) {
        const char *how = escape ? "Escape" : "close box";
        QTest::addRow("%s, Cancel", how) << escape << int(QMessageBox::Cancel) << "m" << false << false;
        QTest::addRow("%s, Discard", how) << escape << int(QMessageBox::Discard) << "m" << true << false;
        QTest::addRow("%s, Save", how) << escape << int(QMessageBox::Save) << "m" << true << true;
        QTest::addRow("%s, Save cancelled", how) << escape << int(QMessageBox::Save) << "" << false << false;
    }
}

// A model changed and not saved is not lost without a question, as with the interval list:
// Cancel, or a save that does not happen, keeps the editor and the model.
void TestMMod_Dom::closingAModifiedModelAsks()
{
    QFETCH(bool, escape);
    QFETCH(int, answer);
    QFETCH(QString, saveAnswer);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    QTemporaryDir dir;
    Editor e;
    e.create(9, QStringLiteral("3"), QStringLiteral("0.3"));
    // One typed cell makes the model modified.
    e.typeCell(1, 0, QStringLiteral("2.5"));
    // The watcher answers the question with this row's button.
    e.messages.questionAnswer = QMessageBox::StandardButton(answer);
    // When saved, m becomes m.par in the folder; an empty answer cancels the save prompt.
    e.saveAnswer = saveAnswer.isEmpty() ? QString() : dir.filePath(saveAnswer);
    if (escape)
        QTest::keyClick(&e.d, Qt::Key_Escape);
    else
        e.d.close();
    QCOMPARE(e.messages.questions, QStringList{utf8s("Le modèle a été modifié|Fermer sans enregistrer ?")});
    QCOMPARE(e.d.isVisible(), !closes);
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("m.par"))), written);
    // The typed value is still in the table whether the editor closed or not.
    QCOMPARE(e.cell(1, 0), QStringLiteral("2.5"));
    if (written)
        QVERIFY(readFile(dir.filePath(QStringLiteral("m.par"))).contains("freq=\"2.5\""));
}

void TestMMod_Dom::whatCountsAsModified_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asks");
    QTest::newRow("a cell typed") << "cell" << true;
    QTest::newRow("a mode removed") << "remove" << true;
    QTest::newRow("the title typed") << "title" << true;
    QTest::newRow("the description typed") << "description" << true;
    QTest::newRow("Appliquer") << "apply" << true;
    QTest::newRow("Coeff. Amort unchecked") << "box" << true;
    QTest::newRow("a saved coefficient typed") << "coefficient" << true;
    QTest::newRow("a coefficient the file leaves out") << "unsaved coefficient" << false;
    QTest::newRow("a mode added, empty") << "add" << false;
    QTest::newRow("Selectionner") << "select" << false;
    QTest::newRow("nothing after Créer") << "" << false;
    QTest::newRow("saved") << "save" << false;
    QTest::newRow("loaded") << "open" << false;
    QTest::newRow("Nouveau") << "new" << false;
}

// What a parameter file holds, changed since the model was made, loaded or saved, makes closing
// ask; nothing else does.
void TestMMod_Dom::whatCountsAsModified()
{
    QFETCH(QString, change);
    QFETCH(bool, asks);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lame.par"));
    // A file to save over or to open, depending on the row.
    writeFile(path, kMarimba.toUtf8());
    FakeMainWindow mainWindow;
    Editor e(&mainWindow);
    e.create(9, QStringLiteral("3"), QStringLiteral("0.3"));
    // Cancel keeps the window open, so its visibility after Escape shows whether it asked.
    e.messages.questionAnswer = QMessageBox::Cancel;
    if (change == QLatin1String("cell")) {
        e.typeCell(2, 2, QStringLiteral("0.5"));
    } else if (change == QLatin1String("remove")) {
        QTest::mouseClick(e.table->viewport(), Qt::LeftButton, {}, e.table->visualItemRect(e.table->item(1, 0)).center());
        Editor::click(e.removeButton);
    } else if (change == QLatin1String("title")) {
        Editor::type(e.titleEdit, QStringLiteral("Barre"));
    } else if (change == QLatin1String("description")) {
        e.description->setFocus();
        Editor::typeKeys(e.description, QStringLiteral(" longue"));
    } else if (change == QLatin1String("apply")) {
        Editor::type(e.externalEdit, QStringLiteral("2"));
        Editor::click(e.applyButton);
    } else if (change == QLatin1String("box")) {
        Editor::click(e.dampingCheck);
    } else if (change == QLatin1String("coefficient")) {
        Editor::type(e.hysteresisEdit, QStringLiteral("0.01"));
    } else if (change == QLatin1String("unsaved coefficient")) {
        // Unchecked and saved: the file holds no coefficient.
        Editor::click(e.dampingCheck);
        e.saveAnswer = path;
        Editor::click(e.saveButton);
        // Typed after the save, into a coefficient the file does not hold.
        Editor::type(e.hysteresisEdit, QStringLiteral("0.01"));
    } else if (change == QLatin1String("add")) {
        Editor::click(e.addButton);
    } else if (change == QLatin1String("select")) {
        Editor::click(e.selectButton);
        QCOMPARE(mainWindow.models.size(), 1);
    } else if (change == QLatin1String("save")) {
        e.typeCell(2, 2, QStringLiteral("0.5"));
        e.saveAnswer = path;
        Editor::click(e.saveButton);
    } else if (change == QLatin1String("open")) {
        e.typeCell(2, 2, QStringLiteral("0.5"));
        // Opening over the typed cell asks first. Discard lets the file replace the model, and the
        // question is then cleared so only one asked at Escape is counted.
        e.messages.questionAnswer = QMessageBox::Discard;
        e.openAnswer = path;
        Editor::click(e.openButton);
        QCOMPARE(e.titleEdit->text(), QStringLiteral("Lame"));
        e.messages.questions.clear();
        e.messages.questionAnswer = QMessageBox::Cancel;
    } else if (change == QLatin1String("new")) {
        Editor::click(e.newButton);
    }
    // isModified must agree with whether Escape asks; without a question, Escape closes the
    // editor.
    QCOMPARE(e.d.isModified(), asks);
    QTest::keyClick(&e.d, Qt::Key_Escape);
    QCOMPARE(e.messages.questions.size(), asks ? 1 : 0);
    QCOMPARE(e.d.isVisible(), asks);
}

void TestMMod_Dom::replacingAModifiedModelAsks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("written");
    // Each action faces three answers; Save writes the kept model before it is replaced.
    for (const char *action : {"ouvrirButton", "nouveauButton", "creerButton"}) {
        QTest::addRow("%s, Cancel", action) << action << int(QMessageBox::Cancel) << false << false;
        QTest::addRow("%s, Discard", action) << action << int(QMessageBox::Discard) << true << false;
        QTest::addRow("%s, Save", action) << action << int(QMessageBox::Save) << true << true;
    }
}

// "Ouvrir", "Nouveau" and "Créer" replace the model: a modified one is asked for first.
void TestMMod_Dom::replacingAModifiedModelAsks()
{
    QFETCH(QString, action);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lame.par"));
    writeFile(path, kMarimba.toUtf8());
    Editor e;
    e.create(9, QStringLiteral("3"), QStringLiteral("0.3"));
    Editor::type(e.titleEdit, QStringLiteral("Mon modèle"));
    e.messages.questionAnswer = QMessageBox::StandardButton(answer);
    // garde is saved as garde.par, and openAnswer gives Ouvrir the marimba file to replace the
    // model with.
    e.saveAnswer = dir.filePath(QStringLiteral("garde"));
    e.openAnswer = path;
    Editor::click(child<QPushButton>(&e.d, qPrintable(action)));
    QCOMPARE(e.messages.questions, QStringList{utf8s("Le modèle a été modifié|Remplacer sans enregistrer ?")});
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("garde.par"))), written);
    // The typed title shows whether the model was replaced.
    QCOMPARE(e.titleEdit->text() == QStringLiteral("Mon modèle"), !replaced);
    // Kept, it still asks before it goes; replaced, the new model has nothing to lose.
    QCOMPARE(e.d.isModified(), !replaced);
}

void TestMMod_Dom::shippedModels_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("modes");
    QTest::addColumn<float>("fundamental");

    QTest::newRow("string") << "corde_pincee.par" << 30 << 220.f;
    QTest::newRow("glockenspiel") << "glockenspiel.par" << 8 << 880.f;
    QTest::newRow("kalimba") << "kalimba.par" << 5 << 440.f;
    QTest::newRow("marimba") << "marimba.par" << 3 << 220.f;
}

// The models beside the program open without a message, say what they are, keep the damping law
// they were made with, and ring, decaying, as soon as they are selected.
void TestMMod_Dom::shippedModels()
{
    QFETCH(QString, file);
    QFETCH(int, modes);
    QFETCH(float, fundamental);
    FakeMainWindow mainWindow;
    Editor e(&mainWindow);
    // The shipped files are found through a path relative to the working directory.
    e.openAnswer = QStringLiteral("synth_param/") + file;
    QVERIFY(QFile::exists(e.openAnswer));
    Editor::click(e.openButton);
    e.messages.settle();
    QVERIFY2(e.messages.shown.isEmpty(), qPrintable(e.messages.shown.join(QLatin1Char('\n'))));
    QVERIFY(!e.titleEdit->text().isEmpty());
    QVERIFY(!e.authorEdit->text().isEmpty());
    QVERIFY(e.description->toPlainText().size() > 40);
    QCOMPARE(e.table->rowCount(), modes);
    QCOMPARE(e.d.document()->partielCount(), modes);
    // Each coefficient field must accept the text the file put in it.
    for (QLineEdit *c : {e.externalEdit, e.hysteresisEdit, e.internalEdit})
        QVERIFY2(c->hasAcceptableInput(), qPrintable(c->text()));
    QVERIFY(e.externalEdit->text().toFloat() > 0);

    // As the window starts, with the law in Hz; at the model's reference fundamental it agrees
    // with the table.
    QVERIFY(e.dampingCheck->isChecked());
    Editor::click(e.selectButton);
    Modmod *m = mainWindow.models.value(0);
    QVERIFY(m);
    QCOMPARE(m->typeAmort, 1);
    // Normalised, then set up and played at 48000 samples a second at the model's fundamental.
    m->normalise(std::sqrt(2 * float(M_PI) * fundamental));
    m->initialiseImp(48000);
    m->oscils(fundamental, 48000);
    // At least three modes stay active at this fundamental.
    QVERIFY(m->nbActif >= 3);
    // The bank's dampings must match column 1 within 0.1 % plus 0.001.
    for (int i = 0; i < m->nbActif; ++i)
        QVERIFY(std::fabs(m->amort[i] - e.cell(i, 1).toFloat()) <= 1e-3f * m->amort[i] + 1e-3f);
    // Two seconds of sound at 48000 samples a second.
    std::vector<float> sound(48000 * 2);
    m->actualiseBloc(sound.data(), int(sound.size()));
    // RMS over 4800 samples, 0.1 s from start.
    auto level = [&](int start) {
        double s = 0;
        for (int k = start; k < start + 4800; ++k)
            s += double(sound[k]) * sound[k];
        return std::sqrt(s / 4800);
    };
    QVERIFY(level(0) > 0.01);
    // From 1.8 s to 1.9 s the level must be under half that of the first 0.1 s.
    QVERIFY(level(86400) < 0.5 * level(0));
}

// The chart painted into an image: ratio 2.75654 on the second line from the bottom near x = 491,
// the current mode framed in yellow, the marker of the point 0.3 at x = 616.
void TestMMod_Dom::chartPositions()
{
    const QString path = m_dir.filePath(QStringLiteral("chart.par"));
    writeFile(path, "<modele><entete><desc/></entete><modes nbmod=\"2\">"
                       "<partiel freq=\"1\" amort=\"0\" poids=\"1\"/><partiel freq=\"2.75654\" amort=\"0\" poids=\"1\"/>"
                       "</modes></modele>");
    Editor e;
    e.openAnswer = path;
    Editor::click(e.openButton);
    // The six staff lines are at chart x 500 and y 325, 310, … 250, 15 apart going up.
    const QTransform chart = e.d.chartTransform();
    QImage image = render(e.d);

    // The staff.
    for (int o = 0; o < 6; ++o)
        QVERIFY(colourNear(image, chart.map(QPointF(500, 325 - 15 * o)), qRgb(0, 0, 0)));
    // Ratio 2.75654 stands at x 491.1 on y 310, the second line. Its red line must reach 10
    // pixels, as must that of ratio 1 on the lowest line at x 430.
    const QPointF mode2 = chart.map(QPointF(491.1, 310));
    QVERIFY(runAbove(image, mode2, qRgb(255, 0, 0)) >= 10);
    QVERIFY(runAbove(image, chart.map(QPointF(430, 325)), qRgb(255, 0, 0)) >= 10);
    // Nothing red on the lowest line at that place.
    QCOMPARE(countColour(image, chart.mapRect(QRectF(489, 314, 5, 12)).toAlignedRect(), qRgb(255, 0, 0)), 0);
    // No yellow while no row is current.
    QCOMPARE(countColour(image, image.rect(), qRgb(255, 255, 0)), 0);

    // Marker coordinates go through markerOffset, not the chart transform. The red may fall one
    // pixel left of 616.
    const QPoint m = QPoint(616, ModeChart::kMarkerBase - 2) + e.d.markerOffset();
    QVERIFY(isColour(image, m.x(), m.y(), qRgb(255, 0, 0)) || isColour(image, m.x() - 1, m.y(), qRgb(255, 0, 0)));
    // No red in the area from 30 to 10 pixels left of the marker.
    QCOMPARE(countColour(image, QRect(m.x() - 30, m.y() - 2, 20, 5), qRgb(255, 0, 0)), 0);

    // Row 2 is current: its line is framed.
    e.table->setCurrentCell(1, 0);
    image = render(e.d);
    // A box of 4 by 14 chart units around the line, widened by one pixel each side, must hold at
    // least 20 yellow pixels.
    const QRect frame = chart.mapRect(QRectF(491.1 - 2, 310 - 13, 4, 14)).toAlignedRect().adjusted(-1, -1, 1, 1);
    QVERIFY(countColour(image, frame, qRgb(255, 255, 0)) >= 20);

    // The marker follows the point as it is typed.
    Editor::type(e.point, QStringLiteral("1"));
    image = render(e.d);
    // With point 1 the marker is at 705.
    const QPoint m1 = QPoint(705, ModeChart::kMarkerBase - 2) + e.d.markerOffset();
    QVERIFY(isColour(image, m1.x(), m1.y(), qRgb(255, 0, 0)) || isColour(image, m1.x() - 1, m1.y(), qRgb(255, 0, 0)));
}

void TestMMod_Dom::chartStopsAtSixtyFour()
{
    const QString path = m_dir.filePath(QStringLiteral("haut.par"));
    // Ratio 70, above 64, is listed first, then ratio 3.
    writeFile(path, "<modele><entete><desc/></entete><modes nbmod=\"2\">"
                       "<partiel freq=\"70\" amort=\"0\" poids=\"1\"/><partiel freq=\"3\" amort=\"0\" poids=\"1\"/>"
                       "</modes></modele>");
    Editor e;
    e.openAnswer = path;
    Editor::click(e.openButton);
    e.table->setCurrentCell(1, 0);
    const QImage image = render(e.d);
    const QRect staff = e.d.chartTransform().mapRect(QRectF(ModeChart::staffFrame())).toAlignedRect();
    // No red at all in the staff: not even ratio 3, listed after 70, is drawn.
    QCOMPARE(countColour(image, staff, qRgb(255, 0, 0)), 0);
    // The current mode 3 is framed even so: the frame asks only for a ratio below 64.
    QVERIFY(countColour(image, staff, qRgb(255, 255, 0)) > 0);
}

void TestMMod_Dom::chartLineLengths()
{
    const QString path = m_dir.filePath(QStringLiteral("poids.par"));
    // Weights 0, −1 and 1000 on three ratios close together.
    writeFile(path, "<modele><entete><desc/></entete><modes nbmod=\"3\">"
                       "<partiel freq=\"1.25\" amort=\"0\" poids=\"0\"/><partiel freq=\"1.5\" amort=\"0\" poids=\"-1\"/>"
                       "<partiel freq=\"1.75\" amort=\"0\" poids=\"1000\"/></modes></modele>");
    Editor e;
    e.openAnswer = path;
    Editor::click(e.openButton);
    const QImage image = render(e.d);
    // In pixels of the chart as drawn, at the scale the window's room gives it.
    const QTransform chart = e.d.chartTransform();
    // m11 is the horizontal scale; pixel lengths are divided by it to compare them in chart units.
    const double scale = chart.m11();
    const auto length = [&](float ratio) { return runAbove(image, chart.map(ModeChart::foot(ratio)), qRgb(255, 0, 0)) / scale; };
    const double zero = length(1.25f);
    const double one = length(1.5f);
    const double thousand = length(1.75f);
    const QString lengths = QStringLiteral("%1, %2, %3 at scale %4").arg(zero).arg(one).arg(thousand).arg(scale);
    // Weight 0 gives 4.5 to 7.5 units; −1 adds about 5 and 1000 about 10, each within 1.
    QVERIFY2(zero >= 4.5 && zero <= 7.5, qPrintable(lengths));
    QVERIFY2(std::fabs(one - zero - 5) <= 1, qPrintable(lengths));
    QVERIFY2(std::fabs(thousand - zero - 10) <= 1, qPrintable(lengths));
}

// The window can be enlarged: the table and the chart take the room, the chart drawn larger as a
// whole, its lines where the scale puts them.
void TestMMod_Dom::chartGrowsWithTheWindow()
{
    const QString path = m_dir.filePath(QStringLiteral("grand.par"));
    writeFile(path, "<modele><entete><desc/></entete><modes nbmod=\"2\">"
                       "<partiel freq=\"1\" amort=\"0\" poids=\"1\"/><partiel freq=\"2.75654\" amort=\"0\" poids=\"1\"/>"
                       "</modes></modele>");
    Editor e;
    e.openAnswer = path;
    Editor::click(e.openButton);
    QVERIFY(QTest::qWaitForWindowExposed(&e.d));
    e.d.resize(e.d.minimumSize());
    // QTRY waits until the window system has applied the size before the scale is read.
    QTRY_COMPARE(e.d.size(), e.d.minimumSize());
    const double least = e.d.chartTransform().m11();
    // At the minimum size the chart is drawn at scale 1 or more.
    QVERIFY(least >= 1.0);
    const QSize table = e.table->size();

    // 400 by 300 more must enlarge the table both ways and raise the scale by 0.4 or more.
    e.d.resize(e.d.minimumSize() + QSize(400, 300));
    QTRY_COMPARE(e.d.size(), e.d.minimumSize() + QSize(400, 300));
    QVERIFY(e.table->width() > table.width() && e.table->height() > table.height());
    const QTransform chart = e.d.chartTransform();
    const double scale = chart.m11();
    QVERIFY2(scale >= least + 0.4, qPrintable(QStringLiteral("%1, %2 at the least size").arg(scale).arg(least)));
    // The scale is equal both ways, so the chart grows without distortion.
    QCOMPARE(chart.m22(), scale);

    const QImage image = render(e.d);
    const QRect window = e.d.rect();
    for (int o = 0; o < 6; ++o) {
        // A point three chart units inside each line's right end must lie in the window and be
        // black.
        const QPointF end = chart.map(QPointF(ModeChart::kRight - 3, ModeChart::lineY(o)));
        QVERIFY(window.contains(end.toPoint()));
        QVERIFY2(colourNear(image, end, qRgb(0, 0, 0)), qPrintable(QStringLiteral("line %1").arg(o)));
    }
    // The second mode: its line of 10 pixels, drawn at the scale with its pen's square ends.
    const int mode2 = runAbove(image, chart.map(ModeChart::foot(2.75654f)), qRgb(255, 0, 0));
    // The second mode's 10-unit line must cover 10·scale − 1 to 12·scale + 1 pixels, the pen's
    // square ends adding to it.
    QVERIFY2(mode2 >= 10 * scale - 1 && mode2 <= 12 * scale + 1, qPrintable(QString::number(mode2)));
    // The chart stays inside the creation group.
    const QRect staff = chart.mapRect(QRectF(ModeChart::staffFrame())).toAlignedRect();
    auto *creation = child<QGroupBox>(&e.d, "creationGroup");
    QVERIFY(QRect(creation->mapTo(&e.d, QPoint(0, 0)), creation->size()).contains(staff));
}

QTEST_MAIN(TestMMod_Dom)
#include "tst_mmod_dom.moc"

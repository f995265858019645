// The interval list dialog: what it decides itself. Its tree and check boxes, adding, removing and
// renaming, the warning over 1250 cents, the justness label, files loaded and saved through its
// prompts, closing a modified list, the walk of its playback (heard through the main window it
// drives), and its texts in fonts of 9 to 12 points.

#include "Drawings.h"
#include "IntervDlgFixture.h"
#include "synth/Nyquist.h"
#include "widgets/DecimalField.h"
#include "widgets/DecimalValidator.h"
#include "ModalBoxes.h"
#include "intervals/ListView.h"
#include "tests/support/Banks.h"
#include "tests/support/TextFit.h"
#include "tests/support/FailedWrite.h"

#include "tests/support/FileSizeLimit.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTreeView>


namespace {

// A small but complete list whose "number" attribute says 5 while it holds only four intervals. It
// is opened to raise the inexact-number box, written as the old file that a failed save must leave
// intact, and offered as the replacement list when "Ouvrir" replaces a modified one.
const char *const kFourOfFive =
    "<intervalList><header title=\"T\" author=\"A\"><desc>D</desc></header><list number=\"5\">"
    "<interval cent=\"0\" frac=\"1\" desc=\"a\"/><interval cent=\"200\" frac=\"1.12246\" desc=\"b\"/>"
    "<interval cent=\"701.955\" frac=\"1.5\" desc=\"c\"/><interval cent=\"1200\" frac=\"2\" desc=\"d\"/>"
    "</list></intervalList>";

/// The dialog with the controls of its list editing.
struct Dialog : IntervDlgFixture
{
    // Base-class members are built before these default member initializers run, so the fixture's
    // dialog d already exists when each control is looked up by its object name.
    QLineEdit *interval = child<QLineEdit>(&d, "intervalEdit");
    QLabel *warning = child<QLabel>(&d, "warningLabel");
    QLabel *deviation = child<QLabel>(&d, "ecartLabel");
    QComboBox *scheme = child<QComboBox>(&d, "schemeCombo");
    QCheckBox *expandCheck = child<QCheckBox>(&d, "developperCheck");
    ListView *listView = child<ListView>(&d, "listView");

    /// Types cents into the interval field and presses "Ajouter".
    void add(const QString &cents)
    {
        // Clearing first matters because keyClicks appends to whatever the field holds. Without
        // it, a second add of "700" after "700" would type "700700".
        interval->clear();
        QTest::keyClicks(interval, cents);
        // Pressing the button, rather than calling the dialog directly, sends the value through
        // the same validation and category placement a user's click gets.
        click("ajouterButton");
    }

    /// The category labels holding each interval description, "label: desc".
    QStringList treeRows()
    {
        // Walks each top-level category and its children. A category with no interval adds no row,
        // so a new empty list gives an empty QStringList. Tests snapshot this to show a failed
        // load left the tree unchanged.
        QStringList rows;
        for (int k = 0; k < model()->rowCount(); ++k) {
            QStandardItem *c = model()->item(k);
            for (int r = 0; r < c->rowCount(); ++r)
                rows << c->text() + QStringLiteral(": ") + c->child(r)->text();
        }
        return rows;
    }

    /// The tree's current row: "label: desc" for an interval, the label alone for a category.
    QString selected()
    {
        // A current index whose parent is valid is an interval row under a category. A top-level
        // index has an invalid parent and is reported by its label alone.
        const QModelIndex current = tree->currentIndex();
        const QModelIndex parent = current.parent();
        return parent.isValid() ? parent.data().toString() + QStringLiteral(": ") + current.data().toString()
                                : current.data().toString();
    }

    QStandardItem *category(const QString &label)
    {
        // findItems matches exact text in column 0 of the top level by default. A label differing
        // by one accent or bracket finds nothing, and the caller gets nullptr.
        const QList<QStandardItem *> found = model()->findItems(label);
        return found.isEmpty() ? nullptr : found.first();
    }

    void select(int k, int r)
    {
        // Row r under category k, with both indices counted from 0. select(4, 0) is the first
        // interval of the fifth category, which holds 700 to 900 cents under the note-name scheme.
        const QModelIndex index = model()->index(r, 0, model()->index(k, 0));
        // Expanding first gives the child row a visible rectangle. Under a collapsed category
        // visualRect would be empty, and the click below would land on nothing.
        tree->expandAll();
        tree->setCurrentIndex(index);
        // The real mouse click follows setCurrentIndex so the dialog reacts to a user's selection,
        // not only to a model change of the current index.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    }
};

} // namespace

// Every test builds a fresh Dialog, so no state carries from one slot to the next. Several tests
// also build ModalBoxes, which records each message box the dialog raises and answers it.
class TestIntervDlg : public QObject
{
    Q_OBJECT

private slots:
    // Filtering debug messages of the default category for the whole run keeps the dialog's qDebug
    // output out of the test log.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }

    void controls()
    {
        // A fresh dialog with no list yet. It checks window flags, the size bounds that wholeTexts
        // checks again on the minimum size, and the enabled state of each button.
        Dialog t;
        QCOMPARE(t.d.windowTitle(), utf8("ZIB - Edition de liste d'intervalles"));
        QVERIFY(!t.d.isModal());
        QVERIFY(t.d.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(t.d.width() >= 690 && t.d.width() <= 900);
        QVERIFY(t.d.height() <= 850);
        // These four need a list or a current interval, so they start disabled. "Nouveau",
        // "Ouvrir", "Enregistrer", "Fermer" and "Calculer" are enabled from the start.
        for (const char *nom : {"ajouterButton", "supprimerButton", "jouerListeButton", "melodieButton"})
            QVERIFY2(!t.button(nom)->isEnabled(), nom);
        for (const char *nom : {"nouveauButton", "ouvrirButton", "enregistrerButton", "fermerButton", "calculerButton"})
            QVERIFY2(t.button(nom)->isEnabled(), nom);
        QCOMPARE(t.scheme->count(), 2);
        QCOMPARE(t.scheme->itemText(0), utf8("Do-Ré-Mi..."));
        QCOMPARE(t.scheme->itemText(1), QStringLiteral("0-50-250..."));
        QCOMPARE(t.scheme->currentIndex(), 0);
        QVERIFY(t.tree->isHeaderHidden());
        QVERIFY(t.tree->rootIsDecorated());
        QVERIFY(t.tree->height() >= 300);
        QVERIFY(!t.expandCheck->isChecked());
        QVERIFY(t.interval->width() >= 80);
        QVERIFY(t.button("calculerButton")->width() >= 90);
        QVERIFY(t.description->width() >= 250 && t.description->height() >= 150);
        // The circle round and whole in its view, with room around it for the names.
        QVERIFY(t.listView->width() >= 250 && t.listView->radius() >= 85);
        // The square of side 2r about the centre must fit inside the view. With the least radius
        // allowed, 85, r is 125 and the square is 250 pixels, which is the least width asserted
        // just above.
        const double r = t.listView->radius() + 40;
        QVERIFY(QRectF(t.listView->rect()).contains(QRectF(t.listView->centre() - QPointF(r, r), QSizeF(2 * r, 2 * r))));
        QVERIFY(t.title->width() >= 110 && t.author->width() >= 110);
        // The validator accepts up to 1300 with two decimals. Values between 1200 and 1300
        // therefore reach the dialog: over 1250 they raise the warning, and above 1200 "Ajouter"
        // refuses them.
        auto *v = qobject_cast<const DecimalValidator *>(t.interval->validator());
        QVERIFY(v);
        QCOMPARE(v->bottom(), 0.0);
        QCOMPARE(v->top(), 1300.0);
        QCOMPARE(v->decimals(), 2);
        // The label shows "Fichier" with two spaces before the colon until a list is loaded. After
        // a load it becomes "Fichier :\t" and the bold file name.
        QCOMPARE(t.fileLabel->text(), QStringLiteral("Fichier  : "));

        // Eight green bold categories of the first scheme, checked, not editable.
        QCOMPARE(t.model()->rowCount(), 8);
        // The first and last category labels fix the first scheme's range. It runs from Do-Ré,
        // starting at 0, to the last category, which holds 1200 to 1250 inclusive.
        QCOMPARE(t.model()->item(0)->text(), utf8("Do-Ré [0-200["));
        QCOMPARE(t.model()->item(7)->text(), QStringLiteral("Do-Re [1200;1250]"));
        // Each of the eight categories starts checked, and its children take their state from it.
        // Categories are not editable, so renaming applies to intervals only.
        for (int k = 0; k < 8; ++k) {
            QStandardItem *c = t.model()->item(k);
            QVERIFY(c->isCheckable() && c->checkState() == Qt::Checked && !c->isEditable());
            QCOMPARE(c->background().color(), QColor(Qt::green));
            QVERIFY(c->font().bold());
        }
    }

    void tooltips_data()
    {
        // Each row names a child widget by its object name and gives the exact tooltip text
        // expected, accents included.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("texte");
        QTest::newRow("new") << "nouveauButton" << utf8("Créer une nouvelle liste à partir d'une liste vide");
        QTest::newRow("open") << "ouvrirButton" << utf8("Charger une nouvelle liste à partir d'un fichier");
        QTest::newRow("save") << "enregistrerButton" << utf8("Enregistrer la liste dans un fichier");
        QTest::newRow("add") << "ajouterButton" << utf8("Ajouter l'intervalle courant à la liste");
        QTest::newRow("remove") << "supprimerButton" << utf8("Supprimer l'intervalle courant");
        QTest::newRow("melody") << "melodieButton" << utf8("Jouer un fragment mélodique");
        QTest::newRow("justness") << "calculerButton"
                                  << utf8("Calculer l'écart à la justesse losqu'on transpose l'intervalle courant");
        QTest::newRow("cents") << "intervalEdit" << utf8("Intervalle en Cents, entre 0 et 1200");
        QTest::newRow("expand") << "developperCheck" << utf8("Développer toutes les catégories d'intervalles");
        QTest::newRow("transpose") << "transposeBox"
                                   << utf8("Transposer l'échelle pour visualiser la justesse des intervalles");
    }
    void tooltips()
    {
        QFETCH(QString, nom);
        QFETCH(QString, texte);
        Dialog t;
        // findChild searches all descendants by object name. The QVERIFY stops the row before
        // toolTip() would be called on nullptr for a misnamed widget.
        QWidget *w = t.d.findChild<QWidget *>(nom);
        QVERIFY(w);
        QCOMPARE(w->toolTip(), texte);
    }

    // Left the interval, the tree beside the circle above the description, the header rows; right
    // the three groups and "Fermer", bottom-aligned; the ruler across the top.
    void layout()
    {
        Dialog t;
        // Groups are keyed by their visible title. QMap::value returns nullptr for a missing key,
        // which is why the titles are checked before any group is used.
        QMap<QString, QGroupBox *> groupes;
        for (QGroupBox *g : t.d.findChildren<QGroupBox *>())
            groupes.insert(g->title(), g);
        for (const char *nom : {"Fichier", "Liste", "Justesse"})
            QVERIFY2(groupes.contains(utf8(nom)), nom);
        // Least sizes for the "Fichier" and "Liste" groups, followed by checks that each holds the
        // controls it should.
        QVERIFY(groupes.value("Fichier")->width() >= 110 && groupes.value("Fichier")->height() >= 120);
        QVERIFY(groupes.value("Liste")->width() >= 110 && groupes.value("Liste")->height() >= 200);
        QVERIFY(groupes.value("Fichier")->isAncestorOf(t.button("ouvrirButton")));
        QVERIFY(groupes.value("Liste")->isAncestorOf(t.scheme));
        QVERIFY(groupes.value("Liste")->isAncestorOf(t.button("melodieButton")));
        QVERIFY(groupes.value("Justesse")->isAncestorOf(t.deviation));
        // Each pair compares edges, so a later layout change that overlaps or reorders these
        // widgets fails here. It fails even when every widget is still shown.
        QVERIFY(groupes.value("Fichier")->geometry().bottom() < groupes.value("Liste")->geometry().top());
        QVERIFY(groupes.value("Justesse")->geometry().bottom() < t.button("fermerButton")->geometry().top());
        QVERIFY(t.tree->geometry().right() < t.listView->geometry().left());
        QVERIFY(t.listView->geometry().bottom() < t.description->geometry().top());
        QVERIFY(t.interval->geometry().bottom() < t.tree->geometry().top());
        QVERIFY(t.tree->geometry().bottom() < t.title->geometry().top());
        QVERIFY(t.listView->geometry().right() < groupes.value("Liste")->geometry().left());
        QVERIFY(t.title->geometry().bottom() < t.author->geometry().top());
        // The ruler's bar is drawn across the top, and its least width of 564 pixels goes with the
        // 690-pixel least window width.
        auto *ruler = child<QWidget>(&t.d, "ruler");
        QVERIFY(ruler->width() >= 564);
        // Only visible direct children that are not windows are checked, so hidden widgets and any
        // top-level message box are skipped. Each must start below the ruler's bottom edge.
        for (QWidget *w : t.d.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->isVisible() && !w->isWindow() && w != ruler)
                QVERIFY2(w->geometry().top() > ruler->geometry().bottom(), qPrintable(w->objectName()));
        }
    }

    void adding_data()
    {
        // The scheme column picks the category naming. Index 0 names by notes and index 1 by
        // interval sizes, so the same 701.96 lands in a note category or in "Quintes".
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QString>("cents");
        QTest::addColumn<QString>("categorie");
        QTest::newRow("701.96, notes") << 0 << "701.96" << utf8("Sol-La [700;900[");
        QTest::newRow("701.96, sizes") << 1 << "701.96" << QStringLiteral("Quintes [650,750[");
        // 1200 is accepted although 1200.01 is refused in addRefused. It goes to the last
        // category, which closes the range at 1250.
        QTest::newRow("1200 accepted") << 0 << "1200" << QStringLiteral("Do-Re [1200;1250]");
        QTest::newRow("unison") << 1 << "0" << QStringLiteral("Micro-Tons [0;50[");
    }
    void adding()
    {
        QFETCH(int, scheme);
        QFETCH(QString, cents);
        QFETCH(QString, categorie);
        Dialog t;
        ModalBoxes boites;
        // "Nouveau" comes first because "Ajouter" is disabled until a list exists, as controls
        // shows.
        t.click("nouveauButton");
        t.scheme->setCurrentIndex(scheme);
        t.add(cents);
        QCOMPARE(boites.seen.size(), 0);
        // A new interval gets the default description shown here and sits alone in the category
        // its cents select.
        QCOMPARE(t.treeRows(), QStringList{categorie + utf8(": Nouvelle Description à éditer")});
        QCOMPARE(t.d.liste().liste.size(), 1);
        QCOMPARE(t.d.liste().liste[0].cent, cents.toFloat());
        // The ratio is compared with exact float equality, so the dialog must compute it as
        // 2^(cents/1200) in float. For example, 1200 gives 2 and 0 gives 1.
        QCOMPARE(t.d.liste().liste[0].frac, std::pow(2.0f, cents.toFloat() / 1200.0f));
        // One interval is enough for both playback buttons to turn on.
        QVERIFY(t.button("jouerListeButton")->isEnabled());
        QVERIFY(t.button("melodieButton")->isEnabled());
    }

    void addRefused_data()
    {
        QTest::addColumn<QString>("cents");
        // 1200.01 passes the validator, whose top is 1300, and is refused by the dialog itself.
        // The empty field is refused with the same message.
        QTest::newRow("1200.01") << "1200.01";
        QTest::newRow("1251") << "1251";
        QTest::newRow("empty") << "";
    }
    void addRefused()
    {
        QFETCH(QString, cents);
        Dialog t;
        ModalBoxes boites;
        t.click("nouveauButton");
        t.add(cents);
        // QTRY_COMPARE waits for the box in case it is shown after the click returns. Exactly one
        // message is expected.
        QTRY_COMPARE(boites.texts(), QStringList{QStringLiteral("La valeur en Cent est non valide")});
        QVERIFY(t.d.liste().liste.isEmpty());
        // After a refusal the list stays empty, so playback stays disabled.
        QVERIFY(!t.button("jouerListeButton")->isEnabled());
    }

    // A decimal comma is the point; a refused key shows on the field.
    void decimalCommaAndRefusedKey()
    {
        Dialog t;
        ModalBoxes boxes;
        t.click("nouveauButton");
        // The comma typed by the user is turned into a point in the field. The value stored is
        // 701.96, and no box appears.
        t.add(QStringLiteral("701,96"));
        QCOMPARE(t.interval->text(), QStringLiteral("701.96"));
        QCOMPARE(boxes.seen.size(), 0);
        QCOMPARE(t.d.liste().liste.size(), 1);
        QCOMPARE(t.d.liste().liste[0].cent, 701.96f);

        // The base colour is captured before the refused key so the test can check the flash ends
        // on the same colour.
        const QColor base = t.interval->palette().color(QPalette::Base);
        t.interval->clear();
        // The 'e' key is refused and the digits around it stay, leaving "13". The field then turns
        // to kFlashColour within 200 ms and returns to its base within twice kFlashMs.
        QTest::keyClicks(t.interval, QStringLiteral("1e3"));
        QCOMPARE(t.interval->text(), QStringLiteral("13"));
        QTRY_COMPARE_WITH_TIMEOUT(t.interval->palette().color(QPalette::Base), DecimalField::kFlashColour, 200);
        QTRY_COMPARE_WITH_TIMEOUT(t.interval->palette().color(QPalette::Base), base, 2 * DecimalField::kFlashMs);
    }

    void duplicate()
    {
        Dialog t;
        ModalBoxes boites;
        t.click("nouveauButton");
        t.add(QStringLiteral("700"));
        t.add(QStringLiteral("700")); // the default answer is "Non"
        QCOMPARE(boites.seen.size(), 1);
        QCOMPARE(boites.seen[0].title, QStringLiteral("Attention !"));
        QCOMPARE(boites.seen[0].text, utf8("Cet interval existe déjà dans la liste !"));
        // The box offers "Oui" and "Non". ModalBoxes answers its default until answer is set, and
        // that default keeps the list at one interval.
        QCOMPARE(boites.seen[0].buttons, (QStringList{QStringLiteral("Oui"), QStringLiteral("Non")}));
        QCOMPARE(t.d.liste().liste.size(), 1);
        // With "Oui", the same cents go in a second time, so a list may hold duplicates once the
        // user confirms.
        boites.answer = QStringLiteral("Oui");
        t.add(QStringLiteral("700"));
        QCOMPARE(boites.seen.size(), 2);
        QCOMPARE(t.d.liste().liste.size(), 2);
    }

    void remove()
    {
        Dialog t;
        t.click("nouveauButton");
        for (const char *c : {"100", "701.96", "900"})
            t.add(QString::fromLatin1(c));
        // Under the note scheme, 100 goes to category 0, 701.96 to category 4 and 900 to category
        // 5, since Sol-La ends before 900.
        t.select(4, 0); // Sol-La: 701.96
        QVERIFY(t.button("supprimerButton")->isEnabled());
        t.click("supprimerButton");
        QCOMPARE(t.d.liste().liste.size(), 2);
        // After the middle interval is removed, 900 moves up to index 1, so the list keeps its
        // order.
        QCOMPARE(t.d.liste().liste[1].cent, 900.0f);
        // nbCat counts intervals per category. Category 4 drops to 0 and category 5 keeps its one.
        QCOMPARE(t.d.liste().nbCat[4], 0);
        QCOMPARE(t.d.liste().nbCat[5], 1);

        // A category removes nothing.
        t.tree->setCurrentIndex(t.model()->index(0, 0));
        // With a category current, "Supprimer" removes nothing. The list stays at two.
        t.click("supprimerButton");
        QCOMPARE(t.d.liste().liste.size(), 2);
    }

    void rename()
    {
        Dialog t;
        ModalBoxes boites;
        t.click("nouveauButton");
        t.add(QStringLiteral("386.31"));
        t.add(QStringLiteral("701.96"));
        // Saving first makes the list unmodified, so the later question on closing can come only
        // from the rename.
        QTemporaryDir dir;
        t.saveAnswer = dir.filePath(QStringLiteral("r"));
        t.click("enregistrerButton");

        // 386.31 falls in category 1, the second note category, while 701.96 is in category 4. Row
        // 0 of category 1 is therefore list entry 0.
        t.select(1, 0);
        // edit opens the view's item editor, a QLineEdit child of the tree. Ctrl+A selects the old
        // description so the typing replaces it.
        t.tree->edit(t.tree->currentIndex());
        QWidget *editeur = t.tree->findChild<QLineEdit *>();
        QVERIFY(editeur);
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, utf8("Tierce juste"));
        QTest::keyClick(editeur, Qt::Key_Return);
        // QTRY_COMPARE allows the editor's commit to reach the list after Return is processed.
        QTRY_COMPARE(t.d.liste().liste[0].desc, utf8("Tierce juste"));
        // The other interval keeps its default description, so the rename touched only the edited
        // row.
        QCOMPARE(t.d.liste().liste[1].desc, utf8("Nouvelle Description à éditer"));

        // The new name is a change to keep: closing asks.
        t.click("fermerButton");
        QTRY_COMPARE(boites.seen.size(), 1);
        QCOMPARE(boites.seen[0].text, utf8("La liste a été modifiée"));
    }

    // Unchecking one of three makes the category partial; the category then passes its state to
    // all three; the views show the checked ones only.
    void checkBoxes()
    {
        // 710, 750 and 800 all fall in "Sol-La [700;900[", giving one category with three children
        // to check and uncheck.
        Dialog t;
        t.click("nouveauButton");
        for (const char *c : {"710", "750", "800"})
            t.add(QString::fromLatin1(c));
        QStandardItem *sol = t.category(utf8("Sol-La [700;900["));
        QVERIFY(sol);
        QCOMPARE(sol->rowCount(), 3);
        sol->child(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(sol->checkState(), Qt::PartiallyChecked);
        // checkedPositions gives one bool per list interval, in list order. Only the unchecked
        // middle one is false.
        QCOMPARE(ListView::checkedPositions(t.d.liste(), t.model()), (QVector<bool>{true, false, true}));

        // Setting the category's own state pushes it down to every child.
        sol->setCheckState(Qt::Unchecked);
        QCOMPARE(sol->checkState(), Qt::Unchecked);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(sol->child(r)->checkState(), Qt::Unchecked);

        // From all unchecked, one checked child makes the category partial, and all three make it
        // checked again.
        sol->child(0)->setCheckState(Qt::Checked);
        QCOMPARE(sol->checkState(), Qt::PartiallyChecked);
        sol->child(1)->setCheckState(Qt::Checked);
        sol->child(2)->setCheckState(Qt::Checked);
        QCOMPARE(sol->checkState(), Qt::Checked);

        sol->setCheckState(Qt::Unchecked);
        sol->setCheckState(Qt::Checked);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(sol->child(r)->checkState(), Qt::Checked);
        // Checking and unchecking never removes an interval; all three stay in the list.
        QCOMPARE(t.d.liste().liste.size(), 3);
    }

    void expanding()
    {
        Dialog t;
        t.click("nouveauButton");
        t.add(QStringLiteral("100"));
        // Category 0 holds the 100-cent interval and starts collapsed, because the expand box
        // starts unchecked.
        const QModelIndex c = t.model()->index(0, 0);
        QVERIFY(!t.tree->isExpanded(c));
        // The click is placed near the left edge of the check box, where its indicator is drawn,
        // as a user would click it.
        QTest::mouseClick(t.expandCheck, Qt::LeftButton, {}, QPoint(5, t.expandCheck->height() / 2));
        QVERIFY(t.expandCheck->isChecked());
        QVERIFY(t.tree->isExpanded(c));
        // 200 goes to category 1. Adding rebuilds the tree, and the new category still comes out
        // expanded while the box is checked.
        t.add(QStringLiteral("200")); // a rebuilt tree stays expanded
        QVERIFY(t.tree->isExpanded(t.model()->index(1, 0)));
        // Unchecking collapses the rebuilt category too.
        t.expandCheck->click();
        QVERIFY(!t.tree->isExpanded(t.model()->index(1, 0)));
    }

    // Typing over 1250 blinks the warning in place; back under, it goes.
    void blinking()
    {
        Dialog t;
        // Both geometries are captured before typing so the test can show that blinking the
        // warning moves nothing in the layout.
        const QRect tree = t.tree->geometry();
        const QRect warning = t.warning->geometry();
        QTest::keyClicks(t.interval, QStringLiteral("1251"));
        QCOMPARE(t.warning->text(), utf8("<font color=yellow><b>L'intervalle ne doit pas dépasser 1250 cents</b></font>"));
        QVERIFY(t.warning->isVisible());
        // One hide and one show, each within 1.5 s, make up a blink. A warning that stays shown or
        // hidden fails here.
        QTRY_VERIFY_WITH_TIMEOUT(!t.warning->isVisible(), 1500);
        QTRY_VERIFY_WITH_TIMEOUT(t.warning->isVisible(), 1500);
        QCOMPARE(t.tree->geometry(), tree);
        QCOMPARE(t.warning->geometry(), warning);
        // Backspace leaves "125", under the limit, and the warning text clears at once.
        QTest::keyClick(t.interval, Qt::Key_Backspace);
        QCOMPARE(t.warning->text(), QString());
        // After 600 ms the label is still shown, with empty text. The label keeps its place in the
        // layout instead of being hidden.
        QTest::qWait(600);
        QVERIFY(t.warning->isVisible());
        QCOMPARE(t.warning->text(), QString());

        t.interval->clear();
        // 1250 itself raises no warning, so only sizes strictly above 1250 warn.
        QTest::keyClicks(t.interval, QStringLiteral("1250"));
        QCOMPARE(t.warning->text(), QString());
    }

    void justness()
    {
        Dialog t;
        t.click("nouveauButton");
        // A list with 203.91 and 701.955. The latter falls in category 4 and is the one selected
        // for the justness calculation.
        t.add(QStringLiteral("203.91"));
        t.add(QStringLiteral("701.955"));
        t.listView->transpoCombo->setCurrentIndex(2); // "Quinte 3/2"
        t.select(4, 0);
        t.click("calculerButton");
        // The deviation is written with two decimals inside a red font tag, between "Ecart :" and
        // "c".
        QCOMPARE(t.deviation->text(), QStringLiteral("Ecart : <font color=red>0.00</font> c"));
        t.listView->transpoCombo->setCurrentIndex(0); // 701.955 + 386.314 lands 1088.269 − 203.91 away... the nearest is 701.955
        t.click("calculerButton");
        QCOMPARE(t.deviation->text(), QStringLiteral("Ecart : <font color=red>386.31</font> c"));
        // A category has no justness: the label stays.
        t.tree->setCurrentIndex(t.model()->index(0, 0));
        t.click("calculerButton");
        QCOMPARE(t.deviation->text(), QStringLiteral("Ecart : <font color=red>386.31</font> c"));
    }

    void defaultList()
    {
        Dialog t;
        ModalBoxes boites;
        // loadDom loads a path directly, without the open prompt, and returns true on success. No
        // box is expected for the shipped default list.
        QVERIFY(t.d.loadDom(QStringLiteral("interval_lists/liste_defaut.int")));
        QVERIFY(boites.seen.isEmpty());
        // Only the file name is shown, in bold after a tab. The path given appears in the tooltip,
        // as failedOpenKeepsTheName checks.
        QCOMPARE(t.fileLabel->text(), QStringLiteral("Fichier :\t <b>liste_defaut.int</b>"));
        QCOMPARE(t.d.liste().liste.size(), 24);
        QVERIFY(!t.title->text().isEmpty());
        QVERIFY(!t.author->text().isEmpty());
        QVERIFY(!t.description->toPlainText().isEmpty());
        // Title and author fields are filled from header entries 0 and 3 of the loaded list.
        QCOMPARE(t.d.liste().entete[0], t.title->text());
        QCOMPARE(t.d.liste().entete[3], t.author->text());
        // The test calls setplayEnabled itself before checking that adding and both playback
        // buttons are on.
        t.d.setplayEnabled();
        for (const char *nom : {"ajouterButton", "jouerListeButton", "melodieButton"})
            QVERIFY2(t.button(nom)->isEnabled(), nom);
        // The children across all eight categories add up to the list's 24 intervals. The tree
        // drops and repeats none.
        int total = 0;
        for (int k = 0; k < 8; ++k)
            total += t.model()->item(k)->rowCount();
        QCOMPARE(total, 24);
    }

    void wrongNumber()
    {
        QTemporaryDir dir;
        Dialog t;
        ModalBoxes boites;
        // openAnswer is the path the open prompt returns. The prompt's caption, folder and filters
        // are recorded in prompts, joined by '|'.
        t.openAnswer = writeFile(dir.filePath(QStringLiteral("n.int")), kFourOfFive);
        t.click("ouvrirButton");
        QCOMPARE(t.prompts, QStringList{utf8("Fichier d'intervalles|./interval_lists/|*.int ;; *.xml ;; *.*")});
        QCOMPARE(t.d.liste().liste.size(), 4);
        // The inexact-number box is non-modal and is found by its object name, so ModalBoxes never
        // sees it. The four intervals and the header load despite it.
        auto *box = t.d.findChild<QMessageBox *>(QStringLiteral("nombreInexact"));
        QVERIFY(box);
        QVERIFY(box->isVisible() && !box->isModal());
        QCOMPARE(box->text(), QStringLiteral("L'attribut nombre d'intervalles est inexact 5"));
        QVERIFY(boites.seen.isEmpty());
        QCOMPARE(t.title->text(), QStringLiteral("T"));
        QCOMPARE(t.author->text(), QStringLiteral("A"));
        QCOMPARE(t.description->toPlainText(), QStringLiteral("D"));
        QVERIFY(t.button("jouerListeButton")->isEnabled());
        QVERIFY(t.button("ajouterButton")->isEnabled());
    }

    // Every failure leaves the list, title, author and description as they were.
    void badFile_data()
    {
        // Each row gives a file name, bytes to write, and the expected box title and text. An
        // empty text means only the path is checked.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("titreBoite");
        QTest::addColumn<QString>("texte");
        // The missing row writes nothing and its box title speaks of the default list. Its text is
        // checked for the path in bold rather than compared whole.
        QTest::newRow("missing") << "absent.int" << QByteArray() << utf8("Erreur à l'ouverture de la liste par défaut")
                                 << QString();
        QTest::newRow("a folder") << "dossier.int" << QByteArray() << utf8("Erreur à l'ouverture du document XML")
                                  << utf8("Le document XML de liste d'intervalle n'a pas pu être ouvert. Vérifiez que le "
                                          "nom est le bon et que le document est bien placé");
        QTest::newRow("not XML") << "m.int" << QByteArray("<intervalList><list>")
                                 << utf8("Erreur à l'ouverture du document XML")
                                 << utf8("Le document XML n'a pas pu être attribué à l'objet QDomDocument.<br/>"
                                         "<b>m.int</b>, ligne 1 : ce n'est pas une liste d'intervalles");
        QTest::newRow("broken on line 3") << "m.int" << QByteArray("<intervalList>\n<list>\n<a>b</c>\n</list>")
                                          << utf8("Erreur à l'ouverture du document XML")
                                          << utf8("Le document XML n'a pas pu être attribué à l'objet QDomDocument.<br/>"
                                                  "<b>m.int</b>, ligne 3 : ce n'est pas une liste d'intervalles");
        QTest::newRow("another file") << "m.par" << QByteArray("<modele/>") << utf8("Erreur à l'ouverture du document XML")
                                      << utf8("Le document XML n'a pas pu être attribué à l'objet QDomDocument.<br/>"
                                              "<b>m.par</b> : ce n'est pas une liste d'intervalles");
    }
    void badFile()
    {
        QFETCH(QString, nom);
        QFETCH(QByteArray, contenu);
        QFETCH(QString, titreBoite);
        QFETCH(QString, texte);
        QTemporaryDir dir;
        const QString chemin = dir.filePath(nom);
        // The folder row creates a directory with the .int name. Rows with empty bytes write no
        // file, so the missing row's path never exists.
        if (nom == QLatin1String("dossier.int"))
            QVERIFY(QDir(dir.path()).mkdir(nom));
        else if (!contenu.isEmpty())
            writeFile(chemin, contenu);

        Dialog t;
        ModalBoxes boites;
        // The default list is loaded first. Its fields and tree are snapshotted so the failed load
        // can be shown to change none of them.
        QVERIFY(t.d.loadDom(QStringLiteral("interval_lists/liste_defaut.int")));
        const QString titre = t.title->text(), auteur = t.author->text(), desc = t.description->toPlainText();
        const QStringList arbre = t.treeRows();
        // loadDom must return false and raise exactly one box.
        QVERIFY(!t.d.loadDom(chemin));
        QCOMPARE(boites.seen.size(), 1);
        QCOMPARE(boites.seen[0].title, titreBoite);
        // An empty expected text applies to the missing-file row. There the box is checked only
        // for the full path, in bold.
        if (texte.isEmpty())
            QVERIFY(boites.seen[0].text.contains(QStringLiteral("<b>") + chemin + QStringLiteral("</b>")));
        else
            QCOMPARE(boites.seen[0].text, texte);
        QCOMPARE(t.d.liste().liste.size(), 24);
        QCOMPARE(t.treeRows(), arbre);
        QCOMPARE(t.title->text(), titre);
        QCOMPARE(t.author->text(), auteur);
        QCOMPARE(t.description->toPlainText(), desc);
        // The label keeps naming the list still shown.
        QCOMPARE(t.fileLabel->text(), QStringLiteral("Fichier :\t <b>liste_defaut.int</b>"));
    }

    // A file holding a value no list may hold is refused with one box that names the interval
    // and its line; the list, its tree and the fields stay as they were.
    void illegalValue_data()
    {
        // Each row is spliced into the second interval's attributes. For "-1200", the ratio 1 is
        // 1200·log2(1) = 0 cents, which is 1200 away from the stated size and more than the 50
        // allowed.
        QTest::addColumn<QByteArray>("interval");
        QTest::addColumn<QString>("raison");
        QTest::newRow("-1200 cents, ratio 1")
            << QByteArray("cent=\"-1200\" frac=\"1\"")
            << utf8("le rapport 1 vaut 0 cents, à plus de 50 cents de la taille -1200 cents");
        QTest::newRow("1e308") << QByteArray("cent=\"1e308\" frac=\"1e308\"")
                               << utf8("la taille 1e308 cents dépasse ±100000 cents");
        // "nan" and "abc" both fail as non-finite sizes, and each is quoted in the message as
        // written.
        QTest::newRow("nan") << QByteArray("cent=\"nan\" frac=\"1\"") << utf8("la taille « nan » n'est pas un nombre fini");
        QTest::newRow("abc") << QByteArray("cent=\"abc\" frac=\"1\"") << utf8("la taille « abc » n'est pas un nombre fini");
        QTest::newRow("ratio -2") << QByteArray("cent=\"1200\" frac=\"-2\"") << utf8("le rapport -2 est nul ou négatif");
    }
    void illegalValue()
    {
        QFETCH(QByteArray, interval);
        QFETCH(QString, raison);
        QTemporaryDir dir;
        const QByteArray contenu = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<intervalList>\n"
                                   "  <header title=\"Faux\" author=\"X\"><desc>faux</desc></header>\n"
                                   "  <list number=\"2\">\n"
                                   "    <interval cent=\"0\" frac=\"1\" desc=\"unisson\"/>\n"
                                   "    <interval " + interval + " desc=\"la &lt;chose&gt;\"/>\n"
                                   "  </list>\n</intervalList>\n";
        Dialog t;
        ModalBoxes boites;
        QVERIFY(t.d.loadDom(QStringLiteral("interval_lists/liste_defaut.int")));
        const QString titre = t.title->text(), auteur = t.author->text(), desc = t.description->toPlainText();
        const QStringList arbre = t.treeRows();
        // The file goes through "Ouvrir" rather than loadDom, so the refusal is checked on the
        // user's path.
        t.openAnswer = writeFile(dir.filePath(QStringLiteral("faux.int")), contenu);
        t.click("ouvrirButton");
        QCOMPARE(boites.seen.size(), 1);
        QCOMPARE(boites.seen[0].title, utf8("Erreur à l'ouverture du document XML"));
        // The description, written as &lt;chose&gt; in the XML, appears escaped in the message.
        // The reason is HTML-escaped before it is compared.
        QCOMPARE(boites.seen[0].text,
                 utf8("La liste <b>faux.int</b> n'a pas été ouverte : une valeur y est illégale.<br/>"
                      "Ligne 6 : intervalle 2 (« la &lt;chose&gt; ») : ") + raison.toHtmlEscaped());
        QCOMPARE(t.d.liste().liste.size(), 24);
        QCOMPARE(t.treeRows(), arbre);
        QCOMPARE(t.title->text(), titre);
        QCOMPARE(t.author->text(), auteur);
        QCOMPARE(t.description->toPlainText(), desc);
    }

    void save_data()
    {
        // The suffix check is case-sensitive. "maliste.INT" gets ".int" appended, while
        // "maliste.int" is kept as typed.
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QString>("fichier");
        QTest::newRow("maliste") << "maliste" << "maliste.int";
        QTest::newRow("maliste.INT") << "maliste.INT" << "maliste.INT.int";
        QTest::newRow("maliste.int") << "maliste.int" << "maliste.int";
    }
    void save()
    {
        QFETCH(QString, reponse);
        QFETCH(QString, fichier);
        QTemporaryDir dir;
        Dialog t;
        ModalBoxes boites;
        t.click("nouveauButton");
        // Title, author and a two-line description are typed so the reload below can show they
        // survive a save, including the line break.
        QTest::keyClicks(t.title, QStringLiteral("Ma liste"));
        QTest::keyClicks(t.author, QStringLiteral("Moi"));
        QTest::keyClicks(t.description, QStringLiteral("ligne 1"));
        QTest::keyClick(t.description, Qt::Key_Return);
        QTest::keyClicks(t.description, QStringLiteral("ligne 2"));
        t.add(QStringLiteral("700"));
        t.saveAnswer = dir.filePath(reponse);
        t.click("enregistrerButton");
        // The save prompt opens on ./interval_lists/ with .int and .xml filters. Exactly one file
        // is written under the expected name.
        QCOMPARE(t.prompts, QStringList{QStringLiteral("Sauvegarder un Intervalle|./interval_lists/|*.int ;; *.xml ")});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{fichier});
        const QByteArray bytes = readBytes(dir.filePath(fichier));
        QVERIFY(bytes.contains("cent=\"700\""));
        // The ratio of 700 cents is written with six significant digits, as 1.49831, the same form
        // the shipped default list holds.
        QVERIFY(bytes.contains("frac=\"1.49831\""));

        // Saved, then closed and reopened: the same list.
        t.click("fermerButton");
        // Closing right after a save asks nothing, hides the dialog and empties its list.
        QVERIFY(boites.seen.isEmpty()); // saved: no question
        QVERIFY(!t.d.isVisible());
        QVERIFY(t.d.liste().liste.isEmpty());
        // A second dialog reloads the file, so the check does not rely on anything the first one
        // still holds.
        Dialog u;
        QVERIFY(u.d.loadDom(dir.filePath(fichier)));
        QCOMPARE(u.title->text(), QStringLiteral("Ma liste"));
        QCOMPARE(u.author->text(), QStringLiteral("Moi"));
        QCOMPARE(u.description->toPlainText(), QStringLiteral("ligne 1\nligne 2"));
        QCOMPARE(u.treeRows(), QStringList{utf8("Sol-La [700;900[: Nouvelle Description à éditer")});
    }

    // The rows come from addFailedWriteRows and include the bool "large" fetched below.
    void failedWrites_data() { zibtest::addFailedWriteRows(); }

    // "Enregistrer" on a full disk and into a folder that cannot be written: the old file stays,
    // nothing is left behind, and the "Erreur" box gives the system's reason on its button.
    // "Ouvrir" and "Enregistrer" open where a list was last saved or opened (the folder is kept
    // between runs); "Importer…" and "Exporter…" keep a folder of their own, the shipped lists'
    // until a scale goes elsewhere.
    void promptsOpenWhereTheUserWentLast()
    {
        QTemporaryDir dir;
        Dialog t;
        // Saving to a temporary folder changes where "Ouvrir" next opens, while "Importer…" keeps
        // its own folder, ./interval_lists/.
        t.saveAnswer = dir.filePath(QStringLiteral("mine.int"));
        t.click("enregistrerButton");
        t.click("ouvrirButton"); // cancelled
        t.click("importerButton"); // cancelled
        const QStringList expected{
            QStringLiteral("Sauvegarder un Intervalle|./interval_lists/|*.int ;; *.xml "),
            utf8("Fichier d'intervalles|") + dir.path() + QStringLiteral("|*.int ;; *.xml ;; *.*"),
            QStringLiteral("Importer une gamme ou un clavier Scala|./interval_lists/|*.scl ;; *.kbm")};
        QCOMPARE(t.prompts, expected);
    }

    void failedWrites()
    {
        // At 0.8 cents apart, 1500 intervals reach 1499 × 0.8 = 1199.2 cents, still under 1200,
        // and 20 reach 15.2 cents. Each frac is 2^(cents/1200).
        QFETCH(bool, large);
        Dialog t;
        ModalBoxes boites;
        t.click("nouveauButton");
        for (int k = 0; k < (large ? 1500 : 20); ++k) {
            Interval i;
            i.cent = k * 0.8f;
            i.frac = std::pow(2.0f, i.cent / 1200);
            i.desc = QStringLiteral("intervalle %1").arg(k);
            // addInterv takes the interval directly, skipping the field, its validation and the
            // duplicate question, which keeps 1500 additions fast.
            t.d.addInterv(&i);
        }
        // The helper calls the lambda with each path to try. The lambda reports whether the save
        // went by without raising a new box.
        zibtest::checkFailedWrite(QStringLiteral("liste.int"), [&](const QString &path) {
            t.saveAnswer = path;
            const int before = boites.seen.size();
            t.click("enregistrerButton");
            return boites.seen.size() == before;
        });
        // If the helper already failed, the checks below would read boxes that were never raised,
        // so the test stops here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(boites.seen.size(), 1);
        QCOMPARE(boites.seen[0].title, QStringLiteral("Erreur"));
        QCOMPARE(boites.seen[0].text, utf8("Impossible d'ouvrir le fichier pour écriture"));
        QCOMPARE(boites.seen[0].buttons.size(), 1);
        // The single button's text must not be empty. It carries the reason the write failed.
        QVERIFY(!boites.seen[0].buttons[0].isEmpty());
    }

    void failedSave()
    {
        QTemporaryDir dir;
        // The old file holds kFourOfFive. After the failed save it must still hold those bytes
        // exactly.
        const QString chemin = writeFile(dir.filePath(QStringLiteral("ancien.int")), kFourOfFive);
        Dialog t;
        ModalBoxes boites;
        t.click("nouveauButton");
        // 60 intervals from 0 to 1180 cents, 20 apart, make a file well over the 1024-byte limit
        // set below.
        for (int k = 0; k < 60; ++k)
            t.add(QString::number(k * 20));
        t.saveAnswer = chemin;
        {
            // The size limit lasts only for this block, so the reads and the close that follow run
            // without it.
            zibtest::FileSizeLimit limite(1024);
            t.click("enregistrerButton");
        }
        QCOMPARE(boites.seen.size(), 1);
        QCOMPARE(boites.seen[0].title, QStringLiteral("Erreur"));
        QCOMPARE(boites.seen[0].text, utf8("Impossible d'ouvrir le fichier pour écriture"));
        QCOMPARE(boites.seen[0].buttons.size(), 1);
        QVERIFY(!boites.seen[0].buttons[0].isEmpty());
        // A byte-for-byte match shows the failed save did not truncate or partly overwrite the old
        // file.
        QCOMPARE(readBytes(chemin), QByteArray(kFourOfFive));

        // Not saved: closing still asks.
        boites.answer = QStringLiteral("Cancel");
        t.click("fermerButton");
        QCOMPARE(boites.seen.size(), 2);
        QCOMPARE(boites.seen[1].text, utf8("La liste a été modifiée"));
        QVERIFY(t.d.isVisible());
    }

    void closing_data()
    {
        // Columns: the answer given to the modified-list question, whether the dialog closes, and
        // whether f.int gets written.
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<bool>("ferme");
        QTest::addColumn<bool>("ecrit");
        QTest::newRow("Cancel") << "Cancel" << false << false;
        QTest::newRow("Discard") << "Discard" << true << false;
        QTest::newRow("Save") << "Save" << true << true;
    }
    void closing()
    {
        QFETCH(QString, reponse);
        QFETCH(bool, ferme);
        QFETCH(bool, ecrit);
        QTemporaryDir dir;
        Dialog t;
        ModalBoxes boites;
        t.click("nouveauButton");
        t.add(QStringLiteral("500"));
        boites.answer = reponse;
        // The save prompt answers "f", and the dialog adds the ".int" suffix, so a "Save" answer
        // writes f.int.
        t.saveAnswer = dir.filePath(QStringLiteral("f"));
        t.click("fermerButton");
        QCOMPARE(boites.seen.size(), 1);
        QCOMPARE(boites.seen[0].text, utf8("La liste a été modifiée"));
        QCOMPARE(t.d.isVisible(), !ferme);
        QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("f.int"))), ecrit);
        // Closing empties the list. "Cancel" keeps the one interval.
        QCOMPARE(t.d.liste().liste.size(), ferme ? 0 : 1);
    }

    // Escape and the title bar ask as "Fermer" does.
    void escapeAsksToo()
    {
        Dialog t;
        ModalBoxes boites;
        t.click("nouveauButton");
        t.add(QStringLiteral("500"));
        boites.answer = QStringLiteral("Cancel");
        // Escape and close() each ask once, giving two boxes. With "Cancel" both leave the dialog
        // shown.
        QTest::keyClick(&t.d, Qt::Key_Escape);
        QVERIFY(t.d.isVisible());
        t.d.close();
        QVERIFY(t.d.isVisible());
        QCOMPARE(boites.seen.size(), 2);
    }

    // "Ouvrir", a scale's "Importer…" and "Nouveau" replace the list: a modified one is not
    // dropped without the question "Fermer" asks. Cancel keeps it, Discard drops it, Save writes
    // it first.
    void replacingAModifiedListAsks_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("written");
        // Three actions times three answers give nine rows, named by action and answer through
        // addRow's format.
        for (const char *action : {"ouvrirButton", "importerButton", "nouveauButton"}) {
            QTest::addRow("%s, Cancel", action) << action << "Cancel" << false << false;
            QTest::addRow("%s, Discard", action) << action << "Discard" << true << false;
            QTest::addRow("%s, Save", action) << action << "Save" << true << true;
        }
    }
    void replacingAModifiedListAsks()
    {
        QFETCH(QString, action);
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, written);
        QTemporaryDir dir;
        Dialog t;
        ModalBoxes boxes;
        t.click("nouveauButton");
        t.add(QStringLiteral("500"));
        t.saveAnswer = dir.filePath(QStringLiteral("gardee"));
        // "Importer…" is given a one-degree Scala scale at 701.955 cents, and the other two
        // actions are given kFourOfFive. Either way, a replaced list no longer holds the single
        // 500.
        t.openAnswer = action == QLatin1String("importerButton")
                           ? writeFile(dir.filePath(QStringLiteral("quinte.scl")), "Quinte\n1\n701.955\n")
                           : writeFile(dir.filePath(QStringLiteral("autre.int")), kFourOfFive);
        boxes.answer = answer;
        t.click(qPrintable(action));

        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].text, utf8("La liste a été modifiée"));
        // The replace question differs from the close question only by its informative text. It
        // has three buttons, like Cancel, Discard and Save.
        QCOMPARE(boxes.seen[0].informative, QStringLiteral("Remplacer sans enregistrer ?"));
        QCOMPARE(boxes.seen[0].buttons.size(), 3);
        QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("gardee.int"))), written);
        // The list counts as kept only if it still holds exactly the one 500-cent interval.
        const bool kept = t.d.liste().liste.size() == 1 && t.d.liste().liste[0].cent == 500.0f;
        QCOMPARE(kept, !replaced);
        // Kept, the list is still a modified one: closing asks.
        boxes.answer = QStringLiteral("Cancel");
        t.click("fermerButton");
        // A replacing list comes in unmodified, so closing asks nothing more. A kept list asks a
        // second time.
        QCOMPARE(boxes.seen.size(), replaced ? 1 : 2);
        QCOMPARE(t.d.isVisible(), !replaced);
    }

    // A failed "Ouvrir" leaves the list and the name of its file.
    void failedOpenKeepsTheName()
    {
        QTemporaryDir dir;
        Dialog t;
        ModalBoxes boxes;
        // The first open succeeds through the prompt, and the label takes the name of the default
        // list.
        t.openAnswer = QStringLiteral("interval_lists/liste_defaut.int");
        t.click("ouvrirButton");
        QCOMPARE(t.fileLabel->text(), QStringLiteral("Fichier :\t <b>liste_defaut.int</b>"));
        t.openAnswer = writeFile(dir.filePath(QStringLiteral("casse.int")), "<intervalList><list>");
        t.click("ouvrirButton");
        QCOMPARE(boxes.texts(), QStringList{utf8("Le document XML n'a pas pu être attribué à l'objet QDomDocument.<br/>"
                                                 "<b>casse.int</b>, ligne 1 : ce n'est pas une liste d'intervalles")});
        QCOMPARE(t.d.liste().liste.size(), 24);
        QCOMPARE(t.fileLabel->text(), QStringLiteral("Fichier :\t <b>liste_defaut.int</b>"));
        // The tooltip gives the path as the prompt returned it, relative here, while the label
        // shows the bare file name.
        QCOMPARE(t.fileLabel->toolTip(), QStringLiteral("interval_lists/liste_defaut.int"));
    }

    void melody()
    {
        Dialog t;
        t.click("nouveauButton");
        // The button is enabled by hand, since an empty list leaves it off. This checks that the
        // dialog itself opens no editor for an empty list.
        t.d.findChild<QPushButton *>(QStringLiteral("melodieButton"))->setEnabled(true);
        t.click("melodieButton");
        QVERIFY(t.main.melodyParents.isEmpty()); // an empty list opens no editor
        t.add(QStringLiteral("700"));
        t.add(QStringLiteral("386.31"));
        t.click("melodieButton");
        // The melody editor is opened with the dialog as parent and gets the list's two intervals.
        QCOMPARE(t.main.melodyParents, QList<QWidget *>{&t.d});
        QCOMPARE(t.main.melodySizes, QList<int>{2});
    }

    // The walk heard through the main window: with Frequency 1 at 5 Hz every step is refused with
    // its message and the playback goes on; each step made the interval the main window's. It ends
    // on the first interval, which stays selected, not on its category above.
    void playbackWalk()
    {
        Dialog t;
        ModalBoxes boites;
        // f1 and durationS are set on the main window the dialog drives. The short duration keeps
        // the walk brief.
        t.main.f1 = 5;
        t.main.durationS = 0.02f;
        t.click("nouveauButton");
        for (const char *c : {"100", "710", "750"})
            t.add(QString::fromLatin1(c));
        t.click("jouerListeButton");
        // While playing, the button reads "&Stop". It returns to "Jouer Liste" when the walk ends.
        QCOMPARE(t.button("jouerListeButton")->text(), QStringLiteral("&Stop"));
        QTRY_COMPARE_WITH_TIMEOUT(t.button("jouerListeButton")->text(), QStringLiteral("Jouer Liste"), 5000);
        // The walk goes up the list and back down without repeating the top. Three intervals give
        // 2 × 3 − 1 = 5 steps.
        QCOMPARE(t.main.degrees, (QList<int>{0, 1, 2, 1, 0}));
        const QString illegale = utf8("Fréquence illégale");
        QCOMPARE(boites.texts(), (QStringList{illegale, illegale, illegale, illegale, illegale}));
        // Category 4, Sol-La, holds 710 and 750 and is left expanded by the walk.
        QVERIFY(t.tree->isExpanded(t.model()->index(4, 0)));
        QCOMPARE(t.selected(), utf8("Do-Ré [0-200[: Nouvelle Description à éditer"));
    }

    // Unchecked intervals become the main window's on the way, but are neither sounded nor refused.
    void uncheckedIntervals()
    {
        Dialog t;
        ModalBoxes boites;
        t.main.f1 = 5;
        t.main.durationS = 0.02f;
        t.click("nouveauButton");
        for (const char *c : {"100", "710", "750"})
            t.add(QString::fromLatin1(c));
        // 710 is unchecked. It is degree 1 and is met twice in the walk 0, 1, 2, 1, 0, so 5 steps
        // give only 3 refusals.
        t.category(utf8("Sol-La [700;900["))->child(0)->setCheckState(Qt::Unchecked);
        t.click("jouerListeButton");
        QTRY_COMPARE_WITH_TIMEOUT(t.button("jouerListeButton")->text(), QStringLiteral("Jouer Liste"), 5000);
        QCOMPARE(t.main.degrees, (QList<int>{0, 1, 2, 1, 0}));
        const QString illegale = utf8("Fréquence illégale");
        QCOMPARE(boites.texts(), (QStringList{illegale, illegale, illegale}));
    }

    // A duration field at 0.00 (or empty) on the way to a duration: the playback says why it does
    // not start, instead of running through the list in steps of nothing.
    void zeroDuration()
    {
        Dialog t;
        ModalBoxes boxes;
        // A zero duration stops playback before any step, with one warning box.
        t.main.durationS = 0;
        t.click("nouveauButton");
        t.add(QStringLiteral("100"));
        t.click("jouerListeButton");
        QCOMPARE(boxes.texts(), QStringList{utf8("Pour jouer la liste, choisir une durée supérieure ou égale à 0.01 seconde")});
        // The window's message, by its title and its warning sign.
        QCOMPARE(boxes.seen.first().title, t.d.windowTitle());
        // The box takes the dialog's own window title and a warning icon.
        QCOMPARE(boxes.seen.first().icon, QMessageBox::Warning);
        QCOMPARE(t.button("jouerListeButton")->text(), QStringLiteral("Jouer Liste"));
        // After 50 ms no degree has reached the main window, so nothing started in the background.
        QTest::qWait(50);
        QVERIFY(t.main.degrees.isEmpty());
    }

    // Space plays the list as "Jouer Liste" does (here it says why it cannot) from the tree; in
    // a text field it is a space.
    void spacePlaysTheList()
    {
        Dialog t;
        ModalBoxes boxes;
        t.main.durationS = 0;
        t.click("nouveauButton");
        t.add(QStringLiteral("100"));
        // The dialog must be the active window for the key events below to reach the focused
        // widget.
        QApplication::setActiveWindow(&t.d);
        QVERIFY(QTest::qWaitForWindowActive(&t.d));
        t.title->setFocus();
        // A space typed in the title field is text and starts no playback. endsWith leaves room
        // for any title already there.
        QTest::keyClicks(t.title, QStringLiteral("a b"));
        QVERIFY2(t.title->text().endsWith(QStringLiteral("a b")), qPrintable(t.title->text()));
        QVERIFY(boxes.seen.isEmpty());
        t.tree->setFocus();
        // Space with the tree focused starts playback, which here stops at once with the
        // zero-duration message.
        QTest::keyClick(t.tree, Qt::Key_Space);
        QTRY_COMPARE(boxes.texts(), QStringList{utf8("Pour jouer la liste, choisir une durée supérieure ou égale à 0.01 seconde")});
    }

    // At 22050 Hz, steps of 11654 and 12347 Hz would sound as others, lower: each is refused with
    // the sample rate it passes, and the playback goes on.
    void stepsAboveHalfTheSampleRate()
    {
        Dialog t;
        ModalBoxes boxes;
        // Half of 22050 Hz is 11025 Hz. Steps of 100 and 200 cents above 11000 Hz both pass it,
        // and so does the return to degree 0.
        t.main.f1 = 11000;
        t.main.rate = 22050;
        t.main.durationS = 0.02f;
        t.click("nouveauButton");
        for (const char *c : {"100", "200"})
            t.add(QString::fromLatin1(c));
        t.click("jouerListeButton");
        QTRY_COMPARE_WITH_TIMEOUT(t.button("jouerListeButton")->text(), QStringLiteral("Jouer Liste"), 5000);
        // Two intervals give the walk 0, 1, 0. Each step is refused but the walk goes on.
        QCOMPARE(t.main.degrees, (QList<int>{0, 1, 0}));
        QStringList expected;
        // Each expected message comes from tooHighForRate with the step's frequency, 11000 × frac,
        // and the sample rate.
        for (int k : {0, 1, 0})
            expected << tooHighForRate(11000 * t.d.liste().liste[k].frac, 22050);
        QCOMPARE(boxes.texts(), expected);
        QVERIFY(expected[0].startsWith(utf8("Fréquence de 11654.")));
    }

    void withoutModel()
    {
        Dialog t;
        ModalBoxes boites;
        // The main window is given shape 5 and no model. The first step then stops playback with
        // the model message.
        t.main.shape = 5;
        t.main.durationS = 0.02f;
        t.click("nouveauButton");
        t.add(QStringLiteral("100"));
        t.add(QStringLiteral("200"));
        t.click("jouerListeButton");
        QTRY_COMPARE_WITH_TIMEOUT(boites.texts(), QStringList{utf8("Définir d'abord un modèle de synthèse")}, 3000);
        // The 200 ms wait leaves time for a continuing walk to raise more boxes. Only one box and
        // degree 0 show it stopped at the first step.
        QTest::qWait(200);
        QCOMPARE(boites.seen.size(), 1); // the playback stopped
        QCOMPARE(t.main.degrees, QList<int>{0});
        QCOMPARE(t.button("jouerListeButton")->text(), QStringLiteral("Jouer Liste"));
    }

    // A model that gives no sound at a step's frequency stops the playback and says so, rather
    // than playing silence or blaming the audio output.
    void silentModel()
    {
        Dialog t;
        ModalBoxes boites;
        // The bank is held by the test, and main.model keeps a raw pointer to it.
        auto modele = zibtest::bank({100.f}); // 100 × 440 Hz is above half of 44100 Hz
        t.main.model = modele.get();
        t.main.shape = 5;
        t.main.durationS = 0.02f;
        t.click("nouveauButton");
        t.add(QStringLiteral("100"));
        t.add(QStringLiteral("200"));
        t.click("jouerListeButton");
        QTRY_COMPARE_WITH_TIMEOUT(boites.texts(), QStringList{utf8("Le modèle ne sonne pas à cette fréquence")}, 3000);
        // As in withoutModel, the wait shows no further step raised a box after the first.
        QTest::qWait(200);
        QCOMPARE(boites.seen.size(), 1); // the playback stopped
        QCOMPARE(t.button("jouerListeButton")->text(), QStringLiteral("Jouer Liste"));
    }

    // "&Stop" stops also between two tones.
    void stopWhileWaiting()
    {
        Dialog t;
        // A 10-second tone keeps playback busy, so the second click lands while it runs.
        t.main.durationS = 10;
        t.click("nouveauButton");
        t.add(QStringLiteral("100"));
        t.click("jouerListeButton");
        QCOMPARE(t.button("jouerListeButton")->text(), QStringLiteral("&Stop"));
        t.click("jouerListeButton");
        QCOMPARE(t.button("jouerListeButton")->text(), QStringLiteral("Jouer Liste"));
        // After stopping, no degree reaches the main window, even after a short wait.
        QTest::qWait(50);
        QVERIFY(t.main.degrees.isEmpty());
    }

    // A larger window goes to the tree, the circle and the ruler: 300 × 200 pixels more make each
    // of them larger.
    void growing()
    {
        Dialog t;
        ModalBoxes boites;
        // The default list gives the circle intervals to draw, so its drawn width can be measured.
        QVERIFY(t.d.loadDom(QStringLiteral("interval_lists/liste_defaut.int")));
        t.d.resize(t.d.sizeHint());
        // The short wait lets the layout and painting settle before sizes are read.
        QTest::qWait(20);
        const QSize before = t.d.size();
        const QSize tree = t.tree->size();
        const int circle = drawnCircleWidth(t.listView);
        const RulerBar ruler = rulerBar(t);
        QVERIFY(circle > 0 && ruler.found());

        t.d.resize(before + QSize(300, 200));
        QTest::qWait(20);
        // The exact size must stick, which shows the maximum size allows 300 × 200 more than the
        // natural size.
        QCOMPARE(t.d.size(), before + QSize(300, 200));
        QVERIFY(t.tree->width() > tree.width() && t.tree->height() > tree.height());
        const int largerCircle = drawnCircleWidth(t.listView);
        // The circle must widen by more than 50 pixels and the ruler by more than 200 of the 300
        // added.
        QVERIFY2(largerCircle > circle + 50, qPrintable(QStringLiteral("%1 → %2 px").arg(circle).arg(largerCircle)));
        const RulerBar longerRuler = rulerBar(t);
        QVERIFY2(longerRuler.length() > ruler.length() + 200,
                 qPrintable(QStringLiteral("%1 → %2 px").arg(ruler.length()).arg(longerRuler.length())));
    }

    // The titles and authors of the shipped lists show whole in their fields, at the size the
    // window opens at and at the smallest a user can drag it to, from 9 to 14 points.
    void shippedHeadersWhole_data()
    {
        // addFontSizeRows supplies the points and styleSheet columns fetched below.
        zibtest::addFontSizeRows();
    }
    void shippedHeadersWhole()
    {
        QFETCH(int, points);
        QFETCH(bool, styleSheet);
        // The font size applies for the life of this object and ends when the test returns.
        const zibtest::ApplicationFontSize fontSize(points, styleSheet);
        const QStringList lists = QDir(QStringLiteral("interval_lists")).entryList({QStringLiteral("*.int")});
        // At least eleven lists, the number of names the shipped-lists test requires.
        QVERIFY(lists.size() >= 11);
        Dialog t;
        ModalBoxes boites;
        QStringList cut;
        for (const QString &name : lists) {
            QVERIFY(t.d.loadDom(QStringLiteral("interval_lists/") + name));
            QVERIFY(!t.title->text().isEmpty() && !t.author->text().isEmpty());
            // Each list is checked at the dialog's natural size and at its minimum.
            for (const QSize &size : {t.d.sizeHint(), t.d.minimumSize()}) {
                t.d.resize(size);
                QTest::qWait(20);
                for (QLineEdit *edit : {t.title, t.author}) {
                    // whyTextIsCut returns an empty string when the text fits. Failures are
                    // gathered so one run reports every cut field at once.
                    const QString why = zibtest::whyTextIsCut(edit);
                    if (!why.isEmpty())
                        cut << QStringLiteral("%1 at %2x%3: %4").arg(name).arg(t.d.width()).arg(t.d.height()).arg(why);
                }
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // Every label, button, combo and field shows its longest text whole, from 9 to 12 points, at
    // the size the window opens at and at the smallest a user can drag it to; a long file name
    // is shortened in its label, not the window widened past its largest size.
    void wholeTexts_data()
    {
        zibtest::addFontSizeRows();
    }
    void wholeTexts()
    {
        QFETCH(int, points);
        QFETCH(bool, styleSheet);
        const zibtest::ApplicationFontSize fontSize(points, styleSheet);
        {
            QTemporaryDir dir;
            // A long file name shows that the label shortens it instead of widening the window.
            const QString longName = dir.filePath(QStringLiteral("Intervalles_justes_et_temperes_de_Zarlino_a_Werckmeister.int"));
            QVERIFY(QFile::copy(QStringLiteral("interval_lists/liste_defaut.int"), longName));
            Dialog t;
            ModalBoxes boites;
            QVERIFY(t.d.loadDom(longName));
            // The tooltip keeps the full path even when the label shortens the name.
            QVERIFY(t.fileLabel->toolTip().contains(longName));
            // The title, longer than its field, shows its beginning.
            QCOMPARE(t.title->cursorPosition(), 0);
            // Each control is given its longest text: the field's top value with two decimals, a
            // deviation of -1200.00, and "Jouer Liste" rather than "&Stop".
            t.interval->setText(QStringLiteral("1300.00"));
            t.deviation->setText(QStringLiteral("Ecart : <font color=red>-1200.00</font> c"));
            t.button("jouerListeButton")->setText(QStringLiteral("Jouer Liste"));
            QTest::qWait(20);
            // On a desktop the window opens at its natural size within its largest; the offscreen
            // screen is only 800 × 600, so the test sets it.
            const QSize opened = t.d.sizeHint().boundedTo(t.d.maximumSize());
            const QSize least = t.d.minimumSize();
            // The same width and height bounds that controls checks on the opened dialog hold for
            // its minimum size.
            QVERIFY2(least.width() >= 690 && least.width() <= 900 && least.height() <= 850,
                     qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
            for (const QSize &size : {opened, least}) {
                t.d.resize(size);
                QTest::qWait(20);
                const QStringList coupes = cutTexts(t);
                QVERIFY2(coupes.isEmpty(), qPrintable(QStringLiteral("at %1x%2:\n").arg(t.d.width()).arg(t.d.height()) +
                                                      coupes.join(QLatin1Char('\n'))));
            }
        }
    }

private:
    /// The ruler's bar, as drawn above the tree.
    static RulerBar rulerBar(Dialog &t)
    {
        // The grab covers the dialog from its top down to the tree's top, mapped into dialog
        // coordinates. The ruler's bar is searched for in that strip.
        return findRulerBar(t.d.grab(QRect(0, 0, t.d.width(), t.tree->mapTo(&t.d, QPoint(0, 0)).y())).toImage());
    }

    static QStringList cutTexts(Dialog &t)
    {
        QStringList coupes;
        // Each reason starts with the widget's object name, which is how title and author entries
        // are recognised and skipped.
        for (const QString &why : zibtest::cutTexts(&t.d)) {
            // The title and the author are the user's own text of any length: they scroll.
            if (!why.startsWith(QLatin1String("titreEdit")) && !why.startsWith(QLatin1String("auteurEdit")))
                coupes << why;
        }
        auto *box = t.listView->transpoCombo;
        for (int i = 0; i < box->count(); ++i) {
            // An item counts as cut when its text width plus 20 pixels exceeds the combo's width.
            if (box->fontMetrics().horizontalAdvance(box->itemText(i)) + 20 > box->width())
                coupes << box->itemText(i);
        }
        return coupes;
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets here need.
QTEST_MAIN(TestIntervDlg)
#include "tst_intervdlg.moc"

// The English translation, loaded as a host loads it: the labels and prompts
// of the view read in English, and point drops go by the English key word.
#include "AnnotationNames.h"
#include "CPropertyTreeView.h"
#include "PropertyAnnotations.h"
#include "TestBlock.h"
#include "ViewFixture.h"

#include <QtCore/QLocale>
#include <QtCore/QMimeData>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>

using namespace PropertyAnnotations;

// Model texts and drop prompts are read through the public view with the translation installed, so
// each expected string is the English one. Both data-driven tests build their own object and view,
// declared in that order, so that the view is destroyed before the object it shows.
class tst_Translation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void rowLabels_data();
    void rowLabels();
    void dropPrompts_data();
    void dropPrompts();
    void objectsEditedTogether();

private:
    // The application keeps just a pointer to an installed translator, so it has to live as long
    // as the test object and not as a local of initTestCase().
    QTranslator m_translator;
};

// Qt Test runs this once before the other functions, and a failure here stops them from running
// against untranslated texts.
void tst_Translation::initTestCase()
{
    QVERIFY(m_translator.load(QLocale(QLocale::English), "propertytreeview", "_", PROPERTYTREEVIEW_QM_DIR));
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
}

void tst_Translation::rowLabels_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("label");

    QTest::newRow("input port") << annotationName(InPortShowNamePrefix, "IN1") << "Port IN1 show name";
    QTest::newRow("output port") << annotationName(OutPortShowNamePrefix, "OUT") << "Port OUT show name";
    QTest::newRow("element show name") << annotationName(ShowName) << "Element show name";
}

// A plain QObject adds no rows of its own, so the annotation set here is the first row under the
// class row.
void tst_Translation::rowLabels()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, label);

    QObject object;
    object.setProperty(property, "x");
    CPropertyTreeView view;
    view.setObject(&object);
    const QAbstractItemModel *model = view.model();
    QCOMPARE(model->index(0, 0, model->index(0, 0)).data().toString(), label);
}

void tst_Translation::dropPrompts_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("value");

    // Each expected entry is the prompt's kind, a colon and its text, joined as the lambda in
    // dropPrompts() joins them: 0 comes with a refused drop, 1 with one that was written.
    const QStringList askForPointRow{
        "0:Drag points from the point browser onto a row whose label contains “Point string”"};
    QTest::newRow("English key word") << "Point string" << QStringList{"1:Point dropped on property “Point string”"}
                                      << "AI1.PV";
    QTest::newRow("key word and more") << "Point string (inputs)"
                                       << QStringList{"1:Point dropped on property “Point string (inputs)”"}
                                       << "AI1.PV";
    QTest::newRow("other row") << "Period" << askForPointRow << "old";
    // With the translation loaded the untranslated key word no longer counts, so this row refuses
    // the drop and keeps "old".
    QTest::newRow("source key word") << "测点串" << askForPointRow << "old";
}

void tst_Translation::dropPrompts()
{
    QFETCH(QString, label);
    QFETCH(QStringList, prompts);
    QFETCH(QString, value);

    TestBlock block;
    block.labels.insert("points", label);
    block.setProperty("points", "old");
    CPropertyTreeView view;
    view.resize(480, 320);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setObject(&block);
    QStringList shown;
    connect(&view, &CPropertyTreeView::sendConnectPrompt, this,
            [&shown](const QString &text, int kind) { shown << QString::number(kind) + ":" + text; });

    // The dynamic row follows the block's three user properties.
    const QModelIndex target = view.model()->index(3, 1, view.model()->index(0, 0));
    const QPoint position = view.visualRect(target).center();
    QMimeData point;
    point.setText("AI1.PV");
    dropOnto(view, position, point);

    // Comparing the whole list also fails on a second, unexpected prompt.
    QCOMPARE(shown, prompts);
    QCOMPARE(block.property("points").toString(), value);
}

void tst_Translation::objectsEditedTogether()
{
    QObject first;
    QObject second;
    CPropertyTreeView view;
    view.setObjectLayout(CPropertyTreeView::SharedProperties);
    view.setObject(&first);
    view.addObject(&second);
    QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("2 objects"));
}

QTEST_MAIN(tst_Translation)
#include "tst_translation.moc"

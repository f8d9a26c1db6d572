// What a screen reader finds: each control's accessible role, name and
// description, as Qt hands them to the desktop's accessibility bus.
#include "WindowFixture.h"
#include "platform/DigitLabel.h"
#include "platform/Edit.h"
#include "platform/ProcessSetup.h"
#include "platform/UpDown.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The data table keeps each cell by its metatype, so the role has to be one before it can be a
// column and be fetched again.
Q_DECLARE_METATYPE(QAccessible::Role)

class AccessibilityTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFTimer> window;

    // Table rows carry text, not pointers, so this turns a row's name into the widget. The map is
    // built anew on each call and so reads the pointers of the current window; a name missing from
    // it makes at() throw std::out_of_range.
    QWidget* Control(const QString& name) const
    {
        const std::map<QString, QWidget*> controls{{QStringLiteral("ETimeH"), window->ETimeH},
            {QStringLiteral("ETimeM"), window->ETimeM}, {QStringLiteral("ETimeS"), window->ETimeS},
            {QStringLiteral("UD_H"), window->UD_H}, {QStringLiteral("UD_M"), window->UD_M},
            {QStringLiteral("UD_S"), window->UD_S}, {QStringLiteral("LTimeH"), window->LTimeH},
            {QStringLiteral("LTimeM"), window->LTimeM}, {QStringLiteral("LTimeS"), window->LTimeS},
            {QStringLiteral("LTimeMS"), window->LTimeMS}, {QStringLiteral("BtGo"), window->BtGo},
            {QStringLiteral("BtStop"), window->BtStop}, {QStringLiteral("Bt3min"), window->Bt3min},
            {QStringLiteral("Bt5min"), window->Bt5min}};
        return controls.at(name);
    }

private slots:
    // One window serves all the cases, so what a case leaves behind is what the next one finds.
    void initTestCase() { window = ShowNewWindow(); }
    void cleanupTestCase() { window.reset(); }

    void controlsAreNamed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("ETimeH -> edit '時'") << "ETimeH" << QAccessible::EditableText << "時"
                                             << "";
        QTest::newRow("ETimeM -> edit '分'") << "ETimeM" << QAccessible::EditableText << "分"
                                             << "";
        QTest::newRow("ETimeS -> edit '秒'") << "ETimeS" << QAccessible::EditableText << "秒"
                                             << "";
        QTest::newRow("UD_H -> spin box '時'") << "UD_H" << QAccessible::SpinBox << "時"
                                               << "";
        QTest::newRow("UD_M -> spin box '分'") << "UD_M" << QAccessible::SpinBox << "分"
                                               << "";
        QTest::newRow("UD_S -> spin box '秒'") << "UD_S" << QAccessible::SpinBox << "秒"
                                               << "";
        // The digit rows expect "00" as the name, which needs a window that has not counted yet.
        // Qt Test runs the slots in the order they are declared, so this case has to stay ahead of
        // those that press BtGo.
        QTest::newRow("LTimeH -> '00', described '時'") << "LTimeH" << QAccessible::StaticText << "00"
                                                        << "時";
        QTest::newRow("LTimeM -> '00', described '分'") << "LTimeM" << QAccessible::StaticText << "00"
                                                        << "分";
        QTest::newRow("LTimeS -> '00', described '秒'") << "LTimeS" << QAccessible::StaticText << "00"
                                                        << "秒";
        QTest::newRow("LTimeMS -> '00', described '1/100秒'") << "LTimeMS" << QAccessible::StaticText << "00"
                                                              << "1/100秒";
        QTest::newRow("BtGo -> button 'Start(Z)'") << "BtGo" << QAccessible::Button << "Start(Z)"
                                                   << "";
        QTest::newRow("BtStop -> button 'Stop(X)'") << "BtStop" << QAccessible::Button << "Stop(X)"
                                                    << "";
        QTest::newRow("Bt3min -> button '三分(3)'") << "Bt3min" << QAccessible::Button << "三分(3)"
                                                    << "";
        QTest::newRow("Bt5min -> button '五分(5)'") << "Bt5min" << QAccessible::Button << "五分(5)"
                                                    << "";
    }

    void controlsAreNamed()
    {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // Qt owns the interface and caches it, so it is not deleted here. A null one ends the case
        // at the next check, before it is dereferenced.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Control(control));
        QVERIFY(face != nullptr);
        QCOMPARE(face->role(), role);
        QCOMPARE(face->text(QAccessible::Name), name);
        // An empty cell means the description is not checked, not that the control must have none.
        if (!description.isEmpty())
            QCOMPARE(face->text(QAccessible::Description), description);
    }

    // The digits are read as they count, not as they were at start.
    void digitsReadTheirCurrentText()
    {
        window->ETimeS->setText(QStringLiteral("5"));
        window->BtGo->click();
        // The tick handler is called directly, so the case does not wait for the timer: with 5
        // entered, a single tick after the start must already read "04".
        window->JikanKeisoku(window->Timer1);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window->LTimeS);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("04"));
        window->BtStop->click();
    }

    // Without a screen reader listening, counting tells the accessibility
    // layer nothing: a tick costs no more than its drawing. (With one, over
    // AT-SPI, every change is told: atspi-probe.py.)
    void digitChangesCostNothingUnheard()
    {
        // The update handler is a plain function pointer, so the lambda can capture nothing; a
        // static counter is reachable without a capture. It outlives the call, hence the reset.
        static int renamed = 0;
        renamed = 0;
        // Installing returns the handler that was there before, kept so that it can be put back.
        // Until then events end in this lambda, which counts name changes and drops the rest.
        const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::NameChanged)
                ++renamed;
        });
        // The count of zero is promised only while nothing listens; with accessibility active the
        // case stops here.
        QVERIFY(!QAccessible::isActive());
        window->ETimeS->setText(QStringLiteral("5"));
        window->BtGo->click();
        for (int tick = 0; tick < 10; ++tick)
            window->JikanKeisoku(window->Timer1);
        window->BtStop->click();
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave the counting handler installed.
        QAccessible::installUpdateHandler(before);
        QCOMPARE(renamed, 0);
    }
};

int main(int argc, char** argv)
{
    // A hand-written main leaves room to prepare the process before the application object exists.
    PrepareProcess();
    TestApplication app(argc, argv);
    // Declared after the application, so it is destroyed first, along with any window it still
    // holds: widgets must not outlive the application.
    AccessibilityTest test;
    return RunWindowTest(test, argc, argv);
}

#include "AccessibilityTest.moc"

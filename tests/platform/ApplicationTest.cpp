#include "platform/Application.h"

#include "platform/Form.h"
#include "platform/GuardedHandler.h"
#include "platform/ProcessSetup.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace
{

std::vector<MessageBoxRequest> shown;

// A form that reports what its constructor found in the reference.
struct ProbeForm : TForm {
    static ProbeForm** reference;
    static bool throwInConstructor;
    static bool throwInCreate;
    ProbeForm* seenInConstructor = nullptr;
    bool created = false;

    explicit ProbeForm(TApplication&)
    {
        seenInConstructor = *reference;
        if (throwInConstructor)
            throw Exception("the design cannot be read");
        OnCreate = [this](QObject*) {
            created = true;
            if (throwInCreate)
                throw Exception("placing failed");
        };
    }
};
ProbeForm** ProbeForm::reference = nullptr;
bool ProbeForm::throwInConstructor = false;
bool ProbeForm::throwInCreate = false;

} // namespace

class ApplicationTest : public QObject
{
    Q_OBJECT

    TApplication& app = TApplication::Instance();

private slots:
    void init()
    {
        shown.clear();
        app.SetTitle(QStringLiteral("Quorvel"));
        app.SetBoxPresenter([](const MessageBoxRequest& request) { shown.push_back(request); });
    }

    void standardErrorBox()
    {
        app.ShowException(Exception("デバイスを開けません"));
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].text, QStringLiteral("デバイスを開けません."));
        QCOMPARE(shown[0].caption, QStringLiteral("Quorvel"));
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
    }

    // An Exception leaving a handler is shown where the event was delivered,
    // and the loop goes on delivering.
    void exceptionFromHandlerIsShownAndLoopGoesOn()
    {
        QTimer timer;
        int ticks = 0;
        connect(&timer, &QTimer::timeout, this, [&] {
            if (++ticks == 1)
                throw Exception("原因不明のｴﾗｰ");
        });
        timer.start(1);
        QTRY_VERIFY(ticks >= 3);
        timer.stop();
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].text, QStringLiteral("原因不明のｴﾗｰ."));

        // A guarded handler is caught before the exception crosses Qt.
        QPushButton button;
        connect(&button, &QPushButton::clicked, this, Guarded([] { throw Exception("clicked"); }));
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(shown.size(), std::size_t(2));
        QCOMPARE(shown[1].text, QStringLiteral("clicked."));
    }

    // CreateForm: the reference is set before the constructor runs and back
    // to null when it throws; OnCreate runs after construction and its
    // Exception is shown without undoing the form. The first form built is
    // the main window.
    void createForm()
    {
        ProbeForm* failed = nullptr;
        ProbeForm::reference = &failed;
        ProbeForm::throwInConstructor = true;
        QVERIFY_THROWS_EXCEPTION(Exception, app.CreateForm(failed));
        QCOMPARE(failed, nullptr);
        QCOMPARE(app.MainForm(), nullptr);

        ProbeForm* form = nullptr;
        ProbeForm::reference = &form;
        ProbeForm::throwInConstructor = false;
        ProbeForm::throwInCreate = true;
        app.CreateForm(form);
        QVERIFY(form != nullptr);
        QCOMPARE(form->seenInConstructor, form);
        QVERIFY(form->created);
        QCOMPARE(app.MainForm(), form);
        QVERIFY(!form->isVisible());
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].text, QStringLiteral("placing failed."));
    }

    void programFileAndArguments()
    {
        // Links resolved: the real file of this test.
        QCOMPARE(QString::fromStdString(app.ExeName()), QCoreApplication::applicationFilePath());
        QCOMPARE(QString::fromStdString(app.ParamStr1()), QStringLiteral("-NT"));
    }

    // Run with QT_SCALE_FACTOR=2.5 and QT_SCREEN_SCALE_FACTORS=1.25: Qt was
    // handed 3 and 1, and a window draws at three times its size.
    void desktopScaleInWholeSteps()
    {
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("3"));
        QCOMPARE(qgetenv("QT_SCREEN_SCALE_FACTORS"), QByteArray("1"));
        QWidget window;
        window.resize(10, 10);
        QCOMPARE(window.devicePixelRatioF(), 3.0);
        QCOMPARE(window.grab().size(), QSize(30, 30));
    }

    // When the kernel cannot give the program's path back, the path it was
    // started with stands in, but only if it leads to this program file.
    void pathStartedWithStandsInOnlyForThisProgram()
    {
        const std::string self = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
        QCOMPARE(TApplication::IfThisProgramFile(self), self);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), link));
        QVERIFY(TApplication::IfThisProgramFile(QFile::encodeName(link).toStdString()).empty());
        const QString copy = dir.filePath(QStringLiteral("copy"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QVERIFY(TApplication::IfThisProgramFile(QFile::encodeName(copy).toStdString()).empty());
        QVERIFY(
            TApplication::IfThisProgramFile(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString())
                .empty());
        QVERIFY(TApplication::IfThisProgramFile("").empty());
    }
};

int main(int argc, char** argv)
{
    PrepareProcess();
    // The first argument is what the program sees; QTest is given the rest.
    std::vector<char*> given = {argv[0], const_cast<char*>("-NT")};
    for (int i = 1; i < argc; ++i)
        given.push_back(argv[i]);
    int count = static_cast<int>(given.size());
    given.push_back(nullptr);
    TApplication app(count, given.data());
    ApplicationTest test;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i)
        rest.push_back(argv[i]);
    return QTest::qExec(&test, static_cast<int>(rest.size()), rest.data());
}
#include "ApplicationTest.moc"

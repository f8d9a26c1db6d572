#include "WindowFixture.h"
#include "platform/Edit.h"
#include "platform/MenuItem.h"
#include "platform/ProcessSetup.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

// The alarm when the dynamic loader finds a broken SDL: ctest puts the
// folder kSearchFolder ahead on this process's library path, and the test
// puts what the loader is to find there. Every alarm looks for the library
// again until one has loaded it, so the steps run in turn in one process.
class AlarmWithoutSdlTest : public QObject
{
    Q_OBJECT

    static constexpr const char* kSearchFolder = QUORVEL_SDL_SEARCH_FOLDER;

    // What the folder holds for one alarm.
    enum class Found { StubWithoutFunctions, NotALibrary, Nothing };

    static bool Put(Found found, const QString& library)
    {
        QFile::remove(library);
        switch (found) {
        case Found::StubWithoutFunctions:
            return QFile::copy(QStringLiteral(QUORVEL_SDL_STUB), library);
        case Found::NotALibrary: {
            QFile file(library);
            return file.open(QIODevice::WriteOnly) && file.write("not a library\n") > 0;
        }
        case Found::Nothing:
            return true;
        }
        return false;
    }

private slots:
    void eachAlarmLooksForTheLibraryAgain()
    {
        // The loader passes over a folder that was missing when it started.
        const QString folder = QString::fromLocal8Bit(kSearchFolder);
        QVERIFY2(QDir(folder).exists(), "the folder on the library path is made when the build is configured");
        const QString library = folder + QStringLiteral("/libSDL2-2.0.so.0");
        const auto cleanUp = qScopeGuard([&] {
            QFile::remove(library);
            FTimer = nullptr;
        });
        const QString played = qEnvironmentVariable("SDL_DISKAUDIOFILE");
        std::vector<MessageBoxRequest>& boxes = TheTestApplication().boxes;

        struct Step {
            const char* name;
            Found found;
            // What the one box says; empty: no box, the sound plays.
            QString words;
        };
        const Step steps[] = {
            {"a library without SDL's functions -> one box naming it and the function", Found::StubWithoutFunctions,
                library + QStringLiteral(": undefined symbol: SDL_GetError")},
            {"a file that is no library -> one box with the loader's words", Found::NotALibrary,
                library + QStringLiteral(": file too short")},
            {"SDL's own library found -> the sound plays", Found::Nothing, {}},
        };
        for (const Step& step : steps) {
            QVERIFY2(Put(step.found, library), step.name);
            QFile::remove(played);
            boxes.clear();
            const auto form = ShowNewWindow();
            form->WinF->SetChecked(false);
            form->ETimeS->setText(QStringLiteral("1"));
            form->BtGo->click();
            for (int tick = 0; tick < 101; ++tick)
                form->JikanKeisoku(form->Timer1);
            QVERIFY2(form->BtGo->isEnabled() && !form->Timer1->isActive(), step.name); // idle
            if (step.words.isEmpty()) {
                QVERIFY2(boxes.empty(), qPrintable(boxes.empty() ? QString() : boxes[0].text));
                QFile output(played);
                QVERIFY2(output.open(QIODevice::ReadOnly), step.name);
                const QByteArray samples = output.readAll();
                QVERIFY2(samples.count('\0') < samples.size(), step.name);
                continue;
            }
            QVERIFY2(boxes.size() == 1,
                qPrintable(QStringLiteral("%1: %2 boxes").arg(QLatin1String(step.name)).arg(boxes.size())));
            QCOMPARE(boxes[0].icon, QMessageBox::Critical);
            QVERIFY2(boxes[0].text.startsWith(step.words), qPrintable(boxes[0].text));
            QVERIFY2(!QFile::exists(played), step.name); // no output opened
        }
    }
};

int main(int argc, char** argv)
{
    PrepareProcess();
    TestApplication app(argc, argv);
    AlarmWithoutSdlTest test;
    return RunWindowTest(test, argc, argv);
}
#include "AlarmWithoutSdlTest.moc"

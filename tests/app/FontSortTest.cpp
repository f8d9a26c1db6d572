#include "WindowFixture.h"
#include "platform/ProcessSetup.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

// Every call of fontconfig's sort, from the start of the process: the
// executable's own definition comes before the library's for every caller.
namespace
{
int sorts = 0;
}

extern "C" FcFontSet* FcFontSort(FcConfig* config, FcPattern* pattern, FcBool trim, FcCharSet** csp, FcResult* result)
{
    using Sort = FcFontSet* (*)(FcConfig*, FcPattern*, FcBool, FcCharSet**, FcResult*);
    static const auto sort = reinterpret_cast<Sort>(dlsym(RTLD_NEXT, "FcFontSort"));
    ++sorts;
    return sort(config, pattern, trim, csp, result);
}

class FontSortTest : public QObject
{
    Q_OBJECT

private slots:
    // Sorting every font on the desktop for a face's stand-ins costs
    // milliseconds a time with thousands of fonts. Up to the window's first
    // picture, every widget in it painted, Qt sorts none: the window is
    // drawn in its own face, asked for by the name the desktop has, and the
    // boxes and the digit fields lay nothing out in the default face. A
    // grab of the whole window afterwards, which also lays out the hidden
    // pop-up menu in the default face, sorts at most once.
    void noSortBeforeTheFirstPaint()
    {
        PaintsSeen paints;
        qApp->installEventFilter(&paints);
        const std::unique_ptr<TFTimer> form = ShowNewWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(paints.count > 0);
        const int sortsAtFirstPaint = sorts;
        qApp->removeEventFilter(&paints);
        QVERIFY2(sortsAtFirstPaint == 0, qPrintable(QStringLiteral("%1 sorts").arg(sortsAtFirstPaint)));
        QVERIFY(!form->grab().isNull());
        QVERIFY2(sorts <= 1, qPrintable(QStringLiteral("%1 sorts").arg(sorts)));
    }

private:
    struct PaintsSeen : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    };
};

int main(int argc, char** argv)
{
    // A desktop with only the program's face and one Latin family, as
    // asked by the environment; otherwise the machine's own fonts.
    const QByteArray few = qgetenv("QUORVEL_TEST_FONT_DIRS");
    QTemporaryDir folder;
    if (!few.isEmpty()) {
        QByteArray configuration = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
        for (const QByteArray& dir : few.split(':'))
            configuration += "  <dir>" + dir + "</dir>\n";
        configuration += "  <cachedir>" + folder.path().toUtf8()
            + "</cachedir>\n  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
        QFile file(folder.filePath(QStringLiteral("fonts.conf")));
        if (!file.open(QIODevice::WriteOnly) || file.write(configuration) != configuration.size())
            return EXIT_FAILURE;
        file.close();
        qputenv("FONTCONFIG_FILE", QFile::encodeName(file.fileName()));
    }
    PrepareProcess();
    TestApplication app(argc, argv);
    FontSortTest test;
    return RunWindowTest(test, argc, argv);
}

#include "FontSortTest.moc"

#include "app/WindowIcon.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTest>

namespace
{
// The image plugins mapped into the process.
QStringList ImagePluginsMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins.append(QString::fromLocal8Bit(line.mid(line.indexOf('/'))));
    plugins.removeDuplicates();
    return plugins;
}
} // namespace

class WindowIconTest : public QObject
{
    Q_OBJECT

private slots:
    // Built from the data compiled in, the icon needs no image plugin: this
    // runs first, before anything in the process reads a picture file.
    void loadsNoImagePlugin()
    {
        QCOMPARE(ImagePluginsMapped(), QStringList());
        const QIcon icon = WindowIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(ImagePluginsMapped(), QStringList());
    }

    // What the desktop is given is the picture of data/quorvel.xpm, pixel
    // for pixel, in its one size.
    void theXpmsPicture()
    {
        const QIcon icon = WindowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        QImageReader reader(QStringLiteral(QUORVEL_ICON_XPM));
        const QImage file = reader.read();
        QVERIFY2(!file.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
            file.convertToFormat(QImage::Format_ARGB32));
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    WindowIconTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowIconTest.moc"

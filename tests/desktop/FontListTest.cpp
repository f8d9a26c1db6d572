#include "desktop/FontList.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <map>
#include <memory>

namespace
{
// A face no desktop has, standing in for a design's face: of its
// substitutes the desktop has the second (IPAGothic comes with the program)
// and the third.
constexpr const char* kLacking = "Quorvel Lacking Gothic";
// A face no desktop has, without substitutes.
constexpr const char* kUnknown = "Quorvel Unknown Face";
constexpr const char* kDejaVu = "DejaVu Sans";

std::unique_ptr<QLabel> LabelIn(const QString& face)
{
    auto label = std::make_unique<QLabel>(QStringLiteral("残りの時間 00"));
    QFont font(face);
    font.setPixelSize(27);
    font.setBold(true);
    font.setStyleHint(QFont::TypeWriter);
    label->setFont(font);
    label->resize(200, 40);
    return label;
}
} // namespace

class FontListTest : public QObject
{
    Q_OBJECT

    // Made while the fonts are held back, as the program's window is.
    std::map<QString, std::unique_ptr<QLabel>> early;

private slots:
    void initTestCase()
    {
        QFont::insertSubstitutions(QString::fromUtf8(kLacking),
            {QStringLiteral("Quorvel Lacking Mincho"), QStringLiteral("IPAGothic"), QString::fromUtf8(kDejaVu)});
        for (const char* face : {kLacking, kUnknown, kDejaVu})
            early[QString::fromUtf8(face)] = LabelIn(QString::fromUtf8(face));
        ReadFontList();
    }

    void faceAskedFor_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("asked");
        QTest::newRow("lacking, with substitutes -> the first the desktop has")
            << QString::fromUtf8(kLacking) << QStringLiteral("IPAGothic");
        QTest::newRow("on the desktop -> itself") << QString::fromUtf8(kDejaVu) << QString::fromUtf8(kDejaVu);
        QTest::newRow("lacking, no substitutes -> itself")
            << QString::fromUtf8(kUnknown) << QString::fromUtf8(kUnknown);
    }

    void faceAskedFor()
    {
        QFETCH(QString, face);
        QFETCH(QString, asked);
        QCOMPARE(early.at(face)->font().family(), asked);
    }

    // Asked for by its substitute, the text looks exactly as it does asked
    // for by the face's own name, which Qt resolves to the same substitute.
    void looksAsAskedForByItsName()
    {
        const QString face = QString::fromUtf8(kLacking);
        const std::unique_ptr<QLabel> now = LabelIn(face);
        QCOMPARE(now->font().family(), face);
        QCOMPARE(QFontInfo(early.at(face)->font()).family(), QFontInfo(now->font()).family());
        QCOMPARE(early.at(face)->grab().toImage(), now->grab().toImage());
    }
};

int main(int argc, char** argv)
{
    HoldBackFontList();
    QApplication application(argc, argv);
    FontListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FontListTest.moc"

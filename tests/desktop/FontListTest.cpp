/*
 * Checks how one face is picked from a list of wanted ones, first by the name returned and then by
 * the pixels of a label drawn with it. Faces are looked up among the fonts of the machine running
 * the test, so the rows that expect IPAGothic or DejaVu Sans need those fonts installed.
 */
#include "desktop/FontList.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <memory>

namespace
{
// A face no desktop has, standing in for a design's face.
constexpr const char* kLacking = "Quorvel Lacking Gothic";

// Builds both labels of the comparison, so that they differ only in the face asked for. Fixed
// pixel sizes for font and label keep the two images the same size.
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

private slots:
    void firstFaceOnDesktop_data()
    {
        QTest::addColumn<QStringList>("faces");
        QTest::addColumn<QString>("found");
        QTest::newRow("lacking, then two it has -> the first it has")
            << QStringList{QString::fromUtf8(kLacking), QStringLiteral("IPAGothic"), QStringLiteral("DejaVu Sans")}
            << QStringLiteral("IPAGothic");
        QTest::newRow("order given, not the desktop's -> the first given")
            << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("IPAGothic")} << QStringLiteral("DejaVu Sans");
        // Case does not matter in the match, but the result carries the desktop's own spelling,
        // not the caller's.
        QTest::newRow("another spelling -> the desktop's")
            << QStringList{QStringLiteral("ipagothic")} << QStringLiteral("IPAGothic");
        QTest::newRow("none it has -> empty") << QStringList{QString::fromUtf8(kLacking)} << QString();
        QTest::newRow("nothing given -> empty") << QStringList{} << QString();
    }

    void firstFaceOnDesktop()
    {
        QFETCH(QStringList, faces);
        QFETCH(QString, found);
        QCOMPARE(FirstFaceOnDesktop(faces), found);
    }

    // Asked for by the face found, text looks exactly as it does asked for
    // by a lacking face's name with the same faces registered as its
    // substitutes: what Qt itself would show for that name.
    void looksAsTheLackingFaceWithSubstitutes()
    {
        const QStringList standIns{
            QStringLiteral("Quorvel Lacking Mincho"), QStringLiteral("IPAGothic"), QStringLiteral("DejaVu Sans")};
        // Substitutes are registered for the whole application, and before either label is made,
        // so that the lacking name already resolves through them.
        QFont::insertSubstitutions(QString::fromUtf8(kLacking), standIns);
        const std::unique_ptr<QLabel> byName = LabelIn(QString::fromUtf8(kLacking));
        // The list itself starts with a lacking face, so both ways have to pass over it to reach
        // the first installed one.
        const std::unique_ptr<QLabel> found = LabelIn(FirstFaceOnDesktop(standIns));
        QCOMPARE(QFontInfo(found->font()).family(), QFontInfo(byName->font()).family());
        // The family names alone could agree while size, weight or fallback glyphs differ; the
        // pixels settle it.
        QCOMPARE(found->grab().toImage(), byName->grab().toImage());
    }
};

// Fonts and widgets need a QApplication, so it is made before the test object and destroyed after
// it.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FontListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FontListTest.moc"

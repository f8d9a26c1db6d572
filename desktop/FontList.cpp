#include "desktop/FontList.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QString>
#include <QWidget>
#include <fontconfig/fontconfig.h>

namespace
{

// The file of the face fontconfig gives for a request of nothing in
// particular: the desktop's own default face, a font every desktop has.
QString DefaultFaceFile()
{
    QString file;
    FcPattern* request = FcPatternCreate();
    if (request == nullptr)
        return file;
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, request, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = QString::fromUtf8(reinterpret_cast<const char*>(path));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(request);
    return file;
}

// The first of a face's substitutes the desktop has, where it lacks the face
// itself, as the desktop spells it (Qt keeps substitutes in lower case);
// otherwise the face.
QString FaceShown(const QString& face)
{
    if (QFontDatabase::hasFamily(face))
        return face;
    const QStringList substitutes = QFont::substitutes(face);
    if (substitutes.isEmpty())
        return face;
    const QStringList families = QFontDatabase::families();
    for (const QString& substitute : substitutes) {
        for (const QString& family : families)
            if (family.compare(substitute, Qt::CaseInsensitive) == 0)
                return family;
        if (QFontDatabase::hasFamily(substitute))
            return substitute;
    }
    return face;
}

} // namespace

void HoldBackFontList()
{
    // An empty configuration: no folders, no rules, nothing to read.
    FcConfig* none = FcConfigCreate();
    if (none == nullptr)
        return;
    FcConfigSetCurrent(none);
    FcConfigDestroy(none); // fontconfig keeps its own reference
}

void ReadFontList()
{
    FcConfig* desktop = FcInitLoadConfigAndFonts();
    if (desktop == nullptr)
        return;
    FcConfigSetCurrent(desktop);
    FcConfigDestroy(desktop);

    // Qt reads its list once; it reads it afresh after an application font
    // has been taken away again, and has no other public way to be told.
    const int added = QFontDatabase::addApplicationFont(DefaultFaceFile());
    if (added >= 0)
        QFontDatabase::removeApplicationFont(added);

    // A face the desktop lacks is asked for by the substitute it has, as Qt
    // would end up showing it: asked for by the missing name, Qt would first
    // sort all the desktop's fonts for stand-ins, once for every script, which
    // with thousands of fonts costs more than the rest of the first paint.
    // The fonts report the face shown, not the one the widget was given.
    QHash<QString, QString> shown;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        if (!widget->testAttribute(Qt::WA_SetFont))
            continue;
        QFont font = widget->font();
        const QString face = font.family();
        if (!shown.contains(face))
            shown.insert(face, FaceShown(face));
        if (shown.value(face) != face) {
            font.setFamily(shown.value(face));
            widget->setFont(font);
        }
    }

    // What was laid out with the empty list is laid out again, before
    // anything is drawn.
    for (QWidget* widget : widgets) {
        QEvent changed(QEvent::FontChange);
        QCoreApplication::sendEvent(widget, &changed);
    }
}

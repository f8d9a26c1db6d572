#include "desktop/FontList.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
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

    // The fonts are as they were asked for; what was laid out with the empty
    // list is laid out again, before anything is drawn.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        QEvent changed(QEvent::FontChange);
        QCoreApplication::sendEvent(widget, &changed);
    }
}

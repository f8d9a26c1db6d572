# Where a program's start-up goes, from a perf recording of it: reads
# `perf script -F tid,time,ip,sym,dso` (one sample every PERIOD_MS of a
# processor's time) and adds up, between FROM and TO (seconds on the clock
# perf recorded by), the time of every thread of the program by the part of
# start-up its call chain is in. Prints "PART<TAB>MILLISECONDS" lines.
#   awk -v from=FROM -v to=TO -v period_ms=PERIOD_MS -f startup-profile.awk
# A sample counts for the first part its chain shows, in this order: loading
# and linking libraries (the dynamic loader, plug-ins opened on the way
# included), the accessibility bridge and D-Bus, fonts (fontconfig, FreeType,
# Qt's font database and engines, text shaping), Qt's start (the application
# object: X connection, platform plug-in, styles), building the window
# (everything else below main() until it is shown), showing it, and the
# rest (the kernel's exec, Qt's threads for X events and D-Bus, and samples
# whose call chain perf could not follow).

function part_of(chain, loader) {
    # The loader's own code, also where perf could not unwind past it.
    loader = chain
    gsub(/__tls_get_addr[^)]*\)/, "", loader)
    if (loader ~ /ld-linux|(^| )(_dl_[a-z_]+|dl_main|dl_open_worker[a-z_]*)( |$)/)
        return "loading libraries"
    if (chain ~ /QAccessible|QSpi|AtSpi|DBusConnection|QDBus|libQt6DBus|libdbus-1/)
        return "accessibility bridge and D-Bus"
    if (chain ~ /libfontconfig|libfreetype|libharfbuzz|QFontDatabase|QFontEngine|QFontconfigDatabase|QFontPrivate|QTextEngine::shape|QRawFont/)
        return "fonts"
    if (chain ~ /QApplicationPrivate::init|QGuiApplicationPrivate::init|QCoreApplicationPrivate::init|QApplication::QApplication|TApplication::TApplication/)
        return "Qt's start"
    if (chain ~ /QWidget::setVisible|QWidgetPrivate::show|QWidget::show|TApplication::Run|QCoreApplication::exec/)
        return "showing the window"
    if (chain ~ / main( |$)/)
        return "building the window"
    return "the rest"
}

function flush() {
    if (keep && chain != "")
        ms[part_of(chain)] += period_ms
    chain = ""
}

/^[ \t]*[0-9]+[ \t]+[0-9]+\.[0-9]+:/ {
    flush()
    t = $2
    sub(/:$/, "", t)
    keep = (t + 0 >= from + 0 && t + 0 <= to + 0)
    next
}
/^[ \t]*$/ { flush(); keep = 0; next }
{
    if (keep) {
        frame = $0
        sub(/^[ \t]*[0-9a-f]+ /, "", frame)
        chain = chain " " frame
    }
}
END {
    flush()
    for (p in ms)
        printf "%s\t%.1f\n", p, ms[p]
}

# Precompiled Qt headers. Qt's headers take most of the time of compiling a
# file here, and most programs are one file, so each set below is compiled
# once, by the first target that takes it, and every other target built
# with the same flags uses that one.
#
# GCC uses a precompiled header only when the macros it looks at are
# defined the same way, and otherwise silently reads the headers again:
# CMake adds -Winvalid-pch, an error under QUORVEL_WERROR, so a set that no
# longer fits stops the build. Qt Test's headers stay out of the sets: they
# look at QT_TESTCASE_BUILDDIR, which is each test folder's own, while the
# rest of Qt's headers are the same for the tests and the libraries.
#
# Off, every file reads its headers itself, as it must still be able to:
# the sets hide no missing #include from a build with QUORVEL_PCH=ON only.
option(QUORVEL_PCH "Precompile Qt's headers, once for each set of targets built alike" ON)

# What most files with widgets include; with QT_CORE_LIB, QT_GUI_LIB and
# QT_WIDGETS_LIB defined, as linking Qt6::Widgets defines them.
set(QUORVEL_PCH_WIDGETS
  <QAction> <QApplication> <QDir> <QFile> <QKeyEvent> <QLabel> <QLineEdit>
  <QPainter> <QPushButton> <QString> <QStyle> <QStyleOption> <QTemporaryDir>
  <QTimer> <QWidget>
  <algorithm> <array> <chrono> <cstring> <functional> <memory> <optional>
  <string> <vector>)

# quorvel_precompiled_headers(TARGET SET): TARGET, whose flags are those of
# the set (WIDGETS), compiles with the set's headers precompiled.
function(quorvel_precompiled_headers target set)
  if(NOT QUORVEL_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY QUORVEL_PCH_OWNER_${set})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${QUORVEL_PCH_${set}})
    set_property(GLOBAL PROPERTY QUORVEL_PCH_OWNER_${set} ${target})
  endif()
endfunction()

# quorvel_moc_in_sources(TARGET): TARGET's files include their moc output
# themselves, which leaves AUTOMOC's own file empty; the precompiled headers
# would cost that file more than it takes to compile.
function(quorvel_moc_in_sources target)
  get_target_property(dir ${target} BINARY_DIR)
  set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

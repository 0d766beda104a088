# What the precompiled headers hold: headers from outside the project that most files of a target
# parse, and JsonLibrary.h, which changes only with the library. A project header that changes
# (Json.h, the records) would rebuild every file of the target on each edit, so none is here.
set(HALVORO_PCH_CORE
    ${CMAKE_SOURCE_DIR}/src/core/support/JsonLibrary.h
    <QByteArray> <QString> <QObject> <QHostAddress>
    <functional> <memory> <optional> <string> <string_view> <vector>)
# The screens: of the widget headers, those that most of their files include (QPainter alone is
# half of QtGui). Each file pays for the whole set, so the rare ones stay out.
set(HALVORO_PCH_WIDGETS ${HALVORO_PCH_CORE}
    <QWidget> <QPainter> <QPainterPath> <QLabel> <QBoxLayout> <QPushButton> <QToolButton>
    <QScrollArea> <QMouseEvent> <QVariantAnimation> <QTimer> <QPointer> <QColor> <QFont> <QImage>
    <QIcon> <algorithm>)
set(HALVORO_PCH_TESTS ${HALVORO_PCH_CORE} <gtest/gtest.h>)
set(HALVORO_PCH_WIDGET_TESTS ${HALVORO_PCH_WIDGETS} <gtest/gtest.h> <QTest>)

# halvoro_reuse_pch(<from> <targets>...): the targets compile with the precompiled header of
# <from>, made once. GCC and clang use it only when the compile flags and the macros it sees match
# (-Winvalid-pch with -Werror fails the build otherwise), so <from> must be a target whose
# definitions every one of them has as well.
# A target's generated moc file holds the meta-objects of its own headers. An executable has few
# or none: its moc file compiles in a fraction of the time it takes to load a precompiled header.
# A library's holds many, which parse the same Qt headers the precompiled header holds.
function(halvoro_reuse_pch from)
    foreach(target IN LISTS ARGN)
        target_precompile_headers(${target} REUSE_FROM ${from})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            set_source_files_properties(
                ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()

# ccache hits across clones and folders (cmake/ccache-launch): paths are made relative to the
# common parent, the working directory is kept out of the hash, and a precompiled header is known
# by a checksum that leaves its clone's paths out.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(_launcher ${CMAKE_SOURCE_DIR}/cmake/ccache-launch ${CCACHE_PROGRAM} ${CMAKE_SOURCE_DIR}
                  ${CMAKE_BINARY_DIR})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
endif()
# __FILE__ relative to the clone: a batch includes its files by their absolute paths, and the
# test framework's and Qt's macros write __FILE__ into the object.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)

# ccache hits across clones and folders: paths are made relative to the common parent, and the
# working directory is kept out of the hash.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    get_filename_component(_halvoro_parent "${CMAKE_SOURCE_DIR}/.." ABSOLUTE)
    set(_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${_halvoro_parent} CCACHE_NOHASHDIR=1
                  CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,time_macros,pch_defines
                  ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
endif()

# halvoro_moc_new_headers(<target> <sources>...): makes the automatic moc run again when the
# target's globbed sources change. It re-runs only for the files it already knew (its further
# dependencies are order-only), so a header with Q_OBJECT added to an existing build folder was
# never moc'ed and the link failed on its vtable. Removing its stamp at such a reconfiguration
# makes the next build run it.
function(halvoro_moc_new_headers target)
    string(SHA1 digest "${ARGN}")
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.sha1)
    set(previous "")
    if(EXISTS ${list_file})
        file(READ ${list_file} previous)
    endif()
    if(NOT previous STREQUAL digest)
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
        file(WRITE ${list_file} ${digest})
    endif()
endfunction()

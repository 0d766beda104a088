# The sanitizer build's executables are large (debug information of every layer and ASan's
# instrumentation): lld links them several times faster than GNU ld. scripts/setup installs it;
# without it the default linker is used.
find_program(HALVORO_LLD ld.lld)
if(HALVORO_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Every target of the project compiles with warnings as errors.
function(halvoro_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Woverloaded-virtual -Werror
                                             -Wno-error=deprecated-declarations)
    # GCC 12's optimiser reports false array-bounds and overflow warnings inside the standard
    # library (std::tuple, std::string) at -O2 and above; they are not the project's code.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE
            $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds -Wno-stringop-overflow -Wno-restrict>)
        # In a batch a file is no longer the main file, so GCC takes a test fixture of a file's
        # anonymous namespace, which a test derives from, for a header's type.
        if(HALVORO_UNITY)
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()

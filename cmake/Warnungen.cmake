# Warnings as errors for the project's own targets only (not for Qt's or GoogleTest's headers).
# g++ 12 reports false -Wrestrict overlaps inside std::string at -O3, so that one stays off.
function(eigene_warnungen ziel)
  target_compile_options(${ziel} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# The pay engine must never let a double into an 80-bit computation.
function(strenge_gleitkomma_warnungen ziel)
  target_compile_options(${ziel} PRIVATE -Wdouble-promotion -Wfloat-conversion -Werror)
endfunction()

# The project's warnings, for its own targets only (not for Qt's or GoogleTest's headers); as
# errors with MIT_WERROR, which the presets (and so ./test.sh and CI) turn on and a packager's
# plain configure leaves off, so that a newer compiler's new warnings do not stop a build.
# g++ 12 reports false -Wrestrict overlaps inside std::string at -O3, so that one stays off.
function(eigene_warnungen ziel)
  target_compile_options(${ziel} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    $<$<BOOL:${MIT_WERROR}>:-Werror> $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# The pay engine must never let a double into an 80-bit computation: these two are errors in
# every build, as they guard a rule of the engine, not a compiler's taste.
function(strenge_gleitkomma_warnungen ziel)
  target_compile_options(${ziel} PRIVATE -Werror=double-promotion -Werror=float-conversion)
endfunction()

# Writes ZIEL, the source file of plattform::Quellrevision(): the git revision of QUELLE, "+"
# behind it when tracked files differ from it, empty when QUELLE is no git work tree of its own
# (a source archive, or a folder inside someone else's repository). Run at every build; ZIEL
# changes only with the revision, so only the programs link anew.
#   cmake -DQUELLE=ORDNER -DZIEL=DATEI -P Quellrevision.cmake
set(revision "")
find_program(git git)
if(git)
  # Without the index lock: a commit at the same moment must not fail because of a build.
  set(ENV{GIT_OPTIONAL_LOCKS} 0)
  execute_process(COMMAND ${git} -C ${QUELLE} rev-parse --show-toplevel
                  OUTPUT_VARIABLE oben RESULT_VARIABLE fehler OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  file(REAL_PATH "${QUELLE}" quelle)
  if(fehler EQUAL 0)
    file(REAL_PATH "${oben}" oben)
  endif()
  if(fehler EQUAL 0 AND oben STREQUAL quelle)
    execute_process(COMMAND ${git} -C ${QUELLE} rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE revision RESULT_VARIABLE fehler OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT fehler EQUAL 0)
      set(revision "")  # a repository without a commit
    else()
      execute_process(COMMAND ${git} -C ${QUELLE} status --porcelain --untracked-files=no
                      OUTPUT_VARIABLE geaendert OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT geaendert STREQUAL "")
        string(APPEND revision "+")
      endif()
    endif()
  endif()
endif()

set(inhalt "// Made by cmake/Quellrevision.cmake at build time.
#include \"platform/befehlszeile/quellrevision.h\"

std::string_view plattform::Quellrevision() { return \"${revision}\"; }
")
if(EXISTS ${ZIEL})
  file(READ ${ZIEL} alt)
endif()
if(NOT alt STREQUAL inhalt)
  file(WRITE ${ZIEL} "${inhalt}")
endif()

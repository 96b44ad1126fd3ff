# Manual pages in German, made at build time from the programs' own --help by help2man, and
# installed into share/man/man1 (the programs speak German only, so the page is not a translation
# of another). help2man's German headings need the locale de_DE.UTF-8, which the build compiles
# for itself into locale/ (LOCPATH), so that no system locale must be set up.
#   handbuchseite(PROGRAMM "KURZBESCHREIBUNG" [SIEHE ANDERES_PROGRAMM…])
find_program(HELP2MAN help2man REQUIRED)
find_program(LOCALEDEF localedef REQUIRED)

set(HANDBUCH_SPRACHE ${CMAKE_BINARY_DIR}/locale)
add_custom_command(OUTPUT ${HANDBUCH_SPRACHE}/de_DE.UTF-8/LC_CTYPE
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HANDBUCH_SPRACHE}
  COMMAND ${LOCALEDEF} -i de_DE -f UTF-8 ${HANDBUCH_SPRACHE}/de_DE.UTF-8
  COMMENT "Deutsche Sprachumgebung für help2man"
  VERBATIM)
add_custom_target(handbuch_sprache DEPENDS ${HANDBUCH_SPRACHE}/de_DE.UTF-8/LC_CTYPE)

function(handbuchseite programm beschreibung)
  cmake_parse_arguments(HB "" "" "SIEHE" ${ARGN})
  set(seite ${CMAKE_BINARY_DIR}/man/man1/${programm}.1)
  set(zusatz ${CMAKE_BINARY_DIR}/man/${programm}.h2m)
  set(verweise "")
  foreach(anderes ${HB_SIEHE})
    string(APPEND verweise ".BR ${anderes} (1)\n")
  endforeach()
  # The name line here, not through --name, which help2man would take as Latin-1. No
  # hyphenation: groff's patterns are English, and German words would break in wrong places.
  file(GENERATE OUTPUT ${zusatz}
       CONTENT "[BEZEICHNUNG]\n${programm} \\- ${beschreibung}\n[<ÜBERSICHT]\n.nh\n[SIEHE AUCH]\n${verweise}")
  set(hilfe ${PROJECT_SOURCE_DIR}/cmake/handbuch_hilfe.sh)
  add_custom_command(OUTPUT ${seite}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man/man1
    COMMAND ${CMAKE_COMMAND} -E env HANDBUCH_PROGRAMM=$<TARGET_FILE:${programm}> LOCPATH=${HANDBUCH_SPRACHE} LC_ALL=C.UTF-8
            ${HELP2MAN} --no-info --locale=de_DE.UTF-8 --section=1
            --include=${zusatz} --output=${seite} ${hilfe}
    DEPENDS ${programm} handbuch_sprache ${hilfe} ${zusatz}
    COMMENT "Handbuchseite ${programm}.1"
    VERBATIM)
  add_custom_target(${programm}_handbuch ALL DEPENDS ${seite})
  install(FILES ${seite} DESTINATION share/man/man1)
endfunction()

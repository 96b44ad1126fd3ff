# A module that a program loads when it first needs it (platform/modul/modul.h): DATEI.so in
# lib/PROGRAMM/ beside bin/, in the build tree as where it is installed (OHNE_INSTALLATION: a
# module of the tests, only in the build tree).
#   programm_modul(ZIEL PROGRAMM DATEI [OHNE_INSTALLATION] QUELLEN...)
function(programm_modul ziel programm datei)
  cmake_parse_arguments(PARSE_ARGV 3 modul "OHNE_INSTALLATION" "" "")
  add_library(${ziel} MODULE ${modul_UNPARSED_ARGUMENTS})
  eigene_warnungen(${ziel})
  set_target_properties(${ziel} PROPERTIES PREFIX "" OUTPUT_NAME ${datei}
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/${programm})
  if(NOT modul_OHNE_INSTALLATION)
    install(TARGETS ${ziel} LIBRARY DESTINATION lib/${programm})
  endif()
endfunction()

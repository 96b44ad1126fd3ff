# A module that a program loads when it first needs it (platform/modul/modul.h): DATEI.so in
# lib/PROGRAMM/ beside bin/, in the build tree as where it is installed.
#   programm_modul(ZIEL PROGRAMM DATEI QUELLEN...)
function(programm_modul ziel programm datei)
  add_library(${ziel} MODULE ${ARGN})
  eigene_warnungen(${ziel})
  set_target_properties(${ziel} PROPERTIES PREFIX "" OUTPUT_NAME ${datei}
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/${programm})
  install(TARGETS ${ziel} LIBRARY DESTINATION lib/${programm})
endfunction()

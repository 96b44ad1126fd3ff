# The bash completion of a program, made at build time by the program itself from the tables it
# reads its command line with ("PROGRAMM --bash-vervollstaendigung"), and installed into the
# folder where bash-completion loads a command's completion from when it is first needed: the
# one its pkg-config file names, taken relative to its prefix, otherwise the conventional one.
#   bash_vervollstaendigung(PROGRAMM)
set(VERVOLLSTAENDIGUNG_ORDNER share/bash-completion/completions)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_get_variable(bc_ordner bash-completion completionsdir)
  pkg_get_variable(bc_praefix bash-completion prefix)
  if(bc_ordner AND bc_praefix)
    string(FIND "${bc_ordner}" "${bc_praefix}/" stelle)
    if(stelle EQUAL 0)
      string(LENGTH "${bc_praefix}/" laenge)
      string(SUBSTRING "${bc_ordner}" ${laenge} -1 VERVOLLSTAENDIGUNG_ORDNER)
    endif()
  endif()
endif()

function(bash_vervollstaendigung programm)
  set(datei ${CMAKE_BINARY_DIR}/bash-completion/${programm})
  add_custom_command(OUTPUT ${datei}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bash-completion
    COMMAND $<TARGET_FILE:${programm}> --bash-vervollstaendigung > ${datei}
    DEPENDS ${programm}
    COMMENT "Bash-Vervollständigung ${programm}"
    VERBATIM)
  add_custom_target(${programm}_vervollstaendigung ALL DEPENDS ${datei})
  install(FILES ${datei} DESTINATION ${VERVOLLSTAENDIGUNG_ORDNER})
endfunction()

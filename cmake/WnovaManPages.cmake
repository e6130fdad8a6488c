# Manual pages made at build time from the programs' own help (help2man),
# installed with the programs' documentation by `cmake --install`.
include_guard(GLOBAL)
include(GNUInstallDirs)

find_program(WNOVA_HELP2MAN help2man)
if(NOT WNOVA_HELP2MAN)
  message(WARNING "help2man not found (scripts/setup-deps.sh installs it): no manual pages")
endif()

# wnova_add_manpage(TARGET "one-line description")
function(wnova_add_manpage target description)
  if(NOT WNOVA_HELP2MAN)
    return()
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY LC_ALL=C.UTF-8
            ${WNOVA_HELP2MAN} --no-info --no-discard-stderr --name=${description}
            "--help-option=help --all" --version-option=--version --output=${page} $<TARGET_FILE:${target}>
    DEPENDS ${target}
    COMMENT "Manual page ${target}.1"
    VERBATIM)
  add_custom_target(${target}_manpage ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

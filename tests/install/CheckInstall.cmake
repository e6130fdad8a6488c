# cmake -DBUILD_DIR=... -DWORK_DIR=... -DBINDIR=bin -DDATADIR=share -DDESKTOP_ENTRY=... -P CheckInstall.cmake
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --strip
  RESULT_VARIABLE installed OUTPUT_QUIET ERROR_VARIABLE install_errors)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${install_errors}")
endif()

set(expected
  ${BINDIR}/wnova ${BINDIR}/mirelwn ${BINDIR}/mirelw ${BINDIR}/mirelkw ${BINDIR}/zvWebRun ${BINDIR}/zvhhttp
  ${DATADIR}/applications/${DESKTOP_ENTRY}
  ${DATADIR}/icons/hicolor/scalable/apps/com.zentavo.WheelNova.svg
  ${DATADIR}/icons/hicolor/256x256/apps/com.zentavo.WheelNova.png)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The entry starts the installed workbench by name and names the installed icon.
file(READ ${prefix}/${DATADIR}/applications/${DESKTOP_ENTRY} entry)
foreach(line "Exec=mirelwn" "Icon=com.zentavo.WheelNova" "Type=Application")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} ${prefix}/${DATADIR}/applications/${DESKTOP_ENTRY}
    RESULT_VARIABLE valid OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${complaints}")
  endif()
endif()

# Installed away from the configured prefix, the workbench still counts as
# installed: its data goes to the shared data folder, not beside the program.
set(shared ${WORK_DIR}/xdg-data)
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${shared} HOME=${WORK_DIR}/home
                        ${prefix}/${BINDIR}/wnova settings path
  RESULT_VARIABLE ran OUTPUT_VARIABLE paths ERROR_VARIABLE errors)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "wnova settings path failed: ${errors}")
endif()
string(FIND "${paths}" "data folder: ${shared}/zentavo/wnova/\n" at)
if(at LESS 0)
  message(FATAL_ERROR "the installed workbench does not use the shared data folder:\n${paths}")
endif()
message(STATUS "installed layout checked under ${prefix}")

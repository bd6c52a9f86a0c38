# What `cmake --install` lays out: the programs and the launcher in bin/,
# GridVet in lib/, the help document and the examples in share/orvane/, the
# desktop entry, the icon and the man pages. Included last, when every
# target exists.
include(GNUInstallDirs)

# The programs find GridVet beside them in any prefix, also under DESTDIR or
# unpacked from the package into a scratch root; PETSc, Qt and Mesa come from
# the system path.
file(RELATIVE_PATH orvane_bin_to_lib
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR})
set(orvane_programs)
foreach(program Orvane orvane-batch stubsolver orvanesolve)
  if(TARGET ${program})
    list(APPEND orvane_programs ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${orvane_bin_to_lib}")
  endif()
endforeach()
install(TARGETS ${orvane_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Loaded by Orvane only: the library and its soname link, no headers and no
# development link.
if(TARGET GridVet)
  install(TARGETS GridVet LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_SKIP)
endif()

configure_file(${CMAKE_SOURCE_DIR}/packaging/orvane ${CMAKE_BINARY_DIR}/packaging/orvane @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/orvane DESTINATION ${CMAKE_INSTALL_BINDIR})

# The help document as the build makes it: the RTF, the HTML of the help
# window and the HTML's pictures, which it finds in images/ beside it.
install(FILES ${CMAKE_BINARY_DIR}/Orvanehelp/OrvaneMenu1p0beta.doc
  ${CMAKE_BINARY_DIR}/Orvanehelp/OrvaneMenu1p0beta.html
  DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane)
install(DIRECTORY ${CMAKE_BINARY_DIR}/Orvanehelp/images DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/orvane.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icon/orvane.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icon/orvane-48.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME orvane.png)

set(orvane_man_pages orvane orvane-batch stubsolver)
if(TARGET orvanesolve)
  list(APPEND orvane_man_pages orvanesolve)
endif()
foreach(page ${orvane_man_pages})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# cpack and `make install` pack what is built instead of building every test
# and benchmark first; `cmake --build BUILD --target orvane_installed` builds
# exactly what is installed.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
add_custom_target(orvane_installed)
add_dependencies(orvane_installed ${orvane_programs} orvane_help)
if(TARGET GridVet)
  add_dependencies(orvane_installed GridVet)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)

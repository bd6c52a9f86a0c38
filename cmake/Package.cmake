# `cpack -G DEB` in the build folder: a Debian package of what cmake/Install.cmake
# lays out, under /usr.
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_CONTACT "Orvane developers <orvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "pre- and post-processor for plane finite element analysis")
set(CPACK_PACKAGE_DESCRIPTION
  "Orvane lays a plane structure out on a master grid of blocks, derives an
element mesh and a mesh of 6-node triangles from it, writes the solver's
input, starts the solver and shows the results. orvane-batch does the same
jobs without windows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries that the programs link (Qt 6, GLU, OSMesa, PETSc and Open MPI
# for the solver, the C++ runtime) come from dpkg-shlibdeps; GridVet is our
# own and travels in the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/gridvet)
# Loaded at run time, so no linker sees them: the Mesa drivers behind OpenGL,
# Qt's X11 platform plugin, and the opener of the help document.
# The sparse factorizations run three times faster on an optimized BLAS
# than on the reference one that the shared-library scan would settle for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, qt6-qpa-plugins, libopenblas0-serial | libopenblas0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
if(TARGET orvanesolve)
  # mpirun, for the solver on several ranks.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CPACK_DEBIAN_PACKAGE_RECOMMENDS}, openmpi-bin")
endif()

include(CPack)

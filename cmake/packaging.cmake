# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix, and the .deb that CPack
# builds from it (`cpack -G DEB` in the build directory).
include(GNUInstallDirs)
# Everything the package holds is one component: CPack installs that
# component alone into its staging tree, and so writes its list of staged
# files to install_manifest_halverin.txt, leaving the install_manifest.txt of
# a `cmake --install` (which `uninstall` reads) as it was.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME halverin)
install(TARGETS halverin halverin-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages and the changelog compressed as Debian wants them: the
# most gzip gives, with no name or time stamp inside.
find_program(GZIP gzip REQUIRED)
set(compressed_dir ${CMAKE_BINARY_DIR}/compressed)
set(compressed)
foreach(source man/halverin.1 man/halverin-sim.1 cmake/debian/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${compressed_dir}/${name}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed_dir}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${source} ${compressed_dir}/${name}
                     COMMAND ${GZIP} -9nf ${compressed_dir}/${name}
                     DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND compressed ${compressed_dir}/${name}.gz)
endforeach()
add_custom_target(halverin_compressed_pages ALL DEPENDS ${compressed})
install(FILES ${compressed_dir}/halverin.1.gz ${compressed_dir}/halverin-sim.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/cmake/debian/copyright
              ${compressed_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures, so its links work where it is installed.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        OPTIONAL FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halverin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "control a Kenwood TS-450S transceiver from an 80 x 24 terminal")
set(HALVERIN_PACKAGE_CONTACT "HALVERIN developers <halverin@example.org>"
    CACHE STRING "The package's maintainer, name and mail address")
set(CPACK_PACKAGE_CONTACT ${HALVERIN_PACKAGE_CONTACT})
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "HALVERIN shows a live picture of a Kenwood TS-450S HF transceiver's\n"
  "front panel in a terminal of 80 x 24 characters (also over SSH) and\n"
  "turns every key into a radio command or a one-line dialog, over the\n"
  "radio's IF-232C serial interface. It keeps a session log and a logbook,\n"
  "loads and edits the radio's memory channels from files, converts the\n"
  "logbook to ADIF and channel lists to and from CHIRP CSV, and can share\n"
  "the radio with other programs through Hamlib's rigctld network protocol.\n"
  "\n"
  "A radio simulator, halverin-sim, lets everything be tried without a\n"
  "radio.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# What the two programs link; the simulator needs only the C and C++ libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12), libncursesw6 (>= 6), libtinfo6 (>= 6)")
# Only the package has lintian's notes on itself; `cmake --install` leaves
# them out.
set(HALVERIN_PROGRAM_FORTIFY_OVERRIDE "")
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(HALVERIN_PROGRAM_FORTIFY_OVERRIDE
      "halverin: hardening-no-fortify-functions [usr/bin/halverin]")
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/lintian-overrides.in
               ${CMAKE_BINARY_DIR}/lintian-overrides @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME halverin
        COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};halverin;/;${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
include(CPack)

# `cmake --build BUILD --target uninstall` removes what the last
# `cmake --install` of this build directory installed.
add_custom_target(uninstall
                  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
                          -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
                  VERBATIM)

# What `cmake --install` puts where, and the Debian package that CPack makes
# of the same files (`make install`, `make package`). The layout follows
# Debian's: the program in bin, the manual compressed in share/man/man1, and
# the README (compressed) with the user guide, the licence (as `copyright`), the example data and
# the workflow in share/doc/ppi-complexes.
include_guard(GLOBAL)
include(GNUInstallDirs)

install(TARGETS ppi-complexes RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual carries the project's version in its header line; gzip -n
# leaves the name and time out, so the same sources give the same bytes.
set(PPI_MANUAL ${CMAKE_BINARY_DIR}/ppi-complexes.1)
configure_file(${CMAKE_SOURCE_DIR}/docs/ppi-complexes.1 ${PPI_MANUAL} @ONLY)
add_custom_command(OUTPUT ${PPI_MANUAL}.gz
  COMMAND gzip -9 -n -c ${PPI_MANUAL} > ${PPI_MANUAL}.gz
  DEPENDS ${PPI_MANUAL}
  COMMENT "Compressing the manual page")
# Debian compresses documentation over 4 kB the same way; the example data
# stay plain, so that they run as they are.
set(PPI_README ${CMAKE_BINARY_DIR}/README.md.gz)
add_custom_command(OUTPUT ${PPI_README}
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/README.md > ${PPI_README}
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md
  COMMENT "Compressing the README")
add_custom_target(manual ALL DEPENDS ${PPI_MANUAL}.gz ${PPI_README})
install(FILES ${PPI_MANUAL}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(PPI_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/ppi-complexes)
install(FILES ${PPI_README} DESTINATION ${PPI_DOC_DIR})
install(FILES LICENSE DESTINATION ${PPI_DOC_DIR} RENAME copyright)
# The user guide the README points to, beside it, so that its links hold.
file(GLOB PPI_GUIDE_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)
install(FILES ${PPI_GUIDE_PAGES} docs/report.png DESTINATION ${PPI_DOC_DIR}/docs)
install(FILES examples/ppi.txt examples/go.txt examples/truecomplex.txt examples/SOURCE.md
  DESTINATION ${PPI_DOC_DIR}/examples)
install(DIRECTORY workflow/ DESTINATION ${PPI_DOC_DIR}/workflow
  PATTERN "__pycache__" EXCLUDE PATTERN ".snakemake" EXCLUDE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ppi-complexes)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ppi-complexes developers")
set(CPACK_PACKAGE_CONTACT "The ppi-complexes developers <ppi-complexes@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find protein complexes in a protein-protein interaction network")
# CPack puts the summary first and folds this text into the control file's
# extended description.
set(CPACK_PACKAGE_DESCRIPTION "ppi-complexes grows protein complexes from seed pairs in a\n\
protein-protein interaction network, scoring them by modularity and GO\n\
overlap, and compares them with known reference complexes (precision,\n\
recall, F-measure and the field's standard measures).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the libraries the program links and names their
# packages and versions (libc6, libstdc++6, libgmp10, ...).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS snakemake)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/" "/\\\\.git/")
include(CPack)

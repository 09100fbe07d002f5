# Where an installation puts the tools' files, relative to its prefix: the
# programs in bin/, the private library libtrailnet.so under lib/velquin/ (it
# is loaded by name, never linked), data under share/velquin/ and the
# library's header under include/velquin/. Other folders that install data
# (a help page, say) use VELQUIN_INSTALL_DATADIR.
#
# The programs find their library, exporter and data from their own folder
# through the relative paths worked out here, which hold under any prefix
# (a throwaway folder, /opt/velquin, /usr); the configured absolute folders
# are only the last resort. platform/install_layout.h carries them into the
# code.
set(VELQUIN_INSTALL_LIBDIR "lib/velquin" CACHE STRING
    "Folder of the private library, relative to the prefix")
set(VELQUIN_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/velquin" CACHE STRING
    "Folder of the help pages and samples, relative to the prefix")
set(VELQUIN_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/velquin" CACHE STRING
    "Folder of the library's header, relative to the prefix")

function(velquin_full_install_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

velquin_full_install_path(VELQUIN_FULL_BINDIR "${CMAKE_INSTALL_BINDIR}")
velquin_full_install_path(VELQUIN_FULL_LIBDIR "${VELQUIN_INSTALL_LIBDIR}")
velquin_full_install_path(VELQUIN_FULL_DATADIR "${VELQUIN_INSTALL_DATADIR}")
file(RELATIVE_PATH VELQUIN_DATA_FROM_PROGRAM "${VELQUIN_FULL_BINDIR}" "${VELQUIN_FULL_DATADIR}")
file(RELATIVE_PATH VELQUIN_LIBRARY_FROM_PROGRAM "${VELQUIN_FULL_BINDIR}" "${VELQUIN_FULL_LIBDIR}")
file(RELATIVE_PATH VELQUIN_PROGRAM_FROM_LIBRARY "${VELQUIN_FULL_LIBDIR}" "${VELQUIN_FULL_BINDIR}")

# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack once it has installed the package's files into its staging
# tree, before it makes the .deb; it does what Debian's dh_strip and
# dh_shlibdeps do. CPack's own dpkg-shlibdeps step stays off because it comes
# with ldconfig maintainer scripts for any shared object under /usr/lib, and
# the modules in /usr/lib/tamrik are loaded by their full path, never looked
# up by the dynamic loader.
#
# In:  CPACK_TEMPORARY_DIRECTORY, the staging tree;
#      CPACK_TAMRIK_STRIP, the strip program;
#      CPACK_DEBIAN_PACKAGE_DEPENDS, what the program needs besides the
#      libraries it links.
# Out: CPACK_DEBIAN_PACKAGE_DEPENDS with those libraries added, each package
#      named once.

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(elf_files)
foreach(file IN LISTS staged)
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    list(APPEND elf_files "${file}")
  endif()
endforeach()
if(NOT elf_files)
  message(FATAL_ERROR "No ELF files in ${CPACK_TEMPORARY_DIRECTORY}")
endif()

# Without the compiler's .comment section, as dh_strip leaves them.
execute_process(
  COMMAND "${CPACK_TAMRIK_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded ${elf_files}
  COMMAND_ERROR_IS_FATAL ANY)

# dpkg-shlibdeps wants a debian/control in its working directory, though it
# reads nothing from it, and knows the root of the package's tree by a
# DEBIAN folder in it, which must not stay there to be packaged.
set(work "${CPACK_TEMPORARY_DIRECTORY}.shlibdeps")
set(root_mark "${CPACK_TEMPORARY_DIRECTORY}/DEBIAN")
file(WRITE "${work}/debian/control" "")
file(MAKE_DIRECTORY "${root_mark}")
execute_process(
  COMMAND dpkg-shlibdeps -O ${elf_files}
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE substvars
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${work}" "${root_mark}")
string(REGEX REPLACE "^shlibs:Depends=([^\n]*).*" "\\1" linked "${substvars}")

# The libraries name some packages that the list names too, in other
# versions; Debian's own dependency code keeps the strongest of each.
execute_process(
  COMMAND perl -MDpkg::Deps -e
    "my $deps = deps_parse(join(', ', @ARGV)) or die; $deps->simplify_deps(Dpkg::Deps::KnownFacts->new()); print $deps->output()"
    "${linked}" "${CPACK_DEBIAN_PACKAGE_DEPENDS}"
  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_DEPENDS
  COMMAND_ERROR_IS_FATAL ANY)

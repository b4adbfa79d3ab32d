# SPDX-License-Identifier: GPL-3.0-or-later
# Built-in texts are kept as files in the source tree and compiled into the
# program as Qt resources. Before that, every {{TOKEN}} of Addresses.cmake in
# them is replaced by its address, so the addresses live in one place.

function(tamrik_substitute_addresses in out)
  file(READ "${in}" text)
  set(pairs ${TAMRIK_ADDRESSES})
  while(pairs)
    list(POP_FRONT pairs name value)
    string(REPLACE "{{${name}}}" "${value}" text "${text}")
  endwhile()
  if(text MATCHES "{{[A-Z0-9_]+}}")
    message(FATAL_ERROR "${in}: unknown address token ${CMAKE_MATCH_0}")
  endif()
  # file(READ) drops the CR of every CR LF; configure_file puts them back.
  # @ONLY leaves the text alone: no page holds an @NAME@ sequence.
  file(WRITE "${out}.lf" "${text}")
  configure_file("${out}.lf" "${out}" @ONLY NEWLINE_STYLE CRLF)
endfunction()

# Rewrites out only when its content changes, so a configure run does not
# make everything that depends on it rebuild.
function(tamrik_write_if_changed out content)
  file(WRITE "${out}.new" "${content}")
  file(COPY_FILE "${out}.new" "${out}" ONLY_IF_DIFFERENT)
  file(REMOVE "${out}.new")
endfunction()

# tamrik_embed_texts(target prefix file...): substitutes each file into the
# build tree and adds it to target's resources under :/<prefix>/<name>.
function(tamrik_embed_texts target prefix)
  set(outputs)
  foreach(source IN LISTS ARGN)
    get_filename_component(name "${source}" NAME)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded/${prefix}/${name}")
    tamrik_substitute_addresses("${CMAKE_CURRENT_SOURCE_DIR}/${source}" "${out}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    set_source_files_properties("${out}" PROPERTIES QT_RESOURCE_ALIAS "${name}")
    list(APPEND outputs "${out}")
  endforeach()
  qt_add_resources(${target} "${prefix}_texts" PREFIX "/${prefix}" FILES ${outputs})
endfunction()

# addresses.h: the same addresses for the C++ code.
function(tamrik_write_address_header out)
  set(body "// Generated from cmake/Addresses.cmake; edit the addresses there.\n#pragma once\n\n#include <QStringView>\n\nnamespace Address {\n")
  set(pairs ${TAMRIK_ADDRESSES})
  while(pairs)
    list(POP_FRONT pairs name value)
    string(APPEND body "inline constexpr QStringView ${name} = u\"${value}\";\n")
  endwhile()
  string(APPEND body "} // namespace Address\n")
  tamrik_write_if_changed("${out}" "${body}")
endfunction()

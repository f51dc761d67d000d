# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on its staging folder, before each package is made: strips the
# programs as Debian's dh_strip does, the symbols and the compiler's .comment
# and .note sections. The programs are the files of every folder named bin, at
# whatever depth the package puts it (usr/bin in the .deb, the .tar.gz's
# component and top folders above its bin).
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(stripped 0)
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  get_filename_component(folder "${folder}" NAME)
  if(folder STREQUAL "bin" AND NOT IS_SYMLINK "${file}")
    execute_process(COMMAND ${CPACK_TAVO_STRIP} --remove-section=.comment --remove-section=.note ${file}
                    COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR stripped "${stripped} + 1")
  endif()
endforeach()
if(stripped EQUAL 0)
  message(FATAL_ERROR "cpack_strip.cmake: no program found to strip under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()

# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on its staging folder, before each package is made: strips the
# programs as Debian's dh_strip does, the symbols and the compiler's .comment
# and .note sections.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_TAVO_STRIP} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# SPDX-License-Identifier: GPL-3.0-or-later
# The resources of a Windows program: the program icon, the version block and
# optionally a manifest, compiled from program.rc.in.
#   tavo_windows_resources(TARGET DESCRIPTION [MANIFEST FILE])
enable_language(RC)

function(tavo_windows_resources target description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "MANIFEST" "")
  set(TAVO_RC_ICON ${PROJECT_SOURCE_DIR}/app/tavo.ico)
  set(TAVO_RC_DESCRIPTION "${description}")
  set(TAVO_RC_FILE ${target}.exe)
  set(TAVO_RC_MANIFEST "")
  if(arg_MANIFEST)
    # 1 and 24: CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST.
    set(TAVO_RC_MANIFEST "1 24 \"${arg_MANIFEST}\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${TAVO_RC_ICON} ${arg_MANIFEST})
endfunction()

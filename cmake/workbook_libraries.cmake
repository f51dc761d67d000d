# SPDX-License-Identifier: GPL-3.0-or-later
# tavo_workbook_libraries: libxlsxwriter, which writes the workbooks (workbook/),
# and minizip and expat, which read them (with zlib under both). On Linux
# Debian's packages through pkg-config; in the Windows build the static
# libraries that scripts/common.sh builds from Debian's sources into the
# CMAKE_PREFIX_PATH.
if(TARGET tavo_workbook_libraries)
  return()
endif()
add_library(tavo_workbook_libraries INTERFACE)
if(WIN32)
  find_path(TAVO_XLSXWRITER_INCLUDE_DIR xlsxwriter.h REQUIRED)
  # In the order of the static link: each before what it uses.
  foreach(library xlsxwriter minizip expat z)
    find_library(TAVO_${library}_LIBRARY NAMES lib${library}.a ${library} REQUIRED)
    target_link_libraries(tavo_workbook_libraries INTERFACE ${TAVO_${library}_LIBRARY})
  endforeach()
  target_include_directories(tavo_workbook_libraries SYSTEM INTERFACE ${TAVO_XLSXWRITER_INCLUDE_DIR})
  # expat linked statically: its functions are not imported from a DLL.
  target_compile_definitions(tavo_workbook_libraries INTERFACE XML_STATIC)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(TAVO_WORKBOOK REQUIRED IMPORTED_TARGET xlsxwriter minizip expat)
  target_link_libraries(tavo_workbook_libraries INTERFACE PkgConfig::TAVO_WORKBOOK)
endif()
